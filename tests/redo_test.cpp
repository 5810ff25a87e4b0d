// Redo: an undone move made again gives back the table, the points and the
// undo records exactly as they were before the undo; any new move, a new
// deal or a restart forgets what could be redone.

#include "support/board.h"

#include <gtest/gtest.h>

#include <random>

namespace velanor {
namespace {

using namespace velanor::testing;

struct redone_move {
    const char* name;
    const char* before;
    int source;
    int target;
};

std::ostream& operator<<(std::ostream& out, const redone_move& m)
{
    return out << m.name;
}

const redone_move redone_moves[] = {
    {"ARunThatUncoveredACard", "col 0: 9S\ncol 2: #4C 8H 7C\nscore: 3", 2, 0},
    {"ATabletCardOnAColumn", "tablet: 5H [8S] 9D\ncol 2: 9H\nscore: 4", tablet, 2},
    {"AnAcePileCardOnAColumn", "ace 1: AH 2H 2H 3H\ncol 5: 4S\nscore: 9", ace_pile(1), 5},
    {"TheFourthAceFromAColumnThatUncoveredACard",
     "ace 0: AH\nace 1: AS\nace 3: AC\ncol 2: ## #KD AD\nscore: 3", 2, ace_pile(2)},
    {"TheAutomaticMoveFromTheTablet", "ace 0: AD 2D 2D\ntablet: 3C [3D]\nscore: 7", tablet, tablet},
    {"TheAutomaticMoveOfAnAceToTheFirstEmptyPile", "ace 0: AH\ncol 4: #9C AS\nscore: 2", 4, 4},
    // A merge pushes two records, a face-up marker between them.
    {"AKingRunMergedWithAColumn", "col 3: #9D KS QH\ncol 5: JC 10H\nscore: 2", 3, 5},
};

struct redoing_a_move : ::testing::TestWithParam<redone_move> { };

TEST_P(redoing_a_move, GivesBackTheTableItsPointsAndItsRecords)
{
    const redone_move& m = GetParam();
    board b(m.before);
    b.set(keys::anamate, false);
    ASSERT_TRUE(b.drop(m.source, m.target));
    const game_tables after = b.g.tables;
    const std::string position = print_position(b.g, true);
    const std::string records = b.undo();
    const i16 score = b.g.score;

    int undone = 0;
    while (b.g.undo_count() > 0) {
        b.g.do_undo();
        ++undone;
    }
    ASSERT_TRUE(b.window.redo_visible);
    for (int i = 0; i < undone; ++i) {
        ASSERT_TRUE(b.g.can_redo());
        b.g.do_redo();
    }
    EXPECT_EQ(print_position(b.g, true), position);
    EXPECT_EQ(b.undo(), records);
    EXPECT_EQ(b.g.score, score);
    EXPECT_TRUE(b.g.tables == after);
    EXPECT_FALSE(b.g.can_redo());
    EXPECT_FALSE(b.window.redo_visible);
    EXPECT_TRUE(b.window.undo_visible);
    EXPECT_TRUE(b.window.errors.empty());
    EXPECT_TRUE(b.window.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Moves, redoing_a_move, ::testing::ValuesIn(redone_moves),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Redo, ANewMoveOrANewDealForgetsTheUndoneMoves)
{
    board b("tablet: 5H [8S] 9D\ncol 2: 9H\ncol 4: 9D\nscore: 4");
    ASSERT_TRUE(b.drop(tablet, 2));
    b.g.do_undo();
    ASSERT_TRUE(b.g.can_redo());
    b.g.next_tablet_card(); // a move of its own
    EXPECT_FALSE(b.g.can_redo());
    EXPECT_FALSE(b.window.redo_visible);
    b.g.do_redo(); // nothing left to redo: nothing happens
    EXPECT_EQ(b.g.undo_count(), 1);

    b.g.do_undo();
    ASSERT_TRUE(b.g.can_redo());
    b.g.restart_game();
    EXPECT_FALSE(b.g.can_redo());
    EXPECT_FALSE(b.window.redo_visible);
}

// Seeded random play with undos and redos in between: every redo run must
// give back the very tables, score and records the undos took away.
TEST(Redo, RandomPlayUndoneAndRedoneComesBackExactly)
{
    int redone = 0;
    for (unsigned seed = 1; seed <= 60; ++seed) {
        board b;
        b.set(keys::anamate, false);
        b.g.random.fix_seed(seed);
        b.g.new_game();
        std::mt19937 rng(seed);
        auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
        for (int step = 0; step < 300; ++step) {
            const int action = pick(10);
            if (action < 3) {
                b.g.next_tablet_card();
            } else if (action < 9) {
                // Only a pile with a face-up card can be dragged from.
                const int source = pick(3) == 0 ? tablet : pick(10);
                if (source == tablet ? b.g.tablet_current() < 0 : b.g.top_index(source) < 0)
                    continue;
                const int target = pick(4) == 0 ? source : pick(3) == 0 ? ace_pile(pick(4)) : pick(10);
                b.drop(source, target);
            } else if (b.g.undo_count() > 0) {
                const game_tables before = b.g.tables;
                const i16 score = b.g.score;
                const int count = 1 + pick(std::min<int>(4, b.g.undo_count()));
                int undone = 0;
                for (; undone < count && b.g.undo_count() > 0; ++undone)
                    b.g.do_undo();
                for (int i = 0; i < undone; ++i)
                    b.g.do_redo();
                ASSERT_TRUE(b.g.tables == before) << "seed " << seed << " step " << step << "\n"
                                                  << b.position();
                ASSERT_EQ(b.g.score, score) << "seed " << seed << " step " << step;
                ASSERT_FALSE(b.g.can_redo());
                ++redone;
            }
            if (!b.window.errors.empty() || b.window.win_dialogs_shown > 0)
                break;
        }
        ASSERT_TRUE(b.window.errors.empty()) << "seed " << seed << ": " << b.window.errors.front();
    }
    EXPECT_GT(redone, 100);
}

} // namespace
} // namespace velanor
