// Thousands of seeded games of random play: drops from any pile the mouse
// could drag onto any pile it could reach, turns of the tablet, undos, card
// flights ticked to their end or cut short. After every step the table must
// hold all 100 cards once, in valid columns and piles, with the score that
// the position earns; undoing a whole game must give back its deal exactly.

#include "support/board.h"
#include "support/cards_in_place.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <random>
#include <string>

#ifndef VELANOR_RANDOM_GAMES
#define VELANOR_RANDOM_GAMES 2000
#endif

namespace velanor {
namespace {

using namespace velanor::testing;

// The environment variable wins over the compiled-in count, so a longer or shorter run needs no
// rebuild. atoi turns text that is not a number into 0; then no game is played and the last
// expectation of the test fails, since 0 undone games are not more than 0.
int games_to_play()
{
    if (const char* text = std::getenv("VELANOR_RANDOM_GAMES"))
        return std::atoi(text);
    return VELANOR_RANDOM_GAMES;
}

// --- the properties ------------------------------------------------------

std::string check_columns(game& g)
{
    // Checks one column at a time and returns the first fault found; an empty string means all ten
    // are sound. A top index of -1 stands for an empty column, and 21 is the highest row a card
    // may lie in.
    for (int c = 0; c < 10; ++c) {
        const int top = g.top_index(c);
        const std::string name = "column " + std::to_string(c);
        if (top < -1 || top > 21)
            return name + " has top index " + std::to_string(top);
        if (top == -1)
            continue;
        // Face-down cards may only form an unbroken block from row 0. This walk stops at the first
        // face-up row, or passes top when there is none, which is a fault because a column's last
        // card must be face up.
        int r = 0;
        while (r <= top && g.tables.layout[c][r][lf_face_down] == 1)
            ++r;
        if (r > top)
            return name + " has its top card face down";
        // Starts one row above the first face-up card, because that card may lie on any face-down
        // card. From there on each card must be face up and fit the one under it.
        for (int above = r + 1; above <= top; ++above) {
            const row4& card = g.tables.layout[c][above];
            const row4& under = g.tables.layout[c][above - 1];
            if (card[lf_face_down] != 0)
                return name + " has a face-down card over a face-up one";
            if (!fits_on(card[lf_rank], card[lf_suit], under[lf_rank], under[lf_suit]))
                return name + " breaks its run at row " + std::to_string(above);
        }
        // Rank and suit are stored in the row beside the sprite they can be computed from, so all
        // rows, face-down ones too, are compared with their sprite to catch a move that copied
        // only part of a row.
        for (int row = 0; row <= top; ++row) {
            const row4& card = g.tables.layout[c][row];
            if (card[lf_rank] != card_rank(card[lf_sprite]) || card[lf_suit] != card_suit(card[lf_sprite]))
                return name + " row " + std::to_string(row) + " does not match its sprite";
            // Face-up cards are on show, in their column's place.
            if (card[lf_face_down] == 0 && !g.sprites.image(card[lf_sprite]).visible)
                return name + " row " + std::to_string(row) + " (" + card_text(card[lf_sprite]) +
                    ") is not shown";
        }
    }
    return {};
}

// Pile p holds n cards from its Ace up: the ranks run 0, 1, 1, 2, 2 …
std::string check_ace_piles(game& g)
{
    for (int p = 0; p < 4; ++p) {
        const ace_record& slots = g.ace(p);
        const std::string name = "ace pile " + std::to_string(p);
        if (slots[a_top_rank] == empty_slot) {
            if (slots[a_suit] != empty_slot || slots[a_second_rank] != empty_slot)
                return name + " is empty but keeps a suit or a second card";
            continue;
        }
        // The highest slot encodes the pile's size: 2 for a lone Ace, otherwise the number of
        // cards plus 3. Two cards give 5 and a full pile of 25 gives 28, so 3 and 4 can't occur.
        const int highest = slots[a_highest_slot];
        if (highest != 2 && (highest < 5 || highest > 28))
            return name + " has highest slot " + std::to_string(highest);
        const int n = highest == 2 ? 1 : highest - 3;
        // The nth card from the Ace up has rank n / 2 in whole numbers: card 1 has rank 0, cards 2
        // and 3 rank 1, card 25 rank 12. The card under the top is number n - 1, hence (n - 1) / 2
        // below.
        if (slots[a_top_rank] != n / 2)
            return name + " holds " + std::to_string(n) + " cards under top rank " +
                std::to_string(slots[a_top_rank]);
        if (slots[a_second_rank] != (n == 1 ? empty_slot : (n - 1) / 2))
            return name + " has the wrong second rank";
        auto matches = [&](int sprite, int rank) {
            return card_rank(sprite) == rank && card_suit(sprite) == slots[a_suit];
        };
        if (!matches(slots[a_top_sprite], n / 2))
            return name + " top sprite is not its top card";
        if (n >= 2 &&
            (!matches(slots[a_second_sprite], (n - 1) / 2) || slots[a_second_suit] != slots[a_suit]))
            return name + " second sprite is not its second card";
        // The top two cards have fields of their own, so only deeper cards are looked up here.
        // With 5 cards the highest slot is 8, and slots 6, 7 and 8 must hold ranks 1, 1 and 0.
        // With one or two cards the loop doesn't run.
        for (int k = 6; k <= highest; ++k)
            if (!matches(slots[k], (n - k + 4) / 2)) // slot k holds the (k - 4)th card from the top
                return name + " slot " + std::to_string(k) + " is not the card at its depth";
        if (!g.sprites.image(slots[a_top_sprite]).visible)
            return name + " does not show its top card";
    }
    return {};
}

// Works the score out afresh from the position alone and compares it with the running score, so a
// move or undo that adds or takes back the wrong points shows up at the very step that did it.
std::string check_tablet_and_score(game& g)
{
    const int last = g.tablet_last();
    const int current = g.tablet_current();
    if (last < -1 || last > 44 || current < -1 || current > last)
        return "tablet indices " + std::to_string(current) + " of " + std::to_string(last);
    // With no card turned up, current is -1 and would index before the tablet, so the placeholder
    // sprite is expected instead.
    const int expected_sprite = current == -1 ? placeholder_sprite : g.tables.tablet[current][f_sprite];
    if (g.tablet_current_sprite() != expected_sprite)
        return "the tablet's current sprite is not its current card";
    if (current >= 0 && !g.sprites.image(expected_sprite).visible)
        return "the tablet's current card is not shown";
    // Adds up the flags themselves, which counts the face-down cards because check_columns, run
    // earlier, lets only 0 and 1 through.
    int face_down = 0;
    for (int c = 0; c < 10; ++c)
        for (int r = 0; r <= g.top_index(c); ++r)
            face_down += g.tables.layout[c][r][lf_face_down];
    int on_aces = 0;
    int empty = 0;
    for (int p = 0; p < 4; ++p) {
        const int highest = g.ace(p)[a_highest_slot];
        if (g.ace(p)[a_top_rank] == empty_slot)
            ++empty;
        else
            on_aces += highest == 2 ? 1 : highest - 3;
    }
    // One point for each card gone from the 45 of the tablet, one for each of the 45 face-down
    // cards turned up, one for each card on the aces, and 10 once all four piles are begun. A
    // fresh deal earns 0; a finished game earns 45 + 45 + 100 + 10 = 200.
    const int earned = (45 - (last + 1)) + (45 - face_down) + on_aces + (empty == 0 ? 10 : 0);
    if (g.score != earned)
        return "score " + std::to_string(g.score) + " where the position earns " + std::to_string(earned);
    return {};
}

// --- the random player -----------------------------------------------------

struct random_player {
    board b;
    std::mt19937 rng;
    // The last steps, for the report of a failure; kept as numbers so that
    // logging costs next to nothing.
    struct step_note {
        // Only the pointer is kept, so the text must outlive the log; the callers pass string
        // literals.
        const char* what;
        int a = -1;
        int b = -1;
    };
    std::array<step_note, 12> log{};
    // Counts all notes ever made, not those still held. Its remainder by the log's size is the
    // next place to write, so the newest note replaces the oldest.
    std::size_t logged = 0;

