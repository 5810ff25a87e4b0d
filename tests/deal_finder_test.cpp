// The search for winnable deal numbers: it keeps a few ready, hands one
// over without waiting, and keeps only the numbers its search has won.

#include "solver/deal_finder.h"
#include "support/deal_gate.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace velanor {
namespace {

using solver::deal_finder;
using solver::verdict;

// A failing test gives up after this; a passing one never waits that long.
constexpr std::chrono::milliseconds at_most{20'000};

// One in three numbers is won, one left undecided, one lost.
verdict by_remainder(std::int32_t deal)
{
    switch (deal % 3) {
    case 0: return verdict::winnable;
    case 1: return verdict::undecided;
    default: return verdict::not_winnable;
    }
}

TEST(DealFinder, KeepsOnlyWonNumbersNeverOnesLeftUndecided)
{
    deal_finder finder([](std::int32_t deal, const std::atomic<bool>&) { return by_remainder(deal); });
    EXPECT_EQ(finder.take_ready(), 0); // not wanted yet: nothing is searched
    finder.set_wanted(true);
    for (int taken = 0; taken < 12; ++taken) {
        ASSERT_TRUE(finder.wait_until_ready(1, at_most));
        const std::int32_t deal = finder.take_ready();
        ASSERT_NE(deal, 0);
        EXPECT_EQ(by_remainder(deal), verdict::winnable) << deal;
    }
    ASSERT_TRUE(finder.wait_until_ready(deal_finder::kept_ahead, at_most));
    EXPECT_EQ(finder.ready(), deal_finder::kept_ahead);
}

TEST(DealFinder, MoreTakesInARowThanAreReadyGetNothingAtOnceThenTheNextFound)
{
    auto numbers = std::make_shared<testing::deal_gate>();
    auto finder = testing::deal_gate::finder(numbers);
    finder->set_wanted(true);
    numbers->let_through(static_cast<int>(deal_finder::kept_ahead));
    ASSERT_TRUE(finder->wait_until_ready(deal_finder::kept_ahead, at_most));
    for (std::size_t i = 0; i < deal_finder::kept_ahead; ++i)
        EXPECT_NE(finder->take_ready(), 0);
    // The fourth in a row: none is ready, and nothing waits for one.
    EXPECT_EQ(finder->take_ready(), 0);
    numbers->let_through(1);
    ASSERT_TRUE(finder->wait_until_ready(1, at_most));
    const std::int32_t next = finder->take_ready();
    EXPECT_TRUE(numbers->passed(next)) << next;
    numbers->let_through(1'000'000); // the search goes on until the finder stops
    finder.reset();
}

} // namespace
} // namespace velanor
