#include "table_events/glide.h"

#include <algorithm>
#include <cmath>

namespace velanor {

namespace {

float clamp01(float t)
{
    return std::clamp(t, 0.0f, 1.0f);
}

glide_point lerp(glide_point a, glide_point b, float f)
{
    return {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f};
}

} // namespace

// Half a smoothstep, half straight: a flight of a tenth of a second is
// drawn in a handful of frames, and a full smoothstep would make its middle
// frames jump half again as far as a straight glide's.
float ease_in_out(float t)
{
    t = clamp01(t);
    return 0.5f * t + 0.5f * t * t * (3 - 2 * t);
}

float ease_out(float t)
{
    const float left = 1 - clamp01(t);
    return 1 - left * left * left;
}

void flight_glide::start(glide_point from, glide_point to, int steps, float tick_ms, float now_ms)
{
    steps_ = std::clamp(steps, 1, max_steps);
    tick_ms_ = tick_ms > 0 ? tick_ms : 1;
    start_ms_ = now_ms;
    ticks_[0] = from;
    ticks_[1] = to;
    known_ = 1;
}

void flight_glide::add_tick(glide_point to)
{
    if (known_ < steps_)
        ++known_;
    ticks_[static_cast<std::size_t>(known_)] = to;
}

// The point `step` steps along the tick places, 0 <= step <= steps_.
glide_point flight_glide::point_along(float step) const
{
    const int whole = std::min(static_cast<int>(step), steps_ - 1);
    if (whole < known_) {
        const auto k = static_cast<std::size_t>(whole);
        return lerp(ticks_[k], ticks_[k + 1], step - static_cast<float>(whole));
    }
    // Beyond the latest tick: carry on along the latest step.
    const auto last = static_cast<std::size_t>(known_);
    return lerp(ticks_[last - 1], ticks_[last], step - static_cast<float>(known_) + 1);
}

glide_point flight_glide::at(float now_ms) const
{
    if (finished(now_ms))
        return last_tick();
    const float t = (now_ms - start_ms_) / (tick_ms_ * static_cast<float>(steps_));
    return point_along(ease_in_out(t) * static_cast<float>(steps_));
}

bool flight_glide::finished(float now_ms) const
{
    return known_ == steps_ && now_ms - start_ms_ >= tick_ms_ * static_cast<float>(steps_);
}

settle_glide settle_glide::between(glide_point from, glide_point to, float now_ms)
{
    // A card's width away takes 100 ms; nothing takes longer than the cap.
    constexpr float ms_per_pixel = 100.0f / 71.0f;
    constexpr float shortest_ms = 60;
    const float distance = std::hypot(to.x - from.x, to.y - from.y);
    const float duration =
        distance < 0.5f ? 0 : std::clamp(distance * ms_per_pixel, shortest_ms, settle_max_ms);
    return {from, to, now_ms, duration};
}

glide_point settle_glide::at(float now_ms) const
{
    return lerp(from, to, 1 - remaining(now_ms));
}

float settle_glide::remaining(float now_ms) const
{
    if (duration_ms <= 0)
        return 0;
    return 1 - ease_out((now_ms - start_ms) / duration_ms);
}

} // namespace velanor
