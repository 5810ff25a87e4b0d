#include "engine/random.h"

#include <chrono>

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
void random_source::queue(const float* draws, std::size_t count)
{
    if (count > max_queued_draws)
        throw std::length_error("random_source: more draws queued than it holds");
    for (std::size_t i = 0; i < count; ++i)
        if (!(draws[i] >= 0.0f && draws[i] < 1.0f))
            throw std::out_of_range("random_source: a queued draw lies outside [0, 1)");
    for (std::size_t i = 0; i < count; ++i)
        queued_[i] = draws[i];
    queued_count_ = count;
    queued_next_ = 0;
}

} // namespace velanor
