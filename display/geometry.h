#pragma once
// Table geometry: the table is laid out for a window 800 pixels wide.
// Horizontal positions are multiplied by scale_x, card sizes and the rows of
// the columns by scale_y. "Rounded" always means to the nearest integer with
// a half going to the even neighbour.
//
// The inverse, from a sprite's place back to its pile, is here too, so that
// the places and the thresholds that tell them apart change together.

#include <cmath>

namespace velanor {

inline float round_half_even(float value)
{
    // The default floating-point rounding mode rounds halves to even.
    return std::nearbyint(value);
}

// A place on the table in pixels: left edge, then top edge.
struct table_point {
    float left = 0;
    float top = 0;
};

// The window width the table is designed for, and the horizontal scale of
// a window: its outer width in twips against the designed width in twips.
inline constexpr int designed_table_width = 800;
inline float scale_from_width(int outer_width_pixels, int twips_per_pixel)
{
    return static_cast<float>(outer_width_pixels * twips_per_pixel) /
        static_cast<float>(twips_per_pixel * designed_table_width);
}

// A rectangle on the table in pixels.
struct table_rect {
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
};

inline float card_width(float scale_y)
{
    return 71 * scale_y;
}
inline float card_height(float scale_y)
{
    return 96 * scale_y;
}

// --- the piles' places ----------------------------------------------------------

// The columns stand 79 pixels apart from 4, the ace piles 158 apart from 241.
inline constexpr float first_column_left = 4;
inline constexpr float column_spacing = 79;
inline constexpr float first_ace_pile_left = 241;
inline constexpr float ace_pile_spacing = 158;

inline float column_left(int column, float scale_x)
{
    return round_half_even((column_spacing * static_cast<float>(column) + first_column_left) * scale_x);
}
inline float column_row_top(int row, float scale_y)
{
    return static_cast<float>(120 + 20 * row) * scale_y;
}
// The tablet's current card is dealt to the rounded place and re-placed by
// a resize at the unrounded one.
inline float face_up_spot_unrounded_left(float scale_x)
{
    return 83 * scale_x;
}
inline float face_up_spot_left(float scale_x)
{
    return round_half_even(face_up_spot_unrounded_left(scale_x));
}
inline float tablet_left(float scale_x)
{
    return first_column_left * scale_x;
}
inline float ace_pile_left(int pile, float scale_x)
{
    return (first_ace_pile_left + ace_pile_spacing * static_cast<float>(pile)) * scale_x;
}
// The card under a pile's top card shows 21 pixels of itself on the left;
// the pile's drop target reaches 25 pixels left of the pile.
inline float ace_under_left(int pile, float scale_x)
{
    return (first_ace_pile_left - 21 + ace_pile_spacing * static_cast<float>(pile)) * scale_x;
}
inline float ace_target_left(int pile, float scale_x)
{
    return (first_ace_pile_left - 25 + ace_pile_spacing * static_cast<float>(pile)) * scale_x;
}

inline constexpr float top_row_top = 10;
inline constexpr float ace_target_top = 5;

// The invisible drop targets: a column's zone spans its 79-pixel lane from
// just above its first card down the table, an ace pile's target reaches
// round the pile.
inline table_rect column_drop_zone_rect(int column, float scale_x, float scale_y)
{
    return {column_spacing * static_cast<float>(column) * scale_x, 115 * scale_y, column_spacing * scale_y,
            470 * scale_y};
}
inline table_rect ace_drop_target_rect(int pile, float scale_x, float scale_y)
{
    return {ace_target_left(pile, scale_x), ace_target_top, 120 * scale_y, 106 * scale_y};
}

// --- from a place back to its pile ------------------------------------------------

// Piles stand at fixed places that depend only on scale_x, so a sprite's
// left edge tells its pile: R((left - first) / spacing), halves to even.
inline long nearest_pile(float left, float first_left, float spacing, float scale_x)
{
    return static_cast<long>(round_half_even((left - first_left * scale_x) / (spacing * scale_x)));
}
inline long nearest_ace_pile(float left, float scale_x)
{
    return nearest_pile(left, first_ace_pile_left, ace_pile_spacing, scale_x);
}
// The columns are 79 pixels apart; dividing by 78 still finds every one.
inline long nearest_column(float left, float scale_x)
{
    return nearest_pile(left, first_column_left, 78, scale_x);
}

// A dragged card: in the top row, the tablet's card lies left of 200 and an
// ace pile's card right of it; any other card lies on a column.
inline bool in_top_row(float top)
{
    return top == top_row_top;
}
inline bool on_tablet_side_as_source(float left, float scale_x)
{
    return left < 200 * scale_x;
}
// A drop target: the tablet, its face-up spot and the ace piles' targets all
// stand above 15, the ace piles' right of 150; the columns' drop zones lower.
inline bool in_top_row_as_target(float top)
{
    return top < 15;
}
inline bool on_ace_side_as_target(float left, float scale_x)
{
    return left > 150 * scale_x;
}

// A drop refused by a column is tried once on the neighbour whose edge it was
// let go near: within 20 pixels of the target's left edge, or past 41.
inline constexpr float retry_left_margin = 20;
inline constexpr float retry_right_margin = 41;
inline int retry_column_step(float x_pixels)
{
    if (x_pixels < retry_left_margin)
        return -1;
    if (x_pixels > retry_right_margin)
        return 1;
    return 0;
}

// The Ace of Spades spins only on an ace pile, right of the face-up spot.
inline float spin_threshold_left(float scale_x)
{
    return 83.333f * scale_x;
}

} // namespace velanor
