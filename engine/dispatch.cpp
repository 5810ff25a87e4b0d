// Every drop comes here: the dragged card's pile is in source_pile, the pile
// it was dropped on is the target. A card dropped back on its own pile goes
// by itself to the ace pile that can take it.

#include "engine/failure.h"

namespace velanor {

// Puts a card still in flight on its pile at once, where the flight's last
// tick would have put it.
void game::finish_flight_now()
{
    window.set_timer_enabled(timer_id::flight, false);
    redisplay_aces(tables.anim_state[5], tables.anim_state[3] == 9999 ? 1 : 2);
}

// Routes a drop on pile `target` by the pile the card came from.
bool game::column_to_column(i16 target)
{
    bool result = false;
    resumable(
        *this, "column_to_column",
        [&] {
            if (window.timer_enabled(timer_id::flight))
                finish_flight_now();
        },
        [&] {
            if (source_pile == pile_tablet)
                result = from_tablet_to(target);
            else if (source_pile > 11)
                result = from_ace_to(target);
            else
                result = from_column_to(target);
        });
    return result;
}

// The automatic move: a card goes to the first pile of its suit, an Ace to
// the first empty pile. Only that one pile is tried, and silently.
bool game::automatic_move(i16 rank, i16 suit)
{
    auto_ace_move = true;
    for (i16 p = 0; p < 4; ++p) {
        const bool fits = rank == 0 ? ace(p)[a_top_rank] == empty_slot : ace(p)[a_suit] == suit;
        if (fits) {
            const ace_record& slots = ace(p);
            return to_ace(to16(pile_first_ace + p), slots[a_top_rank], slots[a_second_rank], rank, slots[a_suit],
                          suit, true);
        }
    }
    return false; // no Ace of its suit is out yet
}

// A card the player dropped on ace pile `target`: not animated, with a hint
// when the pile refuses it.
bool game::offer_to_ace_pile(i16 target, i16 rank, i16 suit)
{
    const ace_record& slots = ace(target - pile_first_ace);
    return to_ace(target, slots[a_top_rank], slots[a_second_rank], rank, slots[a_suit], suit, false);
}

// The tablet's current card was dropped on `target`.
bool game::from_tablet_to(i16 target)
{
    bool result = false;
    resumable(
        *this, "from_tablet_to",
        [&] {
            auto_ace_move = false;
            result = false;
        },
        [&] {
            if (target == pile_tablet) {
                const row3& card = tables.tablet[tablet_current()];
                result = automatic_move(card[f_rank], card[f_suit]);
            } else if (target > 11) {
                const row3& card = tables.tablet[tablet_current()];
                result = offer_to_ace_pile(target, card[f_rank], card[f_suit]);
            } else {
                result = from_tablet_to_column(target);
            }
        });
    return result;
}

// The top card of an ace pile was dropped on `target`. An Ace never leaves
// its pile, and only a column takes a card back.
bool game::from_ace_to(i16 target)
{
    bool result = false;
    resumable(*this, "from_ace_to", [&] {
        const i16 pile = to16(source_pile - pile_first_ace);
        if (target < 11 && ace(pile)[a_top_rank] > 0)
            result = from_ace_to_column(target);
    });
    return result;
}

// A column's card, or the run that ends with it, was dropped on `target`.
bool game::from_column_to(i16 target)
{
    bool result = false;
    resumable(
        *this, "from_column_to",
        [&] {
            auto_ace_move = false;
            result = false;
        },
        [&] {
            if (target > 11) {
                const row4& card = tables.layout[source_pile][top_index(source_pile)];
                result = offer_to_ace_pile(target, card[lf_rank], card[lf_suit]);
            } else if (target == source_pile) {
                const row4& card = tables.layout[source_pile][top_index(source_pile)];
                result = automatic_move(card[lf_rank], card[lf_suit]);
            } else {
                result = from_column_to_column(target);
            }
        });
    return result;
}

} // namespace velanor
