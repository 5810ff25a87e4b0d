// The solver: its answers, and its winning lines replayed through the game's
// own procedures from the deal the game itself deals.

#include "solver/deal.h"
#include "solver/solver.h"
#include "support/board.h"

#include <gtest/gtest.h>

#include <string>

namespace velanor {
namespace {

using solver::answer;
using solver::verdict;
using testing::board;

// A full ace pile of suit letter s from its Ace up, less its last `missing` cards.
std::string pile_text(char s, int missing = 0)
{
    static constexpr const char* ranks[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    std::string text;
    for (int n = 0; n < 25 - missing; ++n)
        text += std::string(" ") + ranks[(n + 1) / 2] + s;
    return text;
}

answer solve(const game& g, int milliseconds = 2000)
{
    solver::solver s(200'000);
    return s.solve(solver::position::from_tables(g.tables), milliseconds);
}

// Makes each move with the game's procedures, as the mouse would, checking
// after each that the solver's own position agrees with the game's tables.
void replay(game& g, const answer& a)
{
    auto mine = solver::position::from_tables(g.tables);
    for (std::size_t i = 0; i < a.moves.size(); ++i) {
        const solver::move m = a.moves[i];
        if (solver::is_turn(m)) {
            g.next_tablet_card();
        } else {
            g.source_pile = m.from;
            ASSERT_TRUE(g.column_to_column(m.to)) << "move " << i << ": " << int{m.from} << " to " << int{m.to};
        }
        ASSERT_TRUE(mine.play(m)) << "move " << i;
        ASSERT_EQ(mine.key(), solver::position::from_tables(g.tables).key()) << "after move " << i;
    }
}

void expect_won(game& g)
{
    for (int p = 0; p < 4; ++p) {
        EXPECT_EQ(g.ace(p)[a_second_rank], king) << "pile " << p;
        EXPECT_EQ(g.ace(p)[a_highest_slot], 28) << "pile " << p;
    }
    EXPECT_EQ(g.score, 200);
}

TEST(Solver, WinningLinesOfNumberedDealsReplayThroughTheGame)
{
    int replayed = 0;
    for (std::int32_t deal = 1; deal <= 40 && replayed < 3; ++deal) {
        board b;
        b.g.new_game(deal);
        const answer a = solve(b.g, 300);
        if (a.result != verdict::winnable)
            continue;
        SCOPED_TRACE("deal " + std::to_string(deal));
        replay(b.g, a);
        expect_won(b.g);
        EXPECT_EQ(b.window.win_dialogs_shown, 1);
        ++replayed;
    }
    EXPECT_EQ(replayed, 3);
}

TEST(Solver, OneMoveFromTheEndIsSolvedInThatMove)
{
    // The second King of Clubs waits on the tablet, face up.
    board b("tablet: [KC]\nace 0:" + pile_text('H') + "\nace 1:" + pile_text('S') + "\nace 2:" + pile_text('D')
            + "\nace 3:" + pile_text('C', 1) + "\nscore: 198");
    const answer a = solve(b.g);
    ASSERT_EQ(a.result, verdict::winnable);
    ASSERT_EQ(a.moves.size(), 1u);
    replay(b.g, a);
    expect_won(b.g);
}

} // namespace
} // namespace velanor
