// Every drop comes here: the dragged card's pile is in source_pile, the pile
// it was dropped on is the target. A card dropped back on its own pile goes
// by itself to the ace pile that can take it.

#include "engine/failure.h"

namespace velanor {

// The tablet's current card, and the top card of a column.
offered_card game::tablet_card() const
{
    const row3& card = tables.tablet[tablet_current()];
    return {card[f_rank], card[f_suit]};
}

offered_card game::column_top_card(i16 column) const
{
    const row4& card = tables.layout[column][top_index(column)];
    return {card[lf_rank], card[lf_suit]};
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
            else if (is_ace_pile(source_pile))
                result = from_ace_to(target);
            else
                result = from_column_to(target);
        });
    return result;
}

// The automatic move: a card goes to the first pile of its suit, an Ace to
// the first empty pile. Only that one pile is tried, and silently.
bool game::automatic_move(offered_card card)
{
    auto_ace_move = true;
    for (i16 p = 0; p < 4; ++p) {
        const bool fits = card.rank == 0 ? ace(p)[a_top_rank] == empty_slot : ace(p)[a_suit] == card.suit;
        if (fits)
            return to_ace(ace_pile_code(p), ace_pile_top(p), card, true);
    }
    return false; // no Ace of its suit is out yet
}

// A card the player dropped on ace pile `target`: not animated, with a hint
// when the pile refuses it.
bool game::offer_to_ace_pile(i16 target, offered_card card)
{
    return to_ace(target, ace_pile_top(ace_pile_index(target)), card, false);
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
                result = automatic_move(tablet_card());
            } else if (is_ace_pile(target)) {
                result = offer_to_ace_pile(target, tablet_card());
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
        const i16 pile = to16(ace_pile_index(source_pile));
        if (is_column(target) && ace(pile)[a_top_rank] > 0)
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
            if (is_ace_pile(target)) {
                result = offer_to_ace_pile(target, column_top_card(source_pile));
            } else if (target == source_pile) {
                result = automatic_move(column_top_card(source_pile));
            } else {
                result = from_column_to_column(target);
            }
        });
    return result;
}

} // namespace velanor
