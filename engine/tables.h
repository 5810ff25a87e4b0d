#pragma once
// The game tables: the pack, the ten columns (the layout), the tablet, the
// four ace piles, the undo list and the animation state. All of them are
// fixed-size tables of 16-bit signed integers, checked on every index.
//
//   layout[c][r][f]  column c = 0..9, row r = 0..21 from the bottom card up;
//                    row 22 is not a card: layout[c][22][0] is the top index
//                    (row of the top card, -1 when the column is empty).
//                    f: 0 rank, 1 suit, 2 face-down flag (1 = face down), 3 sprite
//   tablet[t][f]     rows 0..44 the cards in turning order, f: 0 rank, 1 suit, 2 sprite;
//                    row 45 is the control row: 0 last index, 1 current index,
//                    2 current sprite (5, the placeholder, while none is face up)
//   aces[p][k]       the record of ace pile p = 0..3 (see ace_pile.cpp)
//   undo_list[i][f]  rows 0..299 records (from, to, extra), row 0 the newest;
//                    undo_list[300][0] is the record count
//   anim_state[e]    the animations' shared state, slots anim_* below

#include "engine/checked.h"

#include <cstdint>

namespace velanor {

using i16 = std::int16_t;
using row3 = checked_array<i16, 3>;
using row4 = checked_array<i16, 4>;
using column_rows = checked_array<row4, 23>;
using layout_table = checked_array<column_rows, 10>;
using tablet_table = checked_array<row3, 46>;
using ace_record = checked_array<i16, 30>;

// Fields of a card in the deck and the tablet.
inline constexpr int f_rank = 0;
inline constexpr int f_suit = 1;
inline constexpr int f_sprite = 2;
// Fields of a card in the layout.
inline constexpr int lf_rank = 0;
inline constexpr int lf_suit = 1;
inline constexpr int lf_face_down = 2;
inline constexpr int lf_sprite = 3;
inline constexpr int top_row = 22;

// The tablet control row and its fields.
inline constexpr int tablet_control = 45;
inline constexpr int t_last = 0;
inline constexpr int t_current = 1;
inline constexpr int t_current_sprite = 2;

// Slots of an ace pile record.
inline constexpr int a_top_rank = 0;
inline constexpr int a_suit = 1;
inline constexpr int a_top_sprite = 2;
inline constexpr int a_second_rank = 3;
inline constexpr int a_second_suit = 4;
inline constexpr int a_second_sprite = 5;
inline constexpr int a_third_sprite = 6;
inline constexpr int a_highest_slot = 29;

// The undo list: record fields and the row that holds the count.
inline constexpr int u_from = 0;
inline constexpr int u_to = 1;
inline constexpr int u_extra = 2;
inline constexpr int undo_count_row = 300;

// Pile codes: 0..9 the columns, 12..15 the ace piles, 16 the tablet, 99 no
// pile; 10 and 11 never occur.
inline constexpr i16 column_count = 10;
inline constexpr i16 pile_first_ace = 12;
inline constexpr i16 pile_tablet = 16;
inline constexpr i16 pile_none = 99;

inline constexpr bool is_column(int code)
{
    return code < column_count;
}
// Every code from 12 up is taken for an ace pile: where a move may meet the
// tablet's code it asks for the tablet first, and elsewhere 16 fails the ace
// table's range check like any code outside the piles.
inline constexpr bool is_ace_pile(int code)
{
    return code >= pile_first_ace;
}
inline constexpr i16 ace_pile_code(int pile)
{
    return static_cast<i16>(pile_first_ace + pile);
}
// The ace pile index 0..3 of a pile code; the result is range-checked where it is used.
inline constexpr int ace_pile_index(int code)
{
    return code - pile_first_ace;
}
// Undo record tags.
inline constexpr i16 tag_tablet_turn = 25;
inline constexpr i16 tag_face_up_marker = 99;
// The value that marks an empty ace pile, and the rank of a King.
inline constexpr i16 empty_slot = 99;
inline constexpr i16 king = 12;

// The slots of anim_state, shared by the three timers and the game procedures.
inline constexpr int anim_spin_frame = 0; // the spin frame sprite the Ace of Spades shows, or spin_idle
inline constexpr int anim_revealed = 1;   // reveal_offset + the back sprite showing its face, or reveal_idle
inline constexpr int anim_flying = 2;     // the sprite in flight
inline constexpr int anim_covered = 3;    // the sprite the flying card will cover, or lands_on_empty_pile
inline constexpr int anim_unused = 4;
inline constexpr int anim_flight_pile = 5;  // the ace pile index the card flies to
inline constexpr int anim_flight_steps = 6; // the steps still to go, at least 1 while the flight runs
inline constexpr int anim_flight_wins = 7;  // 1 when the card in flight won the game
inline constexpr i16 spin_idle = -1;
inline constexpr i16 reveal_idle = 1;
inline constexpr i16 reveal_offset = 1000; // anim_revealed below it: no card revealed
inline constexpr i16 lands_on_empty_pile = 9999;

// A card offered to a pile, and what an ace pile shows it: the ranks of its
// top two cards and its suit (slots a_top_rank, a_second_rank and a_suit).
struct offered_card {
    i16 rank;
    i16 suit;
};
struct ace_pile_state {
    i16 top_rank;
    i16 second_rank;
    i16 suit;
};

struct game_tables {
    checked_array<row3, 100> deck;
    layout_table layout;
    layout_table layout_start;
    tablet_table tablet;
    tablet_table tablet_start;
    checked_array<ace_record, 4> aces;
    checked_array<row3, 301> undo_list;
    checked_array<i16, 8> anim_state;

    friend bool operator==(const game_tables&, const game_tables&) = default;
};

} // namespace velanor
