#pragma once
// The pseudo-random generator of the shuffle and of the spin's random start.

#include <cstddef>
#include <cstdint>
#include <random>
#include <span>

namespace velanor {

// Every deal has a number from 1 to this; the number seeds the shuffle, so
// one number always gives the same deal.
inline constexpr std::int32_t last_deal_number = 2147483647;

class random_source {
public:
    // Uniform in [0, 1): 24 random bits scaled by 2^-24, so 1.0 can never come out.
    // Draws handed over by queue_draws come out first, in their order.
    float next()
    {
        if (queued_next_ < queued_.size())
            return queued_[queued_next_++];
        return static_cast<float>(engine_() >> 8) * (1.0f / 16777216.0f);
    }
    // Starts the sequence that shuffles deal `number`.
    void seed_for_deal(std::int32_t number) { engine_.seed(static_cast<std::uint32_t>(number)); }
    // A deal number for New Game, 1..last_deal_number, taken from the clock.
    std::int32_t draw_deal_number();
    // A fixed seed makes the deal numbers drawn run seed, seed + 1, …: for tests.
    void fix_seed(std::uint32_t seed)
    {
        fixed_ = true;
        seed_ = seed;
        engine_.seed(seed);
    }

    // For tests: the next draws are these, each in [0, 1), before the
    // generator's own; a reseed does not drop them, a new list replaces what
    // is left of the old. The draws stay the caller's: they must outlive
    // their taking.
    void queue_draws(std::span<const float> draws);
    std::size_t queued_draws_left() const { return queued_.size() - queued_next_; }

private:
    std::mt19937 engine_{5489u};
    bool fixed_ = false;
    std::uint32_t seed_ = 0;
    std::span<const float> queued_;
    std::size_t queued_next_ = 0;
};

} // namespace velanor
