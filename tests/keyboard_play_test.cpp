// Keyboard play without a window: the focus among the sixteen places, the
// pick-up and the drop through the mouse's drop handler, and the sentences
// that name the places and say what happened.

#include "table_events/keyboard_play.h"
#include "support/board.h"

#include <gtest/gtest.h>

#include <random>

namespace velanor {
namespace {

using namespace velanor::testing;
using dir = keyboard_play::direction;
using kind = keyboard_play::outcome::kind;

// Base and members are built in the order they are declared: the board and its game first, then
// the events on that game, then the keyboard on both. The keyboard constructor takes references to
// what stands above it, so the order of the members has to stay.
struct keyboard_board : board {
    table_events events{g};
    keyboard_play keys{g, events};
    // In keys::anamate the name before the colons is looked up among namespaces and types only, so
    // it finds the settings' namespace and not the member called keys.
    explicit keyboard_board(std::string_view position = {}) : board(position) { set(keys::anamate, false); }

    // Commands act on the focused place, so the focus is set before the command is called through
    // the member pointer. The outcome returned is the command's alone.
    keyboard_play::outcome at(int place, keyboard_play::outcome (keyboard_play::*command)())
    {
        keys.set_focus(place);
        return (keys.*command)();
    }
    // Stands for Return pressed at a place: with nothing held it picks up, with a card held it
    // tries to drop there.
    keyboard_play::outcome enter(int place) { return at(place, &keyboard_play::activate); }
};

TEST(KeyboardFocus, ArrowsMoveWithinARowAndToTheNearestPlaceOfTheOtherRow)
{
    keyboard_board b;
    // Each row is a start, an arrow and the place expected. Rows whose start and end are the same
    // are edges: the focus stays there and does not wrap round or slip into the other row.
    const struct {
        int from;
        dir d;
        int to;
    } cases[] = {
        {place_tablet, dir::right, place_turned_card},   {place_tablet, dir::left, place_tablet},
        {ace_place(3), dir::right, ace_place(3)},        {column_place(9), dir::right, column_place(9)},
        {column_place(0), dir::left, column_place(0)},   {place_tablet, dir::up, place_tablet},
        {column_place(4), dir::down, column_place(4)},   {place_tablet, dir::down, column_place(0)},
        {place_turned_card, dir::down, column_place(1)}, {ace_place(0), dir::down, column_place(3)},
        {ace_place(1), dir::down, column_place(5)},      {ace_place(3), dir::down, column_place(9)},
        {column_place(2), dir::up, ace_place(0)},        {column_place(4), dir::up, ace_place(1)},
        {column_place(9), dir::up, ace_place(3)},        {column_place(0), dir::up, place_tablet},
    };
    for (const auto& c : cases) {
        b.keys.set_focus(c.from);
        const auto said = b.keys.move_focus(c.d);
        // The arrow is printed as its enumerator's number, so a failing row can be found in the
        // table above.
        EXPECT_EQ(b.keys.focus(), c.to) << place_title(c.from) << " " << static_cast<int>(c.d);
        // At an edge the outcome has to be nothing, so the wording is checked only for rows that
        // really move.
        EXPECT_EQ(said.what, c.from == c.to ? kind::nothing : kind::focus_moved);
        if (c.from != c.to) {
            EXPECT_EQ(said.announcement, describe_place(b.g, c.to));
        }
    }
}

// The crossing from row to row must not be worked out from the drawn frames, because a frame
// widens as a pile fills. Ace pile index 0 has three cards here and still leads to column index 3,
// as it does on the empty board's table above.
TEST(KeyboardFocus, TheWayBetweenTheRowsDoesNotChangeWithWhatAPileHolds)
{
    keyboard_board b("ace 0: AH 2H 2H\nace 1: AS\nscore: 0");
    EXPECT_EQ(b.keys.place_across(ace_place(0)), column_place(3));
    EXPECT_EQ(b.keys.place_across(ace_place(1)), column_place(5));
    EXPECT_EQ(b.keys.place_across(column_place(2)), ace_place(0));
    // The frame takes in the card showing under the top one.
    EXPECT_LT(place_rect(b.g, ace_place(0)).left, ace_pile_left(0, b.g.scale_x));
    // With a single card nothing shows beneath it, so the frame starts exactly at the pile's own
    // left edge.
    EXPECT_EQ(place_rect(b.g, ace_place(1)).left, ace_pile_left(1, b.g.scale_x));
}

// Crossing is asked in both directions after the scale is changed: ace place 0 still leads down to
// column index 3, and column index 6 leads up to ace place 2.
TEST(KeyboardFocus, AtAWideWindowTheNearestPlaceFollowsTheScale)
{
    keyboard_board b;
    b.g.scale_x = 2.4f; // a window 1920 pixels wide with cards of the designed size
    b.g.stretch_cards();
    EXPECT_EQ(b.keys.place_across(ace_place(0)), column_place(3));
    EXPECT_EQ(b.keys.place_across(column_place(6)), ace_place(2));
}

// The same position is played on two boards, one by mouse and one by keys, and the mouse board
// serves as the expected result. The mouse drop is asserted first, since two boards on which
// nothing moved would also be equal.
TEST(KeyboardPlay, ATabletCardPickedUpAndDroppedMovesAsTheMouseMovesIt)
{
    const char* position = "tablet: 5H [8S] 9D\ncol 2: 9H\nscore: 4";
    keyboard_board keys(position);
    board mouse(position);
    ASSERT_TRUE(mouse.drop(tablet, 2));

    const auto picked = keys.enter(place_turned_card);
    EXPECT_EQ(picked.what, kind::picked_up);
    EXPECT_EQ(picked.announcement, "Picked up 8 of Spades");
    // lifted_sprites writes into the caller's array and returns how many entries it filled;
    // entries past that count mean nothing. The count is asserted before the first entry is read.
    std::array<int, 23> lifted{};
    ASSERT_EQ(keys.keys.lifted_sprites(lifted), 1);
    EXPECT_EQ(lifted[0], keys.g.tablet_current_sprite());

    const auto dropped = keys.enter(column_place(2));
    EXPECT_EQ(dropped.what, kind::moved);
    // Places are indexed from zero but spoken from one, so column_place(2) is announced as Column
    // 3.
    EXPECT_EQ(dropped.announcement, "8 of Spades to Column 3");
    EXPECT_EQ(keys.keys.focus(), column_place(2));
    // A held place of -1 means that no card is held.
    EXPECT_EQ(keys.keys.held_place(), -1);
    EXPECT_EQ(keys.position(), mouse.position());
    // Equal cards are not enough: what undo() gives on the two boards has to agree as well.
    EXPECT_EQ(keys.undo(), mouse.undo());
}

// The run 9D 8C 7H is lifted whole, but on the 8 of Spades only the red 7 fits, so the drop moves
// one card and names just that one. The 9 and the 8 stay in their column.
TEST(KeyboardPlay, FromAColumnTheWholeRunIsLiftedAndThePartThatFitsMoves)
{
    keyboard_board b("col 0: 8S\ncol 2: #4C 9D 8C 7H\nscore: 3");
    ASSERT_EQ(b.enter(column_place(2)).announcement, "Picked up 9 of Diamonds, 8 of Clubs, 7 of Hearts");
    std::array<int, 23> lifted{};
    EXPECT_EQ(b.keys.lifted_sprites(lifted), 3);
    const auto dropped = b.enter(column_place(0));
    EXPECT_EQ(dropped.announcement, "7 of Hearts to Column 1");
    // The face-down card, given as #4C in the start position, is expected as ## because position()
    // does not tell what lies face down.
    EXPECT_EQ(b.position(), normalised("col 0: 8S 7H\ncol 2: ## 9D 8C\nscore: 3"));
}

// The first Return picks the Ace up and the second drops it on the column it came from. Ace pile
// index 0 already has the Ace of Hearts, so the Ace of Spades starts index 1, spoken as pile 2.
TEST(KeyboardPlay, ADropOnItsOwnPileSendsTheCardToTheAces)
{
    keyboard_board b("ace 0: AH\ncol 4: #9C AS\nscore: 2");
    b.enter(column_place(4));
    const auto sent = b.enter(column_place(4));
    EXPECT_EQ(sent.what, kind::moved);
    EXPECT_EQ(sent.announcement, "Ace of Spades to Ace pile 2");
    EXPECT_EQ(describe_place(b.g, ace_place(1)), "Ace pile 2: Spades, 1 card, the Ace");
    // The 9 of Clubs began face down; named here, it shows that taking the Ace off turned it up.
    EXPECT_EQ(describe_place(b.g, column_place(4)), "Column 5: 9 of Clubs");
}

// Black 8 on black 9 is refused, and the card stays in hand so that another place can be tried. No
// table may change between the pick-up and the put-back.
TEST(KeyboardPlay, ARefusedDropKeepsTheCardHeldUntilEscapePutsItBack)
{
    keyboard_board b("tablet: 5H [8S] 9D\ncol 2: 9S\nscore: 4");
    b.set(keys::show_message, true);
    b.enter(place_turned_card);
    const std::string before = b.position();
    const auto refused = b.enter(column_place(2));
    EXPECT_EQ(refused.what, kind::refused);
    EXPECT_EQ(refused.announcement, "8 of Spades cannot go on Column 3");
    EXPECT_EQ(b.keys.held_place(), place_turned_card);
    // On an ace pile the game's hint is shown, as for a mouse drop.
    EXPECT_EQ(b.enter(ace_place(0)).what, kind::refused);
    // Two drops were refused but there is one message: the column's refusal shows none, the ace
    // pile's does.
    ASSERT_EQ(b.window.messages.size(), 1u);
    EXPECT_EQ(b.window.messages[0], "Place a Ace at the bottom of the pile first");
    EXPECT_EQ(b.position(), before);

    // The focus is now on the ace pile, yet the card goes back to the place it was lifted from,
    // not to the focused one.
    const auto back = b.keys.put_back();
    EXPECT_EQ(back.what, kind::put_back);
    EXPECT_EQ(back.announcement, "8 of Spades put back on Turned card");
    EXPECT_EQ(b.keys.held_place(), -1);
    std::array<int, 23> lifted{};
    EXPECT_EQ(b.keys.lifted_sprites(lifted), 0);
}

// The tablet is turned directly on the game, behind the keyboard's back. The held place must
// already read -1 before any further key is pressed.
TEST(KeyboardPlay, AMoveMadeMeanwhileLetsGoOfTheHeldCard)
{
    keyboard_board b("tablet: 5H [8S] 9D\ncol 2: 9H\nscore: 4");
    b.enter(place_turned_card);
    b.g.next_tablet_card(); // a click on the tablet
    EXPECT_EQ(b.keys.held_place(), -1);
    const std::string before = b.position();
    // Return on the column picks up its card instead of dropping a stale one there.
    EXPECT_EQ(b.enter(column_place(2)).what, kind::picked_up);
    EXPECT_EQ(b.position(), before);
}

// An undo and the same move made again leave the undo list as it was; the
// held card is let go all the same.
TEST(KeyboardPlay, AnUndoFollowedByAnotherMoveLetsGoOfTheHeldCard)
{
    keyboard_board b("tablet: 5H 8S 9D 4C 7H 2S 3D\ncol 2: 9H\nscore: 4");
    // Turning once before the pick-up gives the undo below a record to take back, and the turn
    // after it then makes the same record again.
    b.g.next_tablet_card();
    b.enter(place_turned_card);
    ASSERT_EQ(b.keys.held_place(), place_turned_card);
    b.g.do_undo();
    b.g.next_tablet_card();
    EXPECT_EQ(b.keys.held_place(), -1);
    std::array<int, 23> lifted{};
    EXPECT_EQ(b.keys.lifted_sprites(lifted), 0);
}

TEST(KeyboardPlay, ReturnOnTheTabletTurnsItAndRRevealsTheFocusedColumnsFaceDownCard)
{
    keyboard_board b;
    const auto turned = b.enter(place_tablet);
    EXPECT_EQ(turned.what, kind::turned);
    EXPECT_EQ(b.g.tablet_current(), 4);
    // The Tablet counts the cards still to come after the turned one: index 4 is showing and 40
    // follow it.
    EXPECT_EQ(describe_place(b.g, place_tablet), "Tablet: 40 cards");

    const auto shown = b.at(column_place(3), &keyboard_play::reveal);
    EXPECT_EQ(shown.what, kind::revealed);
    const row4& card = b.g.tables.layout[3][2];
    // Reveal works by giving the sprite of the card's back the picture of its face, so the two
    // sprites must now have the same picture.
    EXPECT_EQ(b.g.sprites.image(back_sprite(3, 2)).pic, b.g.sprites.image(card[lf_sprite]).pic);
    EXPECT_EQ(shown.announcement, "Face down in Column 4: " + card_name(card[lf_rank], card[lf_suit]));
    EXPECT_EQ(b.at(column_place(0), &keyboard_play::reveal).what, kind::nothing);
}

TEST(PlaceNames, EachPlaceIsNamedForWhatAPlayerSeesThere)
{
    // The Ace is there once and each later rank twice, so the first copy of rank r is card 2r-2
    // and the second is card 2r-1. Twelve cards end on the first 7 (2*7-2), three on the second 2
    // (2*2-1), and 25 are a complete pile.
    keyboard_board b("tablet: 4C [5H] 6H\n"
                     "ace 1: AS 2S 2S 3S 3S 4S 4S 5S 5S 6S 6S 7S\n"
                     "ace 2: AD 2D 2D 3D 3D 4D 4D 5D 5D 6D 6D 7D 7D 8D 8D 9D 9D 10D 10D JD JD QD QD KD KD\n"
                     "ace 3: AC 2C 2C\n"
                     "col 2: ## ## QC JH\ncol 5: KS\nscore: 0");
    const struct {
        int place;
        const char* said;
    } cases[] = {
        {place_tablet, "Tablet: 1 card"},
        {place_turned_card, "Turned card: 5 of Hearts"},
        {ace_place(0), "Ace pile 1: empty"},
        // The count tells the first copy of a rank from the second.
        {ace_place(1), "Ace pile 2: Spades, 12 cards, up to the first 7"},
        {ace_place(2), "Ace pile 3: Diamonds complete"},
        {ace_place(3), "Ace pile 4: Clubs, 3 cards, up to the second 2"},
        {column_place(0), "Column 1: empty"},
        {column_place(2), "Column 3: 2 face down, Queen of Clubs, Jack of Hearts"},
        {column_place(5), "Column 6: King of Spades"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(describe_place(b.g, c.place), c.said);
}

// The pile is complete only with the second King on it.
TEST(PlaceNames, AnAcePileHoldingOneKingOfTwoIsUpToTheKing)
{
    // One Ace, two each of 2 to Queen and one King are 1 + 22 + 1 = 24 cards, one short of
    // complete.
    keyboard_board b("ace 3: AC 2C 2C 3C 3C 4C 4C 5C 5C 6C 6C 7C 7C 8C 8C 9C 9C 10C 10C JC JC QC QC KC");
    EXPECT_EQ(describe_place(b.g, ace_place(3)), "Ace pile 4: Clubs, 24 cards, up to the first King");
}

} // namespace
} // namespace velanor

namespace velanor {
namespace {

// Seeded random key presses on dealt games: every command keeps to its word,
// a refused drop or a focus move changes no table, and nothing fails.
TEST(KeyboardPlay, RandomKeysKeepToWhatTheyAnnounce)
{
    // Counts real card moves over all the games, so that the checks below cannot pass merely
    // because hardly anything was played.
    int moved = 0;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        keyboard_board b;
        // The seed has to be fixed before the deal, or the deal would not be repeatable from the
        // seed printed on failure.
        b.g.random.fix_seed(seed);
        b.g.new_game();
        // Key presses have a generator of their own, so they do not shift with the numbers the
        // game draws.
        std::mt19937 rng(seed);
        auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
        for (int step = 0; step < 1500 && b.window.win_dialogs_shown == 0; ++step) {
            // A full copy of the tables is taken before each key, to compare with after it.
            const game_tables before = b.g.tables;
            keyboard_play::outcome said;
            // The twelve values are weights: 0 to 3 are the arrows, 4 to 8 Return, 9 the put-back,
            // 10 reveal and 11 undo. The cast to a direction relies on its enumerators running
            // from 0 to 3.
            const int key = pick(12);
            if (key < 4)
                said = b.keys.move_focus(static_cast<dir>(key));
            else if (key < 9)
                said = b.keys.activate();
            else if (key < 10)
                said = b.keys.put_back();
            else if (key < 11)
                said = b.keys.reveal();
            else
                b.g.do_undo();
            // An assertion here ends the whole test, as a game that has reported an error is no
            // use for later steps. The message reads errors[0] only when the list is not empty.
            ASSERT_TRUE(b.window.errors.empty())
                << "seed " << seed << " step " << step << ": " << b.window.errors[0];
            ASSERT_TRUE(b.keys.focus() >= 0 && b.keys.focus() < place_count);
            if (said.what == kind::moved || said.what == kind::turned) {
                EXPECT_FALSE(b.g.tables == before) << said.announcement;
                // Turning the tablet changes the tables too but adds nothing to the count.
                moved += said.what == kind::moved;
            } else if (said.what == kind::refused || said.what == kind::focus_moved ||
                       said.what == kind::picked_up || said.what == kind::put_back) {
                EXPECT_TRUE(b.g.tables == before) << said.announcement;
            }
            if (said.what != kind::nothing && said.what != kind::focus_moved) {
                EXPECT_FALSE(said.announcement.empty());
            }
        }
    }
    EXPECT_GT(moved, 100);
}

} // namespace
} // namespace velanor
