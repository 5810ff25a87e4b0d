/*
 * Matches the game's ticks to a fixed set of glide slots, keyed by sprite number. note_tick()
 * extends or restarts a sprite's glide, and drawn_at() and over() hold a glide valid only while
 * its last tick equals the sprite's place.
 */
#include "table_events/flight_glides.h"

namespace velanor {

flight_glides::gliding* flight_glides::find(int sprite)
{
    for (gliding& g : gliding_)
        if (g.sprite == sprite)
            return &g;
    return nullptr;
}

const flight_glides::gliding* flight_glides::find(int sprite) const
{
    for (const gliding& g : gliding_)
        if (g.sprite == sprite)
            return &g;
    return nullptr;
}

void flight_glides::note_tick(int sprite, glide_point before, glide_point drawn, glide_point after, int steps,
                              float tick_ms, float now_ms)
{
    gliding* g = find(sprite);
    // Only a tick that begins where the glide's last one ended continues it. Otherwise the
    // sprite's own slot is restarted from `drawn`, so the card does not jump and no sprite takes
    // two slots.
    if (g && g->path.expects_more_ticks() && g->path.last_tick() == before) {
        g->path.add_tick(after);
        return;
    }
    if (!g)
        g = find(-1);
    if (!g)
        g = &gliding_[0]; // more flights than a game ever runs at once: the oldest slot gives way
    g->sprite = sprite;
    g->path.start(drawn, after, steps, tick_ms, now_ms);
    g->drawn = drawn;
}

bool flight_glides::drawn_at(int sprite, glide_point place, glide_point& at) const
{
    const gliding* g = find(sprite);
    if (!g || g->path.last_tick() != place)
        return false;
    at = g->drawn;
    return true;
}

bool flight_glides::empty() const
{
    for (const gliding& g : gliding_)
        if (g.sprite != -1)
            return false;
    return true;
}

bool flight_glides::over(const gliding& g, glide_point place, float now_ms)
{
    return g.sprite == -1 || g.path.finished(now_ms) || g.path.last_tick() != place;
}

} // namespace velanor
