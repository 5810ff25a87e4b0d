#include "engine/random.h"

#include <chrono>
#include <stdexcept>

namespace velanor {

namespace {

// Spreads the clock's low-order changes over all the bits (the finaliser of
// splitmix64), so that two games started close together get unrelated numbers.
std::uint64_t mix(std::uint64_t x)
{
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ull;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

} // namespace

std::int32_t random_source::draw_deal_number()
{
    std::uint64_t value = 0;
    if (fixed_) {
        value = seed_++;
    } else {
        const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
        value = mix(static_cast<std::uint64_t>(ticks));
    }
    // 1..last_deal_number; a fixed seed in that range is its own deal number.
    const auto number = static_cast<std::int32_t>(value % static_cast<std::uint64_t>(last_deal_number));
    return number == 0 ? last_deal_number : number;
}

// A draw outside [0, 1) would make the shuffle pick outside the deck.
void random_source::queue_draws(std::span<const float> draws)
{
    for (const float draw : draws)
        if (!(draw >= 0.0f && draw < 1.0f))
            throw std::out_of_range("random_source: a queued draw lies outside [0, 1)");
    queued_ = draws;
    queued_next_ = 0;
}

} // namespace velanor
