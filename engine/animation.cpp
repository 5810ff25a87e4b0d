// The three timers' ticks, sharing anim_state with the game procedures:
//
//   0  spin: the frame sprite (625..634) the Ace of Spades shows, -1 idle
//   1  reveal: 1000 + the back sprite showing its card's face; below 1000 idle
//   2  flight: the sprite in flight
//   3  flight: the sprite of the card it will cover, 9999 for an empty pile
//   4  unused
//   5  flight: the target ace pile
//   6  flight: the steps still to go, at least 1 while Timer3 runs
//   7  1 when the card in flight won the game, so that the game ends when it lands
//
// A failure in a tick passes to the window that runs the timer.

#include "display/geometry.h"
#include "engine/game.h"

#include <cmath>

namespace velanor {

// Timer1: now and then the Ace of Spades on an ace pile turns its spade once.
void game::spin_tick()
{
    checked_array<i16, 8>& anim = tables.anim_state;
    if (anim[0] == -1) {
        anim[0] = static_cast<i16>(std::floor(45 * random.next()));
        const sprite& ace_of_spades = sprites.image(ace_of_spades_sprite);
        // On an ace pile, not on the tablet's face-up spot.
        const bool on_ace_pile = ace_of_spades.visible && ace_of_spades.top == top_row_top
            && ace_of_spades.left > 83.333f * scale_x;
        if (anim[0] == 1 && on_ace_pile) {
            anim[0] = first_spin_frame;
            sprites.image(ace_of_spades_sprite).pic = sprites.image(first_spin_frame).pic;
            window.set_timer_interval(timer_id::spin, 30);
        } else {
            anim[0] = -1;
        }
        return;
    }
    anim[0] = add16(anim[0], 1);
    sprites.image(ace_of_spades_sprite).pic = sprites.image(anim[0]).pic;
    if (anim[0] == last_spin_frame) {
        anim[0] = -1;
        window.set_timer_interval(timer_id::spin, 1000);
    }
}

// Timer2: the revealed card turns back to the card back chosen now.
void game::reveal_tick()
{
    sprites.image(tables.anim_state[1] - 1000).pic = sprites.card_back_picture(read_card_back(store));
    window.set_timer_enabled(timer_id::reveal, false);
    tables.anim_state[1] = 1;
}

// Timer3: the flying card covers 1/n of the way left in each of its n steps,
// so it travels in equal steps and lands exactly on its pile.
void game::flight_tick()
{
    checked_array<i16, 8>& anim = tables.anim_state;
    const i16 pile = anim[5];
    const float steps = anim[6];
    sprites.bring_to_front(anim[2]);
    sprite& flying = sprites.image(anim[2]);
    const float target_left = sprites.shape(ace_outline(pile)).left;
    sprites.move(anim[2], flying.left + (target_left - flying.left) / steps,
                 flying.top + (top_row_top - flying.top) / steps, flying.width, flying.height);
    if (anim[3] != 9999) {
        // The card it lands on slides into the place under the top card.
        sprite& covered = sprites.image(anim[3]);
        const float under_left = ace_under_left(pile, scale_x);
        sprites.move(anim[3], covered.left + (under_left - covered.left) / steps, covered.top, covered.width,
                     covered.height);
    }
    anim[6] = add16(anim[6], -1);
    if (anim[6] != 0)
        return;
    window.set_timer_enabled(timer_id::flight, false);
    redisplay_aces(pile, anim[3] == 9999 ? 1 : 2);
    if (anim[7] == 1)
        end_game();
}

} // namespace velanor
