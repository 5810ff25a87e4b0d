// Drawing an ace pile: only its top card and the card under it are shown,
// the top card overlapping the left part of the one beneath.

#include "display/geometry.h"
#include "engine/failure.h"

namespace velanor {

void game::redisplay_aces(i16 pile, i16 mode)
{
    report_and_leave(*this, "redisplay_aces", [&] {
        ace_record& slots = ace(pile);
        const float top_left = round_half_even(ace_pile_left(pile, scale_x));
        if (mode == 1) {
            sprites.image(slots[a_top_sprite]).visible = false;
            sprites.image(ace_drop_target(pile)).visible = false;
            display_column(slots[a_top_sprite], {top_left, top_row_top});
            // The Ace of Spades lying alone on a pile starts to spin.
            if (slots[a_top_sprite] == ace_of_spades_sprite)
                start_spin();
        } else if (mode == 2) {
            if (slots[a_second_sprite] == ace_of_spades_sprite) {
                // Once covered, the Ace of Spades is shown by its resting
                // frame, so that a spin still under way stays out of sight.
                slots[a_second_sprite] = last_spin_frame;
                sprites.image(ace_of_spades_sprite).visible = false;
            }
            if (slots[a_third_sprite] != empty_slot)
                sprites.image(slots[a_third_sprite]).visible = false;
            sprites.image(slots[a_top_sprite]).visible = false;
            display_column(slots[a_second_sprite],
                           {round_half_even(ace_under_left(pile, scale_x)), top_row_top});
            display_column(slots[a_top_sprite], {top_left, top_row_top});
            sprites.image(slots[a_top_sprite]).visible = true;
        }
        const table_rect target = ace_drop_target_rect(pile, scale_x, scale_y);
        sprites.move(ace_drop_target(pile), target.left, target.top, target.width, target.height);
        outline& frame = sprites.shape(ace_outline(pile));
        frame.left = ace_pile_left(pile, scale_x);
        frame.top = top_row_top;
        frame.width = card_width(scale_y);
        frame.height = card_height(scale_y);
    });
}

} // namespace velanor
