// The random source's queued draws, which let a test choose every pick of
// the shuffle.

#include "support/fake_window.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <stdexcept>

namespace velanor {
namespace {

using testing::table_fixture;

TEST(RandomSource, QueuedDrawsComeFirstThenTheGeneratorGoesOnUntouched)
{
    random_source plain;
    random_source queued;
    plain.fix_seed(7);
    queued.fix_seed(7);
    const std::array<float, 3> draws{0.25f, 0.0f, 0.5f};
    queued.queue_draws(draws);
    EXPECT_EQ(queued.next(), 0.25f);
    EXPECT_EQ(queued.next(), 0.0f);
    EXPECT_EQ(queued.queued_draws_left(), 1u);
    EXPECT_EQ(queued.next(), 0.5f);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(queued.next(), plain.next()) << "draw " << i;
}

TEST(RandomSource, ADrawOutsideZeroToOneIsRefused)
{
    random_source r;
    for (const float bad : {1.0f, -0.25f, std::nanf("")}) {
        const std::array<float, 2> draws{0.5f, bad};
        EXPECT_THROW(r.queue_draws(draws), std::out_of_range) << bad;
        EXPECT_EQ(r.queued_draws_left(), 0u);
    }
}

// Every pick taking the first card left keeps a pass's order; every pick
// taking the last card left reverses it; three passes of that reverse the pack.
TEST(RandomSource, QueuedDrawsSurviveTheShufflesReseedAndChooseEveryPick)
{
    struct case_ {
        float draw;
        bool reversed;
    };
    for (const case_ c : {case_{0.0f, false}, case_{std::nextafter(1.0f, 0.0f), true}}) {
        table_fixture t;
        t.g.build_deck();
        std::array<float, 300> draws{};
        draws.fill(c.draw);
        t.g.random.queue_draws(draws);
        t.g.shuffle_deck();
        EXPECT_EQ(t.g.random.queued_draws_left(), 0u);
        for (int m = 0; m < 100; ++m)
            EXPECT_EQ(t.g.tables.deck[m][f_sprite], c.reversed ? 299 - m : 200 + m)
                << "draw " << c.draw << " m " << m;
    }
}

} // namespace
} // namespace velanor
