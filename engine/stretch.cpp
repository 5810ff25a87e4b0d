// Laying the whole table out for the window's width, with the cards scaled
// to fit or at their natural size of 71 x 96 pixels.

#include "display/geometry.h"
#include "engine/game.h"

namespace velanor {

namespace {

void set_stretch(sprite_model& sprites, bool stretch)
{
    for (int i = first_face_sprite; i <= last_face_sprite; ++i)
        sprites.image(i).stretch = stretch;
    for (int c = 0; c < column_count; ++c)
        sprites.image(column_drop_zone(c)).stretch = stretch;
    for (int c = 1; c <= 9; ++c)
        for (int r = 0; r < c; ++r)
            sprites.image(back_sprite(c, r)).stretch = stretch;
    // The tablet and the four ace drop targets.
    for (int i = tablet_sprite; i <= ace_drop_target(3); ++i)
        sprites.image(i).stretch = stretch;
}

} // namespace

void game::stretch_cards()
{
    // A window narrower than 800 pixels always scales its cards.
    const bool narrow = static_cast<float>(window.twips_per_pixel_x() * designed_table_width) >
        static_cast<float>(window.window_width_twips());
    const bool scaled = narrow || read_bool(store, keys::scale_cards);
    set_stretch(sprites, scaled);
    scale_y = scaled ? scale_x : 1.0f;

    const float w = card_width(scale_y);
    const float h = card_height(scale_y);
    sprites.move(tablet_sprite, tablet_left(scale_x), top_row_top, w, h);
    outline& tablet_frame = sprites.shape(tablet_outline);
    tablet_frame.left = tablet_left(scale_x);
    tablet_frame.top = top_row_top;
    tablet_frame.width = w;
    tablet_frame.height = h;
    if (tablet_current() >= 0)
        sprites.move(tablet_current_sprite(), face_up_spot_unrounded_left(scale_x), top_row_top, w, h);

    for (i16 p = 0; p < 4; ++p) {
        const i16 mode = ace(p)[a_top_rank] == empty_slot ? 0 : ace(p)[a_second_rank] == empty_slot ? 1 : 2;
        redisplay_aces(p, mode);
    }
    for (i16 c = 0; c < column_count; ++c)
        redisplay_column(c);
}

} // namespace velanor
