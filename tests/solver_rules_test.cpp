// The solver's own reading of the rules where the search relies on it: when
// a card may go up unasked, what tells two positions apart, and how a
// King-headed run is offered.

#include "solver/solver.h"
#include "support/board.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace velanor {
namespace {

using testing::board;

solver::position position_of(const game& g)
{
    return solver::position::from_tables(g.tables);
}

// The 5 of Hearts on a column, with the Hearts pile up to both 4s. Nothing
// can need it once both black 4s are up, and both red 3s: a black 4 taken
// back from the aces to hold a 3 of Diamonds would need a red 5 itself.
TEST(SolverRules, ACardGoesUpUnaskedOnlyWhenNoCardLeftCouldNeedIt)
{
    struct place {
        const char* spades;
        const char* diamonds;
        const char* clubs;
        bool safe;
        bool eager;
    };
    const place cases[] = {
        {"AS 2S 2S 3S 3S 4S 4S", "AD 2D 2D 3D 3D", "AC 2C 2C 3C 3C 4C 4C", true, true},
        // A 3 of Diamonds still off the aces, both black 4s up.
        {"AS 2S 2S 3S 3S 4S 4S", "AD 2D 2D 3D", "AC 2C 2C 3C 3C 4C 4C", false, true},
        // A 4 of Spades still off the aces.
        {"AS 2S 2S 3S 3S 4S", "AD 2D 2D 3D 3D", "AC 2C 2C 3C 3C 4C 4C", false, true},
        // Both 4s of Clubs off the aces.
        {"AS 2S 2S 3S 3S 4S 4S", "AD 2D 2D 3D 3D", "AC 2C 2C 3C 3C", false, false},
    };
    for (const place& c : cases) {
        SCOPED_TRACE(std::string(c.spades) + " / " + c.diamonds + " / " + c.clubs);
        board b(std::string("ace 0: AH 2H 2H 3H 3H 4H 4H\nace 1: ") + c.spades + "\nace 2: " + c.diamonds +
                "\nace 3: " + c.clubs + "\ncol 0: 5H");
        const auto p = position_of(b.g);
        const solver::card five = solver::make_card(0, 4);
        ASSERT_EQ(p.col(0).top(), five);
        EXPECT_EQ(solver::safe_to_aces(p, five), c.safe);
        EXPECT_EQ(solver::eager_to_aces(p, five), c.eager);
    }
    // And never a card the pile does not take yet.
    board early("ace 0: AH 2H 2H 3H 3H 4H\nace 1: AS 2S 2S 3S 3S 4S 4S\nace 2: AD 2D 2D 3D 3D\n"
                "ace 3: AC 2C 2C 3C 3C 4C 4C\ncol 0: 5H\ncol 1: 4H");
    EXPECT_FALSE(solver::safe_to_aces(position_of(early.g), solver::make_card(0, 4)));
}

// Every turn of the tablet, pass after pass, changes what can happen next:
// the position after it must have another key, and the same current card
// the same key.
TEST(SolverRules, PositionsOneTabletTurnApartHaveDifferentKeys)
{
    board b;
    b.g.new_game(7);
    auto p = position_of(b.g);
    std::map<int, std::uint64_t> key_of_current{{p.tablet_current(), p.key()}};
    std::set<std::uint64_t> keys{p.key()};
    for (int turn = 0; turn < 25; ++turn) { // more than two passes of 45 cards
        const std::uint64_t before = p.key();
        const std::uint64_t focused_before = solver::key_with_focus(p, 3);
        ASSERT_TRUE(p.play(solver::turn_tablet));
        EXPECT_NE(p.key(), before) << "turn " << turn;
        EXPECT_NE(solver::key_with_focus(p, 3), focused_before) << "turn " << turn;
        const auto [seen, first_time] = key_of_current.emplace(p.tablet_current(), p.key());
        EXPECT_EQ(seen->second, p.key()) << "turn " << turn;
        EXPECT_EQ(keys.insert(p.key()).second, first_time) << "turn " << turn;
    }
    // The last few cards, all turned at once: before the turn and after it.
    board end("tablet: 5H 6C 7D\ncol 0: 8S");
    auto short_tablet = position_of(end.g);
    const std::uint64_t unturned = short_tablet.key();
    ASSERT_TRUE(short_tablet.play(solver::turn_tablet));
    EXPECT_EQ(short_tablet.tablet_current(), 2);
    EXPECT_NE(short_tablet.key(), unturned);
}

// Column 3 holds a King-headed run on a face-down card. Columns 1 and 2 are
// empty, column 2 emptied by a move, its last card (the 10 of Clubs) one
// that would fit under the run's Jack; column 4 holds 10S 9H, which do (a
// merge). The run is offered once to the empty columns (to the first), once
// as the merge, and each moves all of it, as the game moves it.
TEST(SolverRules, AKingHeadedRunIsOfferedOnceToTheEmptyColumnsAndOnceAsAMerge)
{
    board b("col 0: 2C\ncol 2: 10C\ncol 3: ## KH QS JH\ncol 4: 10S 9H\ncol 5: JD");
    ASSERT_TRUE(b.drop(2, 5)); // the 10 of Clubs leaves column 2 empty
    auto p = position_of(b.g);
    // The solver's own position empties column 2 by the same move, and
    // keeps what it held in rows no longer in use.
    auto played = position_of(board("col 0: 2C\ncol 2: 10C\ncol 3: ## KH QS JH\ncol 4: 10S 9H\ncol 5: JD").g);
    ASSERT_TRUE(played.play({2, 5}));
    ASSERT_EQ(played.key(), p.key());

    for (const solver::position& here : {p, played}) {
        solver::solver s(1024);
        std::vector<int> targets;
        for (const solver::listed_move& m : s.moves_from(here))
            if (m.drop.from == 3 && m.drop.to < 10)
                targets.push_back(m.drop.to);
        std::sort(targets.begin(), targets.end());
        EXPECT_EQ(targets, (std::vector<int>{1, 4}));
    }
    for (const int target : {1, 4}) {
        SCOPED_TRACE("to column " + std::to_string(target));
        solver::position after = played;
        ASSERT_TRUE(after.play({3, static_cast<std::int8_t>(target)}));
        board game_after;
        game_after.g.tables = b.g.tables;
        ASSERT_TRUE(game_after.drop(3, target));
        EXPECT_EQ(after.key(), position_of(game_after.g).key());
        EXPECT_EQ(after.col(target).size, target == 1 ? 3 : 5);
        EXPECT_EQ(after.col(3).size, 1);
        EXPECT_EQ(after.col(3).face_down, 0);
    }
}

} // namespace
} // namespace velanor
