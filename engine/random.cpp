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

} // namespace velanor
