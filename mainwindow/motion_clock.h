#pragma once
// The clock the table times its motion by: microseconds from any start,
// never going back. The steady clock in the game; a test sets its own and
// moves it on itself, so that it sees each frame of a glide without waiting.

#include <chrono>
#include <cstdint>
#include <functional>

namespace velanor {

using motion_clock = std::function<std::int64_t()>;

inline std::int64_t steady_clock_us()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

// The same clock in milliseconds, for what is timed by the game's seconds
// (the game's clock on the score line, the celebration).
inline std::int64_t steady_clock_ms()
{
    return steady_clock_us() / 1000;
}

} // namespace velanor