    bool greedy = false;   // plays on towards the aces, seldom undoing
    bool generous = false; // on a deal that can be won

    // The seed drives both the player's choices and the deal, so a failing game can be played
    // again from its number. The game's own random source has to be seeded before new_game, which
    // draws the deal from it.
    explicit random_player(unsigned seed) : b(), rng(seed)
    {
        greedy = pick(2) == 0;
        b.g.random.fix_seed(seed);
        b.g.new_game();
        b.set(keys::anamate, pick(2) == 0);
        // Only a greedy player gets such a deal, about one game in six. For the others the &&
        // skips the pick, so adding or moving a pick here changes all later choices of that seed.
        generous = greedy && pick(3) == 0;
        if (generous)
            deal_generously();
        b.set(keys::show_message, pick(4) == 0);
    }

    // A generous deal, so that the ace piles are built high and games are
    // won: the lowest cards lie on top of the columns, layer under layer,
    // and the tablet holds the highest ones from the lowest up.
    void deal_generously()
    {
        game& g = b.g;
        std::array<row3, 100> sorted;
        for (int m = 0; m < 100; ++m)
            sorted[static_cast<std::size_t>(m)] = g.tables.deck[m];
        // A stable sort keeps cards of equal rank in their shuffled order, so the suits still vary
        // from seed to seed.
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const row3& x, const row3& y) { return x[f_rank] < y[f_rank]; });
        std::size_t next = 0;
        // Column c takes c + 1 cards of the deck, starting at c * (c + 1) / 2, with its top card
        // last. Layer 0 therefore fills the last place of each column: for column 3, which starts
        // at 6, that is 9, and layer 3 fills 6. Column c has no layer beyond c, so the inner loop
        // starts at the layer's number, and 55 cards are placed in all.
        for (int layer = 0; layer < 10; ++layer)
            for (int c = layer; c < 10; ++c)
                g.tables.deck[c * (c + 1) / 2 + c - layer] = sorted[next++];
        for (int t = 0; t < 45; ++t)
            g.tables.deck[55 + t] = sorted[next++];
        g.deal_layout();
        // new_game has already shown the cards of the first deal. All faces are hidden before the
        // columns are displayed again, or cards that are now face down or in the tablet could stay
        // on view.
        for (int i = first_face_sprite; i <= last_face_sprite; ++i)
            g.sprites.image(i).visible = false;
        for (i16 c = 0; c < 10; ++c)
            g.redisplay_column(c);
    }

