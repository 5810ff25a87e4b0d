// Laying an accepted card on an ace pile, from the tablet or from the top of
// a column, with a card flight for the automatic move when animation is on.

#include "display/geometry.h"
#include "engine/failure.h"

#include <cmath>

namespace velanor {

// The card flight is a choice of the player's, read at every card played.
bool game::flight_wanted(bool animate) const
{
    return animate && read_bool(store, keys::anamate);
}

// Plays the tablet's current card to ace pile `target`.
void game::tablet_to_ace(i16 target, bool animate)
{
    const std::uint32_t deal = deal_number;
    bool was_empty = false;
    i16 pile = 0;
    auto lay_the_card = [&] {
        const row3& card = tables.tablet[tablet_current()];
        put_on_ace(pile, card[f_rank], card[f_suit], card[f_sprite]);
    };
    // The flight's step count grows with the distance from the face-up spot.
    auto fly_or_draw = [&](i16 covered, i16 mode) {
        if (flight_wanted(animate))
            start_flight(ace(pile)[a_top_sprite], covered, pile, to16(2 * pile + 3));
        else
            redisplay_aces(pile, mode);
        take_from_tablet();
    };
    resumable(
        *this, "tablet_to_ace",
        [&] {
            pile = to16(ace_pile_index(target));
            was_empty = ace(pile)[a_top_rank] == empty_slot;
            if (!was_empty)
                return;
            lay_the_card();
            fly_or_draw(lands_on_empty_pile, 1);
        },
        [&] {
            if (was_empty)
                return;
            lay_the_card();
            fly_or_draw(ace(pile)[a_second_sprite], 2);
        },
        [&] { ace_score(pile, animate); },
        // A game that ended and was dealt anew under this move starts with
        // an empty undo list; the finished move belongs to the old game.
        [&] {
            if (deal_number == deal)
                add_undo(pile_tablet, target, 1);
        });
}

// Plays the top card of column `source_pile` to ace pile `target`.
void game::layout_to_ace(i16 target, bool animate)
{
    const std::uint32_t deal = deal_number;
    const i16 column = source_pile;
    i16 pile = 0;
    i16 top = 0;
    bool was_empty = false;
    resumable(
        *this, "layout_to_ace",
        [&] {
            pile = to16(ace_pile_index(target));
            top = top_index(column);
            was_empty = ace(pile)[a_top_rank] == empty_slot;
            const row4& card = tables.layout[column][top];
            put_on_ace(pile, card[lf_rank], card[lf_suit], card[lf_sprite]);
        },
        [&] { top_index(column) = add16(top, -1); },
        [&] {
            if (flight_wanted(animate)) {
                const i16 flying = ace(pile)[a_top_sprite];
                const i16 covered = was_empty ? lands_on_empty_pile : ace(pile)[a_second_sprite];
                // Both distances are counted in the same horizontal unit.
                const sprite& card = sprites.image(flying);
                const outline& frame = sprites.shape(ace_outline(pile));
                const float unit = 175 * scale_x;
                const float across = std::floor(std::fabs(card.left - frame.left) / unit);
                const float down = std::floor(std::fabs(card.top - frame.top) / unit);
                const float steps = across + down + 3;
                if (!(steps <= 32767)) // no scale yet, or far off the table
                    raise_overflow();
                start_flight(flying, covered, pile, static_cast<i16>(steps));
            } else {
                redisplay_aces(pile, was_empty ? 1 : 2);
            }
            redisplay_column(column);
        },
        [&] { ace_score(pile, animate); },
        [&] {
            if (deal_number == deal)
                add_undo(column, target, 1);
        });
}

} // namespace velanor
