// Building on the aces: each pile goes up in one suit from its Ace, every
// rank twice. A refused card is explained by a hint about what the pile
// needs, unless the refusal came from the automatic move.

#include "engine/failure.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>

namespace velanor {

namespace {

const char* suit_word(int suit)
{
    switch (suit) {
    case 0: return "Hearts";
    case 1: return "Spades";
    case 2: return "Diamonds";
    default: return "Clubs";
    }
}

// The rank word of ranks 1..12: "2" to "10", then the court cards.
void write_rank_word(int rank, std::array<char, 8>& word)
{
    if (rank == 10)
        std::snprintf(word.data(), word.size(), "Jack");
    else if (rank == 11)
        std::snprintf(word.data(), word.size(), "Queen");
    else if (rank == king)
        std::snprintf(word.data(), word.size(), "King");
    else
        std::snprintf(word.data(), word.size(), "%d", rank + 1);
}

// A hint is short; it is written into a fixed buffer so that a refused move
// allocates nothing.
using hint_text = std::array<char, 96>;

// What the pile asks for, from its state alone.
std::string_view write_hint(ace_pile_state pile, hint_text& text)
{
    const auto [top_rank, second_rank, pile_suit] = pile;
    const char* s = suit_word(pile_suit);
    std::array<char, 8> word{};
    int length = 0;
    if (top_rank == empty_slot) {
        length = std::snprintf(text.data(), text.size(), "Place a Ace at the bottom of the pile first");
    } else if (top_rank == 0) {
        length =
            std::snprintf(text.data(), text.size(), "Only a 2 of %s can be placed on the Ace of %s", s, s);
    } else if (top_rank == king && second_rank == king) {
        // Nothing goes above both Kings.
        length = std::snprintf(text.data(), text.size(), "The %s pile is complete", s);
    } else if (top_rank == second_rank) {
        write_rank_word(top_rank + 1, word);
        length = std::snprintf(text.data(), text.size(), "Place a %s of %s on top", word.data(), s);
    } else {
        write_rank_word(top_rank, word);
        length = std::snprintf(text.data(), text.size(), "Place the other %s of %s on top", word.data(), s);
    }
    // The length printf reports, cut to what the buffer holds; no second count.
    return {text.data(), static_cast<std::size_t>(std::clamp(length, 0, static_cast<int>(text.size()) - 1))};
}

// Whether a pile in this state takes the card.
bool pile_takes(ace_pile_state pile, offered_card card)
{
    if (pile.top_rank == empty_slot)
        return card.rank == 0; // any Ace, whatever its suit
    if (card.suit != pile.suit)
        return false;
    if (pile.top_rank == 0)
        return card.rank == 1;
    if (pile.top_rank == pile.second_rank)
        return card.rank == pile.top_rank + 1; // pair complete: the next rank up
    if (pile.top_rank > pile.second_rank)
        return card.rank == pile.top_rank; // the other copy of the top rank
    return false;
}

} // namespace

// Offers a card to ace pile `target`; an accepted card is played from its
// source at once.
bool game::to_ace(i16 target, ace_pile_state pile, offered_card card, bool animate)
{
    bool result = false;
    bool accepted = false;
    resumable(
        *this, "to_ace", [&] { accepted = pile_takes(pile, card); },
        [&] {
            if (!accepted)
                return;
            if (!is_column(source_pile))
                tablet_to_ace(target, animate);
            else
                layout_to_ace(target, animate);
            result = true;
        },
        [&] {
            if (accepted || auto_ace_move || !read_bool(store, keys::show_message))
                return;
            hint_text text;
            window.message_box(write_hint(pile, text), "Velanor", message_buttons::ok);
        });
    return result;
}

} // namespace velanor
