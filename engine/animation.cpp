// The three animations and every change of their shared state, anim_state
// (its slots are named in tables.h):
//
//   the spin    Timer1 now and then turns the spade of the Ace of Spades
//               lying alone on an ace pile, frame by frame;
//   the reveal  a double-clicked card back shows its card's face until
//               Timer2 fires;
//   the flight  Timer3 carries a card played by the automatic move to its
//               ace pile in equal steps.
//
// A failure in a tick passes to the window that runs the timer.

#include "display/geometry.h"
#include "engine/game.h"

#include <cmath>
#include <utility>

namespace velanor {

// The values a new deal starts from: nothing spins, nothing is revealed, no
// flight is to end the game.
void game::reset_animation_state()
{
    tables.anim_state[anim_spin_frame] = spin_idle;
    tables.anim_state[anim_revealed] = reveal_idle;
    tables.anim_state[anim_flight_wins] = 0;
}

// Ends the spin, the card reveal and the card flight, leaving the Ace of
// Spades and a revealed card with their normal pictures.
void game::stop_animations()
{
    if (tables.anim_state[anim_spin_frame] != spin_idle)
        end_spin();
    if (window.timer_enabled(timer_id::reveal))
        end_reveal();
    if (window.timer_enabled(timer_id::flight))
        window.set_timer_enabled(timer_id::flight, false);
}

// --- the spin ----------------------------------------------------------------

void game::start_spin()
{
    tables.anim_state[anim_spin_frame] = first_spin_frame;
    sprites.image(ace_of_spades_sprite).pic = sprites.image(first_spin_frame).pic;
    window.set_timer_interval(timer_id::spin, spin_frame_ms);
}

// The Ace of Spades rests on its last frame, which is its plain picture.
void game::end_spin()
{
    window.set_timer_interval(timer_id::spin, spin_wait_ms);
    sprites.image(ace_of_spades_sprite).pic = sprites.image(last_spin_frame).pic;
    tables.anim_state[anim_spin_frame] = spin_idle;
}

// Timer1: idle, it starts a spin once in 45 ticks, and only on an ace pile;
// spinning, it shows the next frame.
void game::spin_tick()
{
    i16& frame = tables.anim_state[anim_spin_frame];
    if (frame == spin_idle) {
        const auto draw = static_cast<i16>(std::floor(45 * random.next()));
        // Read through the const model: an idle tick leaves it untouched,
        // and the table then knows at once that it has nothing to repaint.
        const sprite& ace_of_spades = std::as_const(sprites).image(ace_of_spades_sprite);
        // On an ace pile, not on the tablet's face-up spot.
        const bool on_ace_pile = ace_of_spades.visible && in_top_row(ace_of_spades.top) &&
            ace_of_spades.left > spin_threshold_left(scale_x);
        if (draw == 1 && on_ace_pile)
            start_spin();
        return;
    }
    frame = add16(frame, 1);
    sprites.image(ace_of_spades_sprite).pic = sprites.image(frame).pic;
    if (frame == last_spin_frame)
        end_spin();
}

// --- the reveal --------------------------------------------------------------

// The face of the card that lies under a back sprite.
picture game::face_under(i16 back) const
{
    const row4& card = tables.layout[back_sprite_column(back)][back_sprite_row(back)];
    return sprites.image(card[lf_sprite]).pic;
}

bool game::card_revealed() const
{
    return tables.anim_state[anim_revealed] >= reveal_offset;
}

void game::start_reveal(i16 back)
{
    const picture face = face_under(back);
    sprites.image(back).pic = face;
    window.set_timer_interval(timer_id::reveal, reveal_ms);
    window.set_timer_enabled(timer_id::reveal, true);
    tables.anim_state[anim_revealed] = to16(back + reveal_offset);
}

// Another card is showing: it turns back first, and the 1.5 seconds count anew.
void game::repeat_reveal(i16 back)
{
    const picture face = face_under(back);
    sprites.image(tables.anim_state[anim_revealed] - reveal_offset).pic =
        sprites.card_back_picture(read_card_back(store));
    sprites.image(back).pic = face;
    window.set_timer_enabled(timer_id::reveal, false);
    window.set_timer_enabled(timer_id::reveal, true);
    tables.anim_state[anim_revealed] = to16(back + reveal_offset);
}

// The revealed card turns back to the card back chosen now.
void game::end_reveal()
{
    sprites.image(tables.anim_state[anim_revealed] - reveal_offset).pic =
        sprites.card_back_picture(read_card_back(store));
    window.set_timer_enabled(timer_id::reveal, false);
    tables.anim_state[anim_revealed] = reveal_idle;
}

// Timer2.
void game::reveal_tick()
{
    end_reveal();
}

// --- the flight --------------------------------------------------------------

// Hands the card to Timer3; the pile is drawn when the card lands.
void game::start_flight(i16 flying, i16 covered, i16 pile, i16 steps)
{
    tables.anim_state[anim_flying] = flying;
    tables.anim_state[anim_covered] = covered;
    tables.anim_state[anim_flight_pile] = pile;
    tables.anim_state[anim_flight_steps] = steps;
    window.set_timer_enabled(timer_id::flight, true);
}

// The card in flight carries the game's last card: the game ends when it lands.
void game::set_flight_wins(bool wins)
{
    tables.anim_state[anim_flight_wins] = wins ? 1 : 0;
}

// How the pile the card flies to is drawn once it is there: a card alone or
// a card on another.
i16 game::landing_mode() const
{
    return tables.anim_state[anim_covered] == lands_on_empty_pile ? 1 : 2;
}

// Puts a card still in flight on its pile at once, where the flight's last
// tick would have put it, without the check for a won game.
void game::finish_flight_now()
{
    window.set_timer_enabled(timer_id::flight, false);
    redisplay_aces(tables.anim_state[anim_flight_pile], landing_mode());
}

// Timer3: the flying card covers 1/n of the way left in each of its n steps,
// so it travels in equal steps and lands exactly on its pile.
void game::flight_tick()
{
    checked_array<i16, 8>& anim = tables.anim_state;
    const i16 pile = anim[anim_flight_pile];
    const i16 flying_sprite = anim[anim_flying];
    const float steps = anim[anim_flight_steps];
    sprites.bring_to_front(flying_sprite);
    sprite& flying = sprites.image(flying_sprite);
    const float target_left = sprites.shape(ace_outline(pile)).left;
    sprites.move(flying_sprite, flying.left + (target_left - flying.left) / steps,
                 flying.top + (top_row_top - flying.top) / steps, flying.width, flying.height);
    if (anim[anim_covered] != lands_on_empty_pile) {
        // The card it lands on slides into the place under the top card.
        sprite& covered = sprites.image(anim[anim_covered]);
        const float under_left = ace_under_left(pile, scale_x);
        sprites.move(anim[anim_covered], covered.left + (under_left - covered.left) / steps, covered.top,
                     covered.width, covered.height);
    }
    anim[anim_flight_steps] = add16(anim[anim_flight_steps], -1);
    if (anim[anim_flight_steps] != 0)
        return;
    window.set_timer_enabled(timer_id::flight, false);
    redisplay_aces(pile, landing_mode());
    if (anim[anim_flight_wins] == 1)
        end_game();
}

} // namespace velanor
