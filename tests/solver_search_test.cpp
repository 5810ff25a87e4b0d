// How the solver's search spends its budget: the same count of positions
// gives the same answers on any thread and in any run, a search that runs
// out of room proves nothing, and the beam keeps its positions in a fixed
// order.

#include "solver/batch.h"
#include "solver/deal.h"
#include "solver/solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace velanor {
namespace {

using solver::answer;
using solver::verdict;

std::vector<solver::deal_result> solve_all(const std::vector<std::int32_t>& deals,
                                           const solver::search_budget& budget, int threads)
{
    std::vector<solver::deal_result> results;
    solver::solve_deals(deals, budget, threads, [&](const solver::deal_result& r) { results.push_back(r); });
    return results;
}

// Deals won early and late in the budget, deal 40 (lost) and deal 159,
// which the budget leaves open. Each thread reuses its solver, so that what
// one deal leaves behind in a solver would change the next deal's answer
// on another thread count.
TEST(SolverSearch, TheSameCountOfPositionsGivesTheSameAnswersOnAnyThreadCountAndInEveryRun)
{
    std::vector<std::int32_t> deals{40, 159};
    for (std::int32_t deal = 1; deal <= 24; ++deal)
        deals.push_back(deal);
    constexpr std::uint64_t count = 150'000;
    const auto first = solve_all(deals, {count, 0}, 1);
    std::array<int, 3> verdicts{};
    int won_after_the_quick_searches = 0;
    for (const auto& r : first) {
        ++verdicts[static_cast<std::size_t>(r.found.result)];
        EXPECT_LE(r.found.positions, count) << "deal " << r.deal;
        if (r.found.result == verdict::winnable && r.found.positions > count / 2)
            ++won_after_the_quick_searches;
        if (r.found.result == verdict::undecided) {
            EXPECT_EQ(r.found.positions, count) << "deal " << r.deal;
        }
    }
    EXPECT_GE(verdicts[static_cast<std::size_t>(verdict::winnable)], 20);
    EXPECT_EQ(verdicts[static_cast<std::size_t>(verdict::not_winnable)], 1);
    EXPECT_GE(verdicts[static_cast<std::size_t>(verdict::undecided)], 1);
    EXPECT_GE(won_after_the_quick_searches, 1); // the beams' and the full search's shares count too

    // A limit of time far off changes nothing: only the count steers the search.
    for (const auto& [threads, budget] : std::vector<std::pair<int, solver::search_budget>>{
             {3, {count, 0}}, {3, {count, 0}}, {8, {count, 0}}, {2, {count, 600'000}}}) {
        const auto again = solve_all(deals, budget, threads);
        ASSERT_EQ(again.size(), first.size());
        for (std::size_t i = 0; i < first.size(); ++i) {
            SCOPED_TRACE("deal " + std::to_string(first[i].deal) + " on " + std::to_string(threads) +
                         " threads");
            EXPECT_EQ(again[i].found.result, first[i].found.result);
            EXPECT_EQ(again[i].found.moves, first[i].found.moves);
            EXPECT_EQ(again[i].found.positions, first[i].found.positions);
        }
    }
}

// Deal 2540 is lost, and the full search proves it in some ten thousand
// positions; in a table too small for them it stops undecided.
TEST(SolverSearch, ASearchWhoseTableFillsUpIsUndecidedNeverNotWinnable)
{
    const auto start = solver::position::from_tables(solver::dealt_tables(2540));
    const solver::search_budget budget{400'000, 0};
    const answer roomy = solver::solver(200'000).solve(start, budget);
    ASSERT_EQ(roomy.result, verdict::not_winnable);
    solver::solver cramped(500); // 1024 slots, full at 768
    const answer a = cramped.solve(start, budget);
    EXPECT_EQ(a.result, verdict::undecided);
    EXPECT_GT(roomy.positions, 10'000u);
}

// The pool of one level as the beam weighs it: by count of face-down cards
// (counts), its promise (score) and the key that orders like promises (tie).
TEST(SolverSearch, TheBeamKeepsTheBestOfEachCountOfFaceDownCardsFirst)
{
    struct entry {
        std::uint32_t slot;
        std::uint64_t counts;
        int score;
        std::uint64_t tie;
    };
    const std::vector<entry> pool{
        {0, 0x111, 10, 5}, {1, 0x111, 9, 50}, {2, 0x111, 8, 5},  {3, 0x222, 5, 5},
        {4, 0x333, 7, 5},  {5, 0x333, 6, 5},  {6, 0x111, 9, 20},
    };
    // Round by round, the more promising first: the best of each count
    // (10, 7, 5), then the second best of each (9 by its lower tie, 6), then
    // the third (9) and the fourth (8). By promise alone the three counts
    // of 0x111 would come first.
    const std::vector<std::uint32_t> expected{0, 4, 3, 6, 5, 1, 2};
    // The same, whatever order the pool was filled in.
    for (const bool reversed : {false, true}) {
        std::vector<solver::beam_choice> choice;
        for (const entry& e : pool)
            choice.push_back({0, e.score, e.tie, e.slot, e.counts});
        if (reversed)
            std::reverse(choice.begin(), choice.end());
        solver::order_beam_choice(choice);
        std::vector<std::uint32_t> slots;
        for (const auto& c : choice)
            slots.push_back(c.slot);
        EXPECT_EQ(slots, expected) << (reversed ? "reversed" : "in order");
    }
}

} // namespace
} // namespace velanor
