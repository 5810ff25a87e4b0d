// Turning the tablet five cards at a time, pass after pass, and taking its
// current card.

#include "support/board.h"

#include <gtest/gtest.h>

namespace velanor {
namespace {

using namespace velanor::testing;

// How the tablet's own sprite looks, as tablet_look judges it. In these tests back means cards are
// still to come in the pass, no_picture that a pass has reached the last card, and hidden that the
// tablet is empty or has been turned or played down to a single step of five.
enum class look { back, no_picture, hidden };

// Visibility is tested first, so a hidden sprite reports hidden whatever picture it still holds.
// The back is recognised by comparing with the picture of back_sprite(2, 1), and any other picture
// counts as no_picture.
look tablet_look(game& g)
{
    const sprite& s = g.sprites.image(tablet_sprite);
    if (!s.visible)
        return look::hidden;
    return s.pic == g.sprites.image(back_sprite(2, 1)).pic ? look::back : look::no_picture;
}

TEST(Tablet, FirstTurnOfAFullTabletShowsTheFifthCard)
{
    board b;
    game& g = b.g;
    g.next_tablet_card();
    // Rows count from 0 and no card is current before the first turn, so -1 + 5 gives row 4.
    EXPECT_EQ(g.tablet_current(), 4);
    EXPECT_EQ(g.tablet_current_sprite(), g.tables.tablet[4][f_sprite]);
    const sprite& shown = g.sprites.image(g.tablet_current_sprite());
    EXPECT_TRUE(shown.visible);
    EXPECT_EQ(shown.left, 83);
    EXPECT_EQ(shown.top, 10);
    // A turn's record holds the row that was current before it, here -1 for none. That row is what
    // an undo needs to go back to.
    EXPECT_EQ(b.undo(), "(25,25,-1)");
    EXPECT_EQ(tablet_look(g), look::back);
    EXPECT_TRUE(b.window.undo_visible);
}

TEST(Tablet, APassShowsEveryFifthCardThenTheLastAndStartsAgain)
{
    board b;
    game& g = b.g;
    std::vector<int> shown;
    for (int turn = 0; turn < 10; ++turn) {
        g.next_tablet_card();
        shown.push_back(g.tablet_current());
        // Only the current card is on show at the face-up spot.
        for (int row = 0; row <= 44; ++row)
            EXPECT_EQ(g.sprites.image(g.tables.tablet[row][f_sprite]).visible, row == g.tablet_current())
                << "turn " << turn << " row " << row;
    }
    // Nine steps of five end exactly on row 44, the last of the 45 cards. The tenth turn starts a
    // new pass from -1 and so lands on row 4 again.
    EXPECT_EQ(shown, (std::vector<int>{4, 9, 14, 19, 24, 29, 34, 39, 44, 4}));
    // Records print newest first. The tenth turn left row 44 and the ninth left row 39, and the 22
    // characters cover just those two records with their trailing spaces.
    EXPECT_EQ(b.undo().substr(0, 22), "(25,25,44) (25,25,39) ");
    EXPECT_EQ(g.undo_count(), 10);
}

TEST(Tablet, TheLastCardOfAPassLeavesTheTabletWithoutAPicture)
{
    board b;
    game& g = b.g;
    for (int turn = 0; turn < 9; ++turn)
        g.next_tablet_card();
    EXPECT_EQ(g.tablet_current(), 44);
    EXPECT_EQ(tablet_look(g), look::no_picture);
    g.next_tablet_card();
    EXPECT_EQ(tablet_look(g), look::back);
}

// One case: tablet is the position before, turns the number of turns made, after the expected
// position with the current card in brackets, and records the undo stack's text, newest first.
struct small_tablet {
    const char* name;
    const char* tablet;
    int turns;
    const char* after;
    look looks;
    const char* records;
};

// GoogleTest prints a parameter through this operator when a case fails, so the report gives the
// case's name and not the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const small_tablet& c)
{
    return out << c.name;
}

// A step that would pass the end stops at the last card: with six cards, row 4 is followed by row
// 5, not 9, and the third turn starts over at row 4. With four cards and row 1 current, the turn
// stops at row 3. That one starts in mid-pass and expects no_picture, while five cards turned from
// the start expect hidden.
const small_tablet small_tablets[] = {
    {"FiveCardsAreTurnedAtOnce", "tablet: AH 2H 3H 4H 5H", 1, "tablet: AH 2H 3H 4H [5H]", look::hidden,
     "(25,25,-1)"},
    {"FiveCardsTurnedAgainShowTheSameCard", "tablet: AH 2H 3H 4H 5H", 2, "tablet: AH 2H 3H 4H [5H]",
     look::hidden, "(25,25,4) (25,25,-1)"},
    {"SixCardsShowTheFifthFirst", "tablet: AH 2H 3H 4H 5H 6H", 1, "tablet: AH 2H 3H 4H [5H] 6H", look::back,
     "(25,25,-1)"},
    {"SixCardsShowTheSixthNext", "tablet: AH 2H 3H 4H 5H 6H", 2, "tablet: AH 2H 3H 4H 5H [6H]",
     look::no_picture, "(25,25,4) (25,25,-1)"},
    {"SixCardsStartTheNextPassWithTheBack", "tablet: AH 2H 3H 4H 5H 6H", 3, "tablet: AH 2H 3H 4H [5H] 6H",
     look::back, "(25,25,5) (25,25,4) (25,25,-1)"},
    {"AnEmptyTabletHidesItsSpriteAndRecordsNothing", "col 0: KS", 1, "col 0: KS", look::hidden, ""},
    {"TwoCardsLeftMidPassAreShownToTheLast", "tablet: AH [2H] 3H 4H", 1, "tablet: AH 2H 3H [4H]",
     look::no_picture, "(25,25,1)"},
};

struct turning_a_small_tablet : ::testing::TestWithParam<small_tablet> { };

TEST_P(turning_a_small_tablet, ShowsTheRightCardAndLook)
{
    const small_tablet& c = GetParam();
    board b(c.tablet);
    for (int turn = 0; turn < c.turns; ++turn)
        b.g.next_tablet_card();
    EXPECT_EQ(b.position(), normalised(c.after));
    EXPECT_EQ(tablet_look(b.g), c.looks);
    EXPECT_EQ(b.undo(), c.records);
    // A negative row means no card is current, so there is no face-up card to look for.
    if (b.g.tablet_current() >= 0) {
        EXPECT_TRUE(b.g.sprites.image(b.g.tablet_current_sprite()).visible);
    }
}

// GoogleTest builds test names from these strings, so each must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Turns, turning_a_small_tablet, ::testing::ValuesIn(small_tablets),
                         [](const auto& info) { return std::string(info.param.name); });

struct undone_turn {
    int turns;   // turns of a full tablet before the undo
    int current; // the current row the undo gives back
    look looks;
};

// Undoing a turn gives back the tablet's look with its card: the back while
// cards are still to come, no picture when the last card is current again.
TEST(Tablet, UndoingATurnGivesBackTheCardAndTheLookBeforeIt)
{
    const undone_turn cases[] = {
        {2, 4, look::back},         // in the middle of a pass
        {9, 39, look::back},        // from the pass's last card, which had no picture
        {10, 44, look::no_picture}, // the turn that started a new pass
        {1, -1, look::back},        // the first turn of the game
    };
    for (const undone_turn& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.turns << " turns");
        board b;
        game& g = b.g;
        for (int turn = 0; turn < c.turns; ++turn)
            g.next_tablet_card();
        // Taken before the undo, because the undo changes which sprite is current and this one
        // must be found hidden afterwards.
        const i16 turned_to = g.tablet_current_sprite();
        g.do_undo();
        EXPECT_EQ(g.tablet_current(), c.current);
        EXPECT_EQ(tablet_look(g), c.looks);
        // tablet_look compares with another sprite's picture. This checks the picture itself, and
        // in both directions: it must be the back when the back is expected and must not be when
        // it isn't.
        EXPECT_EQ(g.sprites.image(tablet_sprite).pic == picture::back(0), c.looks == look::back);
        EXPECT_FALSE(g.sprites.image(turned_to).visible);
        // Row -1 stands for no card and can't index the table.
        if (c.current >= 0) {
            const sprite& shown = g.sprites.image(g.tables.tablet[c.current][f_sprite]);
            EXPECT_TRUE(shown.visible);
            EXPECT_EQ(shown.left, 83);
        }
    }
}