    // Gives 0 to n - 1, so n must be at least 1. How the distribution maps the generator's numbers
    // is left to the standard library, so a seed repeats its game only with the same library.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

    void note(const char* what, int a = -1, int b = -1) { log[logged++ % log.size()] = {what, a, b}; }

    // The record an undo is about to take back.
    void note_undo()
    {
        // Entry 0 is the newest record, so this has to be called before do_undo and with at least
        // one record on the list.
        const row3& record = this->b.g.tables.undo_list[0];
        note("undo", record[u_from], record[u_to]);
    }

    // A pile whose face-up card the mouse could drag, or -1.
    int draggable_pile()
    {
        // Choices 0 to 9 are columns, 10 to 13 ace piles and 14 the tablet. An empty pile costs a
        // try, and after eight the step is given up, so a nearly empty table can't hold the loop.
        for (int tries = 0; tries < 8; ++tries) {
            const int choice = pick(15);
            if (choice < 10 && b.g.top_index(choice) >= 0)
                return choice;
            if (choice >= 10 && choice < 14 && b.g.ace(choice - 10)[a_top_rank] != empty_slot)
                return ace_pile(choice - 10);
            if (choice == 14 && b.g.tablet_current() >= 0)
                return tablet;
        }
        return -1;
    }

    // A pile the drop could land on; an emptied pile shows nothing to drop on.
    int drop_target(int source)
    {
        // Only a tablet card may be let go over the tablet, which asks for its automatic move, so
        // the fifteenth choice exists for that source alone.
        const int choice = pick(source == tablet ? 15 : 14);
        if (choice < 10)
            return choice;
        if (choice < 14) {
            const int p = choice - 10;
            const bool reachable =
                b.g.ace(p)[a_top_rank] != empty_slot || b.g.sprites.image(ace_drop_target(p)).visible;
            // Falls back to column p rather than picking again, so that the call always yields a
            // target.
            return reachable ? ace_pile(p) : p;
        }
        return tablet;
    }

