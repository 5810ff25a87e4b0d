// The record of an ace pile, aces[p][0..29]:
//
//   0  rank of the top card (99: the pile is empty)
//   1  suit of the top card, which is the pile's suit
//   2  sprite of the top card
//   3  rank of the card under the top card (99 while the Ace lies alone)
//   4  suit of that card
//   5  sprite of that card
//   6.. sprites of the deeper cards, the third card from the top first
//   29 the highest slot in use: 2 with one card, 5 with two, 5 + n with n deeper
//
// Only the sprites of the deeper cards are kept: on a pile built from its Ace
// in one suit, each rank twice, the ranks below follow from the top.

#include "engine/game.h"

namespace velanor {

// Lays a card on the pile; the old top card becomes the card under it.
void game::put_on_ace(i16 pile, i16 rank, i16 suit, i16 sprite)
{
    ace_record& slots = ace(pile);
    if (slots[a_top_rank] != empty_slot) {
        if (slots[a_highest_slot] == 2) {
            slots[a_highest_slot] = 5;
        } else {
            slots[a_highest_slot] = add16(slots[a_highest_slot], 1);
            for (int k = slots[a_highest_slot]; k >= 6; --k)
                slots[k] = slots[k - 1];
        }
        slots[a_second_rank] = slots[a_top_rank];
        slots[a_second_suit] = slots[a_suit];
        slots[a_second_sprite] = slots[a_top_sprite];
    } else {
        slots[a_highest_slot] = 2;
    }
    slots[a_top_rank] = rank;
    slots[a_suit] = suit;
    slots[a_top_sprite] = sprite;
}

// Takes the top card off a pile of two or more cards; the caller has read
// the card from slots 0..2 first.
void game::take_from_ace(i16 pile)
{
    ace_record& slots = ace(pile);
    if (slots[a_top_rank] == 1 && slots[a_second_rank] == 0) {
        // Back to the lone Ace.
        slots[a_top_rank] = 0;
        slots[a_top_sprite] = slots[a_second_sprite];
        slots[a_second_rank] = empty_slot;
        slots[a_highest_slot] = 2;
        return;
    }
    slots[a_top_sprite] = slots[a_second_sprite];
    if (slots[a_top_rank] != slots[a_second_rank])
        slots[a_top_rank] = slots[a_second_rank]; // the other copy of the rank below
    else
        slots[a_second_rank] = add16(slots[a_second_rank], -1); // one copy stays on top
    slots[a_highest_slot] = add16(slots[a_highest_slot], -1);
    for (int k = 5; k <= slots[a_highest_slot]; ++k)
        slots[k] = slots[k + 1];
}

} // namespace velanor