TEST(Tablet, PlayingTheCardAtRowFourShowsRowThreeAndClosesTheGap)
{
    board b;
    game& g = b.g;
    g.next_tablet_card();
    // These are copies, not references, because taking the card moves the later rows down by one
    // and a reference to row 4 would then see the old row 5.
    const row3 played = g.tables.tablet[4];
    const row3 uncovered = g.tables.tablet[3];
    const row3 after = g.tables.tablet[5];
    const row3 last = g.tables.tablet[44];
    g.take_from_tablet();
    EXPECT_EQ(g.tablet_current(), 3);
    EXPECT_EQ(g.tablet_current_sprite(), uncovered[f_sprite]);
    EXPECT_TRUE(g.sprites.image(uncovered[f_sprite]).visible);
    EXPECT_EQ(g.sprites.image(uncovered[f_sprite]).left, 83);
    // The 44 cards left fill rows 0 to 43, so old row 5 is now row 4 and old row 44 is now row 43.
    EXPECT_EQ(g.tablet_last(), 43);
    EXPECT_TRUE(g.tables.tablet[4] == after);
    EXPECT_TRUE(g.tables.tablet[43] == last);
    // Playing a card from the tablet earns one point.
    EXPECT_EQ(g.score, 1);
    EXPECT_EQ(b.window.score_text, "1");
    for (int row = 0; row <= 43; ++row)
        EXPECT_NE(g.tables.tablet[row][f_sprite], played[f_sprite]);
}

TEST(Tablet, PlayingTheCardAtRowZeroLeavesNoCardFaceUp)
{
    board b("tablet: [KS] 2H 3H 4H 5H 6H 7H");
    b.g.take_from_tablet();
    EXPECT_EQ(b.g.tablet_current(), -1);
    EXPECT_EQ(b.g.tablet_current_sprite(), placeholder_sprite);
    // With nothing current the next turn counts from -1 again. Six cards are left in rows 0 to 5,
    // so it lands on row 4, the 6H. Turning adds no points, so the score stays at the 1 earned by
    // the play.
    b.g.next_tablet_card();
    EXPECT_EQ(b.position(), normalised("tablet: 2H 3H 4H 5H [6H] 7H\nscore: 1"));
}

TEST(Tablet, PlayingTheLastOfTheFewCardsLeftHidesTheTablet)
{
    // The current 6H is at row 5. Taking it leaves five cards with row 4 current, which is the
    // last row, so no further card is waiting under the tablet's sprite.
    board b("tablet: AH 2H 3H 4H 5H [6H]");
    b.g.take_from_tablet();
    EXPECT_EQ(b.g.tablet_current(), 4);
    EXPECT_EQ(tablet_look(b.g), look::hidden);
}

} // namespace
} // namespace velanor
