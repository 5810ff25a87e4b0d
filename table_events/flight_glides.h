#pragma once
// The flights the table is drawing, one glide per moving sprite: a flight
// moves the flying card and, on a pile that is not empty, the card it will
// cover. A glide holds only while the sprite stays where the game's latest
// tick put it: a flight cut short by a new move, an undo or a new deal puts
// the sprite elsewhere, and the sprite is then drawn where the game has it.

#include "table_events/glide.h"

#include <array>

namespace velanor {

class flight_glides {
public:
    static constexpr int max_sprites = 4;

    struct gliding {
        int sprite = -1; // -1: a free slot
        flight_glide path;
        glide_point drawn; // where the latest frame draws it
    };

    // A tick moved `sprite` from `before` to `after`, with `steps` steps to
    // go before the tick. A glide under way takes the new place on; else a
    // new glide starts from `drawn`, where the sprite is drawn now.
    void note_tick(int sprite, glide_point before, glide_point drawn, glide_point after, int steps,
                   float tick_ms, float now_ms);

    // Where `sprite`, which the game has at `place`, was drawn at the latest
    // frame; false when it is drawn at its place.
    bool drawn_at(int sprite, glide_point place, glide_point& at) const;

    const std::array<gliding, max_sprites>& all() const { return gliding_; }
    std::array<gliding, max_sprites>& all() { return gliding_; }
    bool empty() const;

    // True once a glide has ended, or no longer holds for a sprite the game
    // has at `place`.
    static bool over(const gliding& g, glide_point place, float now_ms);
    void clear() { gliding_ = {}; }

private:
    gliding* find(int sprite);
    const gliding* find(int sprite) const;

    std::array<gliding, max_sprites> gliding_{};
};

} // namespace velanor
