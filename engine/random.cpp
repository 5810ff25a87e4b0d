#include "engine/random.h"

#include <chrono>
#include <stdexcept>

namespace velanor {

void random_source::reseed_from_clock()
{
    if (fixed_) {
        engine_.seed(seed_++);
        return;
    }
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    engine_.seed(static_cast<std::uint32_t>(ticks ^ (ticks >> 32)));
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
