#include "display/column_fan.h"

#include <algorithm>

namespace velanor {

float column_fan::foot(float card_height) const
{
    return top[static_cast<std::size_t>(std::max(count - 1, 0))] + card_height;
}

namespace {

// The gaps under the top card: one a row, each as wide as the card it shows.
struct gap_counts {
    int face_down = 0;
    int face_up = 0;
};

gap_counts count_gaps(const column_cards& cards)
{
    gap_counts n;
    for (int r = 0; r + 1 < cards.count; ++r)
        ++(cards.face_down[static_cast<std::size_t>(r)] ? n.face_down : n.face_up);
    return n;
}

// Takes up to `excess` pixels off `count` gaps of `gap` pixels, none
// narrower than `narrowest`; returns what is left to take.
float close_gaps(float& gap, int count, float narrowest, float excess)
{
    if (count == 0 || excess <= 0)
        return excess;
    const float taken = std::min(excess, (gap - narrowest) * static_cast<float>(count));
    gap -= taken / static_cast<float>(count);
    return excess - taken;
}

column_fan designed_fan(int count, float scale_y)
{
    column_fan fan;
    fan.count = count;
    fan.top[0] = column_row_top(0, scale_y); // where the outline of an empty column stands
    for (int r = 0; r < count; ++r)
        fan.top[static_cast<std::size_t>(r)] = column_row_top(r, scale_y);
    return fan;
}

} // namespace

column_fan fan_column(const column_cards& cards, float scale_y, float card_height, float table_bottom)
{
    const int count = std::clamp(cards.count, 0, most_column_rows);
    const column_fan designed = designed_fan(count, scale_y);
    if (count == 0 || designed.foot(card_height) <= table_bottom)
        return designed;

    const gap_counts n = count_gaps(cards);
    const float first = designed.top[0];
    const float room = std::max(0.0f, table_bottom - card_height - first);
    float face_down_gap = designed_row_gap * scale_y;
    float face_up_gap = designed_row_gap * scale_y;
    float excess = static_cast<float>(n.face_down + n.face_up) * face_down_gap - room;
    excess = close_gaps(face_down_gap, n.face_down, closed_face_down_gap * scale_y, excess);
    excess = close_gaps(face_up_gap, n.face_up, closed_face_up_gap * scale_y, excess);
    if (excess > 0) {
        // Too long to show every strip: all rows share the room alike.
        const float total =
            static_cast<float>(n.face_down) * face_down_gap + static_cast<float>(n.face_up) * face_up_gap;
        const float share = total > 0 ? room / total : 0;
        face_down_gap *= share;
        face_up_gap *= share;
    }

    column_fan fan;
    fan.count = count;
    fan.closed_up = true;
    int below_down = 0;
    int below_up = 0;
    for (int r = 0; r < count; ++r) {
        fan.top[static_cast<std::size_t>(r)] = first + static_cast<float>(below_down) * face_down_gap +
            static_cast<float>(below_up) * face_up_gap;
        ++(cards.face_down[static_cast<std::size_t>(r)] ? below_down : below_up);
    }
    return fan;
}

} // namespace velanor
