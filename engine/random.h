#pragma once
// The pseudo-random generator of the shuffle and of the spin's random start.

#include <cstdint>
#include <random>

namespace velanor {

class random_source {
public:
    // Uniform in [0, 1): 24 random bits scaled by 2^-24, so 1.0 can never come out.
    float next()
    {
        return static_cast<float>(engine_() >> 8) * (1.0f / 16777216.0f);
    }
    void reseed_from_clock();
    // A fixed seed makes every later reseed repeat the same sequence: for tests.
    void fix_seed(std::uint32_t seed)
    {
        fixed_ = true;
        seed_ = seed;
        engine_.seed(seed);
    }

private:
    std::mt19937 engine_{5489u};
    bool fixed_ = false;
    std::uint32_t seed_ = 0;
};

} // namespace velanor