    // Out of 24 parts, 7 go to random drops, 3 to automatic moves, 4 to the tablet, 3 to undo, 2
    // to flight ticks, 1 to a spin tick and 4 to sensible moves. A step whose action isn't
    // possible does nothing, but still counts and is still checked.
    void step()
    {
        if (greedy) {
            greedy_step();
            return;
        }
        const int action = pick(24);
        game& g = b.g;
        if (action < 7) {
            const int source = draggable_pile();
            if (source < 0)
                return;
            const int target = drop_target(source);
            note("drop from/on", source, target);
            b.drop(source, target);
        } else if (action < 10) {
            // Dropping a pile on itself asks for the automatic move. Piles 12 to 15 are the ace
            // piles, whose cards are left out of it.
            const int source = draggable_pile();
            if (source < 0 || (source >= 12 && source <= 15))
                return;
            note("automatic move from", source);
            b.drop(source, source);
        } else if (action < 14) {
            note("turn the tablet");
            g.next_tablet_card();
        } else if (action < 17) {
            if (g.undo_count() < 1)
                return;
            note_undo();
            g.do_undo();
        } else if (action < 19) {
            // Timer 3 runs while a card is in flight. Ticking only then, and letting other actions
            // come in between, leaves some flights to be cut short by the next move.
            if (!b.window.timers[3].enabled)
                return;
            note("flight tick");
            g.flight_tick();
        } else if (action < 20) {
            note("spin tick");
            g.spin_tick();
        } else {
            sensible_move();
        }
    }

    void greedy_step()
    {
        const int action = pick(20);
        if (action < 9) {
            sweep_to_aces();
        } else if (action < 14) {
            sensible_move();
        } else if (action < 18) {
            // Both the flight tick and the undo follow from the last two parts of 20: 18 ticks a
            // running flight, while 19, or 18 with no flight, undoes a move if there is one.
            note("turn the tablet");
            b.g.next_tablet_card();
        } else if (action < 19 && b.window.timers[3].enabled) {
            note("flight tick");
            b.g.flight_tick();
        } else if (b.g.undo_count() > 0) {
            note_undo();
            b.g.do_undo();
        }
    }

    // Every card that could go to the aces by itself is sent there.
    void sweep_to_aces()
    {
        // A single pass over the ten columns and then the tablet. Each pile gets one try, so a
        // card uncovered by its own pile's move waits for a later sweep. Refused drops are
        // harmless here and their result is ignored.
        for (int source = 0; source <= 10; ++source) {
            const int pile = source == 10 ? tablet : source;
            if (pile == tablet ? b.g.tablet_current() < 0 : b.g.top_index(pile) < 0)
                continue;
            note("automatic move from", pile);
            b.drop(pile, pile);
        }
    }

    // A player who looks: one dragged card tried on every pile in turn
    // until one takes it, so that games get far enough to build the aces.
    void sensible_move()
    {
        const int source = draggable_pile();
        if (source < 0)
            return;
        // A random start, wrapping round after 14, keeps low-numbered columns from being favoured.
        // Choice 14 stands for the source itself, the automatic move, and is skipped for an ace
        // pile.
        const int start = pick(15);
        for (int i = 0; i < 15; ++i) {
            const int choice = (start + i) % 15;
            const int target = choice < 10 ? choice : choice < 14 ? ace_pile(choice - 10) : source;
            if (choice >= 10 && choice < 14 && b.g.ace(choice - 10)[a_top_rank] == empty_slot &&
                !b.g.sprites.image(ace_drop_target(choice - 10)).visible)
                continue;
            if (choice == 14 && source >= 12 && source <= 15)
                continue;
            // Refused tries are noted too, so one call can fill the whole log of 12.
            note("try from/on", source, target);
            if (b.drop(source, target))
                return;
        }
    }

    std::string check()
    {
        // Returns the first fault only. The order matters, since the score check reads columns and
        // piles whose indices the earlier checks have already found in range.
        for (auto property : {misplaced_cards, check_columns, check_ace_piles, check_tablet_and_score}) {
            std::string fault = property(b.g);
            if (!fault.empty())
                return fault;
        }
        if (b.window.score_text != std::to_string(b.g.score))
            return "the score label shows " + b.window.score_text;
        if (!b.window.errors.empty())
            return "an error window opened: " + b.window.errors.front();
        return {};
    }

