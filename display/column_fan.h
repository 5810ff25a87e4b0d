#pragma once
// How a column is fanned: where its cards stand. Every card of a column lies
// 20 pixels (times scale_y) below the one beneath it, the first at 120,
// while the column's last card ends above the bottom of the table's area. A column
// that would run past it closes its rows up just enough to fit: first the
// face-down rows, down to a strip that still shows each back, then the
// face-up rows, down to a strip that still shows each card's index; a column
// that does not fit even so shares what room there is among all its rows.
// It opens up again as it shortens.
//
// Everything that places, finds or names a column's cards asks here: the
// drawing, the places keyboard play and the screen reader point at, and
// where held cards hover.

#include "display/geometry.h"

#include <array>
#include <limits>

namespace velanor {

// A column holds at most 22 cards (nine face down under a King-to-Ace run);
// one more row leaves room for a card about to land.
inline constexpr int most_column_rows = 23;

// No bottom: the column is laid out as designed whatever its length.
inline constexpr float no_table_bottom = std::numeric_limits<float>::infinity();

// The rows as designed, and the narrowest strips the rows close up to,
// in the card's design units (a card is 96 tall).
inline constexpr float designed_row_gap = 20;
inline constexpr float closed_face_down_gap = 4;
inline constexpr float closed_face_up_gap = 16;

// What a column holds, from its bottom card up.
struct column_cards {
    std::array<bool, most_column_rows> face_down{};
    int count = 0;
};

struct column_fan {
    std::array<float, most_column_rows> top{}; // rows 0 .. count - 1; row 0 even when empty
    int count = 0;
    bool closed_up = false; // some row stands closer than designed

    // The bottom edge of the column's last card, or of its outline when empty.
    float foot(float card_height) const;
};

// The rows of a column whose cards are `card_height` tall (as drawn) and
// must end at or above `table_bottom`.
column_fan fan_column(const column_cards& cards, float scale_y, float card_height, float table_bottom);

} // namespace velanor
