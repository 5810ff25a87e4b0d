#pragma once
// The sixteen places a player can point at on the table: the top row (the
// tablet, its turned card, the four ace piles) and the ten columns. Keyboard
// play moves among them and the screen reader names them; both speak of a
// place by its index here.

#include "engine/game.h"

#include <array>
#include <string>

namespace velanor {

inline constexpr int place_count = 16;
inline constexpr int place_tablet = 0;
inline constexpr int place_turned_card = 1;
inline constexpr int first_ace_place = 2;
inline constexpr int first_column_place = 6;

constexpr int ace_place(int pile)
{
    return first_ace_place + pile;
}
constexpr int column_place(int column)
{
    return first_column_place + column;
}
constexpr bool is_ace_place(int place)
{
    return place >= first_ace_place && place < first_column_place;
}
constexpr bool is_column_place(int place)
{
    return place >= first_column_place && place < place_count;
}
constexpr bool in_top_row_place(int place)
{
    return place < first_column_place;
}
constexpr int pile_of_ace_place(int place)
{
    return place - first_ace_place;
}
constexpr int column_of_place(int place)
{
    return place - first_column_place;
}

// The pile code a move from or to this place uses: the tablet's code for the
// tablet and its turned card.
i16 pile_code_of_place(int place);

// The place's rectangle on the table in pixels: a column reaches from its
// first card down to its top card, an ace pile includes the card under its top.
table_rect place_rect(const game& g, int place);

// The middle of the place, left to right, in pixels: where Up and Down
// measure from. An ace pile's is that of its top card and the card under
// it, whatever the pile holds, so the way between the rows never changes.
float place_middle(const game& g, int place);

// "Ace", "2" … "10", "Jack", "Queen", "King" of "Hearts", "Spades", "Diamonds", "Clubs".
std::string card_name(int rank, int suit);
// "Tablet", "Turned card", "Ace pile 1" … "Column 10".
std::string place_title(int place);
// What a player sees there, as a sentence a screen reader speaks:
// "Column 3: 2 face down, Queen of Clubs, Jack of Hearts", "Tablet: 40 cards",
// "Turned card: 5 of Diamonds", "Ace pile 2: Spades, 13 cards, up to the
// second 7", "Ace pile 1: empty".
std::string describe_place(const game& g, int place);
// After the tablet was turned: "Turned card: 5 of Diamonds. Tablet: 39 cards".
std::string turn_sentence(const game& g);

using place_names = std::array<std::string, place_count>;
place_names names_of_places(const game& g);
// The new names of the places that changed, in the places' order, joined by
// "; "; nothing when none did.
std::string changed_places(const place_names& before, const place_names& after);

} // namespace velanor