    std::string report(const std::string& fault)
    {
        std::string out = fault + "\nlast steps:";
        // Prints from the oldest note still held: after 15 notes, numbers 3 to 14. An argument of
        // -1 means none and is left out.
        for (std::size_t i = logged > log.size() ? logged - log.size() : 0; i < logged; ++i) {
            const step_note& n = log[i % log.size()];
            out += std::string("\n  ") + n.what;
            for (int value : {n.a, n.b})
                if (value != -1)
                    out.append(" ").append(std::to_string(value));
        }
        return out + "\n" + print_position(b.g, true) + "undo: " + print_undo(b.g).substr(0, 200);
    }

    // The deal as dealt: the meaningful rows of the columns and the tablet.
    std::string differs_from_deal()
    {
        game& g = b.g;
        for (int c = 0; c < 10; ++c) {
            // The control row of the dealt layout keeps each column's top index. It is compared
            // first, so that the row loop below runs over the same length in both tables.
            if (g.top_index(c) != g.tables.layout_start[c][top_row][0])
                return "column " + std::to_string(c) + " has a different length";
            for (int r = 0; r <= g.top_index(c); ++r)
                if (!(g.tables.layout[c][r] == g.tables.layout_start[c][r]))
                    return "column " + std::to_string(c) + " differs at row " + std::to_string(r);
        }
        for (int i = 0; i <= 44; ++i)
            if (!(g.tables.tablet[i] == g.tables.tablet_start[i]))
                return "tablet row " + std::to_string(i) + " differs";
        if (!(g.tables.tablet[tablet_control] == g.tables.tablet_start[tablet_control]))
            return "the tablet's control row differs";
        if (g.score != 0 || g.undo_count() != 0 || b.window.undo_visible)
            return "score, undo list or Undo command not back to the start";
        return {};
    }
};

TEST(RandomPlay, EveryStepKeepsTheTableSoundAndUndoingAllGivesBackTheDeal)
{
    const int games = games_to_play();
    int steps_played = 0;
    int games_undone = 0;
    int games_ended = 0;
    for (int seed = 1; seed <= games; ++seed) {
        random_player player(static_cast<unsigned>(seed));
        game& g = player.b.g;
        const std::uint32_t deal = g.deal_number;
        // A generous game gets enough steps to be won; the others stop after a random number, 100
        // to 599 or 20 to 279, so that undoing starts from short and long games alike.
        const int steps = player.generous ? 1000
            : player.greedy               ? 100 + player.pick(500)
                                          : 20 + player.pick(260);
        bool ended = false;
        bool overflowed = false; // the oldest records have fallen off the stack
        for (int s = 0; s < steps && !ended; ++s) {
            player.step();
            ++steps_played;
            const std::string fault = player.check();
            ASSERT_TRUE(fault.empty()) << "game " << seed << " step " << s << ": " << player.report(fault);
            // A changed deal number means that another game was dealt, so this one can't be undone
            // any more.
            ended = g.deal_number != deal || player.b.window.win_dialogs_shown > 0;
            // At 299 records the list counts as full, and undoing all that is left might not reach
            // the deal. Such a game keeps its checks at each step but skips the undoing.
            overflowed = overflowed || g.undo_count() >= 299;
        }
        if (ended) {
            // Only a win ends a game under play, and a win earns the first place.
            ASSERT_EQ(player.b.window.win_dialogs_shown, 1) << "game " << seed;
            EXPECT_EQ(g.score, 200) << "game " << seed;
            EXPECT_EQ(g.new_high_score_place, 1) << "game " << seed;
            EXPECT_FALSE(player.b.window.enabled);
            ++games_ended;
            continue;
        }
        if (overflowed)
            continue;
        // The checks run after each undo as well, so a fault is reported at the undo that caused
        // it and not only as a difference from the deal at the end.
        while (g.undo_count() > 0) {
            player.note_undo();
            g.do_undo();
            const std::string fault = player.check();
            ASSERT_TRUE(fault.empty()) << "game " << seed << " undoing: " << player.report(fault);
        }
        const std::string fault = player.differs_from_deal();
        ASSERT_TRUE(fault.empty()) << "game " << seed << " undone: " << player.report(fault);
        ++games_undone;
    }
    RecordProperty("games", games);
    RecordProperty("steps", steps_played);
    std::printf("%d games, %d steps, %d undone to their deal, %d won\n", games, steps_played, games_undone,
                games_ended);
    // Won and overflowed games skip the undoing, so this makes sure that the comparison with the
    // deal really ran for more than half of the games.
    EXPECT_GT(games_undone, games / 2);
}

} // namespace
} // namespace velanor
