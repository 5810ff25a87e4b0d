#pragma once
// The motion the table draws between the places the game gives its sprites.
//
// The game moves a flying card in ticks 30 ms apart and a dragged card not at
// all; the view draws them gliding at the screen's refresh rate. Nothing
// here changes a sprite: these are positions to draw at, worked out from the
// sprites' places and the time. Plain arithmetic, tested without a window.

#include <array>

namespace velanor {

struct glide_point {
    float x = 0;
    float y = 0;
    friend constexpr bool operator==(glide_point, glide_point) = default;
};

// The fraction of the way covered after fraction t of the time, t in 0..1
// (clamped): slow to leave and slow to arrive.
float ease_in_out(float t);
// Quick to leave and slow to arrive, as a card let go settles into place.
float ease_out(float t);

// A card flight as it is drawn. The game moves the card one step a tick, in
// `steps` ticks `tick_ms` apart. Drawn one tick behind the game, so that the
// tick positions it glides between are already known, the card passes
// through all of them on one eased curve lasting the whole flight: a flight
// of three steps reads as one glide, not as three.
class flight_glide {
public:
    static constexpr int max_steps = 64;

    // The flight's first tick, at now_ms, moved the card from `from` to `to`.
    void start(glide_point from, glide_point to, int steps, float tick_ms, float now_ms);
    // The next tick moved the card to `to`.
    void add_tick(glide_point to);

    // Where the card is drawn at now_ms. Should the tick that the curve has
    // reached be late, the card goes on the way it was going.
    glide_point at(float now_ms) const;
    // The whole flight has been drawn, up to its last tick.
    bool finished(float now_ms) const;
    // The place the latest tick gave the card.
    glide_point last_tick() const { return ticks_[static_cast<std::size_t>(known_)]; }
    bool expects_more_ticks() const { return known_ < steps_; }

private:
    glide_point point_along(float step) const;

    std::array<glide_point, max_steps + 1> ticks_{};
    int known_ = 0; // ticks_[0..known_] hold places
    int steps_ = 1;
    float tick_ms_ = 30;
    float start_ms_ = 0;
};

// A straight eased move that takes a card let go back into a pile: at most
// settle_max_ms, less for a short way.
struct settle_glide {
    static constexpr float settle_max_ms = 150;

    glide_point from;
    glide_point to;
    float start_ms = 0;
    float duration_ms = 0;

    static settle_glide between(glide_point from, glide_point to, float now_ms);
    glide_point at(float now_ms) const;
    bool finished(float now_ms) const { return now_ms - start_ms >= duration_ms; }
    // How far from its end the card is drawn, 1 at the start and 0 on arrival.
    float remaining(float now_ms) const;
};

} // namespace velanor
