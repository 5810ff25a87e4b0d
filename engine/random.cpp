#include "engine/random.h"

#include "engine/mix64.h"

#include <chrono>
#include <stdexcept>

namespace velanor {

std::int32_t random_source::draw_deal_number()
{
    std::uint64_t value = 0;
    if (fixed_) {
        value = seed_++;
    } else {
        const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
        // Mixed, so that two games started close together get unrelated numbers.
        value = mix64(static_cast<std::uint64_t>(ticks));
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
