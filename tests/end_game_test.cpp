// Ending a game: the statistics, the place among the five best scores, the
// win dialog or the next deal. The animations it stops are in deal_test.cpp.

#include "support/board.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace velanor {
namespace {

using namespace velanor::testing;

// Ends games on a board with an in-memory store and checks what end_game leaves behind. Each test
// fills the store, sets a score and calls end_game, which either finds a place among the five
// best, shows the win dialog and disables the window, or deals the next game at once. This helper
// writes the scores as text under places counted from 1, so they have to be listed best first.
void store_best_scores(memory_store& store, std::initializer_list<const char*> scores)
{
    int place = 1;
    for (const char* score : scores)
        store.values[keys::high_score(place++)] = score;
}

struct place_case {
    int score;
    int place; // 99 for none
};

std::ostream& operator<<(std::ostream& out, const place_case& c)
{
    return out << "score " << c.score << ", place " << c.place;
}

struct finding_the_place : ::testing::TestWithParam<place_case> { };

// The place is the first whose stored score is not above the new one. So 120 ties its way to place
// 2, ahead of both stored 120s, 119 falls behind them to place 4, and 5 only beats the 0 at place
// 5.
TEST_P(finding_the_place, AmongStoredScores150_120_120_80_0)
{
    board b;
    store_best_scores(b.store, {"150", "120", "120", "80", "0"});
    b.g.set_score(GetParam().score);
    b.g.end_game();
    EXPECT_EQ(b.g.new_high_score_place, GetParam().place);
    EXPECT_EQ(b.window.win_dialogs_shown, 1);
    EXPECT_FALSE(b.window.enabled);
}

INSTANTIATE_TEST_SUITE_P(Places, finding_the_place,
                         ::testing::Values(place_case{120, 2}, place_case{119, 4}, place_case{200, 1},
                                           place_case{5, 5}),
                         [](const auto& info) {
                             return "Score" + std::to_string(info.param.score) + "EarnsPlace" +
                                 std::to_string(info.param.place);
                         });

TEST(EndGame, WithAllFiveAt200OnlyAnotherTwoHundredEarnsAPlace)
{
    board b;
    store_best_scores(b.store, {"200", "200", "200", "200", "200"});
    b.g.set_score(199);
    // Copied before the call, because end_game moves deal_number on when no place is earned.
    const auto deal = b.g.deal_number;
    b.g.end_game();
    EXPECT_EQ(b.window.win_dialogs_shown, 0);
    EXPECT_EQ(b.g.deal_number, deal + 1); // dealt again at once
    EXPECT_EQ(b.g.new_high_score_place, 99);
    b.g.set_score(200);
    b.g.end_game();
    EXPECT_EQ(b.g.new_high_score_place, 1);
}

TEST(EndGame, WithAnEmptyStoreAnyScoreTakesTheFirstPlace)
{
    board b;
    b.g.set_score(1);
    b.g.end_game();
    EXPECT_EQ(b.g.new_high_score_place, 1);
    EXPECT_EQ(b.store.values["games played"], "1");
    EXPECT_EQ(b.store.values["average score"], "1");
}

TEST(EndGame, AScoreOfZeroCountsNothingAndDealsAtOnce)
{
    board b;
    b.store.values["games played"] = "3";
    const auto deal = b.g.deal_number;
    b.g.end_game();
    EXPECT_EQ(b.g.deal_number, deal + 1);
    // Still only the entry stored above: a game without score writes neither a count nor a total.
    EXPECT_EQ(b.store.values.size(), 1u);
    EXPECT_EQ(b.store.values["games played"], "3");
    EXPECT_EQ(b.window.win_dialogs_shown, 0);
    EXPECT_TRUE(b.window.enabled);
}

TEST(EndGame, TheStatisticsAddUpAsWholeNumbers)
{
    board b;
    b.store.values["games played"] = "3";
    b.store.values["average score"] = "250";
    // These keep 40 from earning a place, which shows that the statistics are counted without one
    // too.
    store_best_scores(b.store, {"200", "200", "200", "200", "200"});
    b.g.set_score(40);
    b.g.end_game();
    EXPECT_EQ(b.store.values["games played"], "4");
    // The entry is a running total, not a quotient: 250 + 40 = 290, with the count going from 3 to
    // 4 beside it.
    EXPECT_EQ(b.store.values["average score"], "290");
}

} // namespace
} // namespace velanor
