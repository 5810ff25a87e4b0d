#pragma once
// Table geometry: the table is laid out for a window 800 pixels wide.
// Horizontal positions are multiplied by scale_x, card sizes and the rows of
// the columns by scale_y. "Rounded" always means to the nearest integer with
// a half going to the even neighbour.

#include <cmath>

namespace velanor {

inline float round_half_even(float value)
{
    // The default floating-point rounding mode rounds halves to even.
    return std::nearbyint(value);
}

inline float card_width(float scale_y) { return 71 * scale_y; }
inline float card_height(float scale_y) { return 96 * scale_y; }

inline float column_left(int column, float scale_x) { return round_half_even(static_cast<float>(79 * column + 4) * scale_x); }
inline float column_row_top(int row, float scale_y) { return static_cast<float>(120 + 20 * row) * scale_y; }
inline float face_up_spot_left(float scale_x) { return round_half_even(83 * scale_x); }
inline float ace_pile_left(int pile, float scale_x) { return static_cast<float>(241 + 158 * pile) * scale_x; }
inline float ace_under_left(int pile, float scale_x) { return static_cast<float>(220 + 158 * pile) * scale_x; }
inline float ace_target_left(int pile, float scale_x) { return static_cast<float>(216 + 158 * pile) * scale_x; }

inline constexpr float top_row_top = 10;
inline constexpr float ace_target_top = 5;

} // namespace velanor
