// Drawing the columns and the card backs on the sprite model.

#include "display/geometry.h"
#include "engine/failure.h"

namespace velanor {

// Brings the sprites into line with the layout table, which a move must have changed before its
// column is drawn again. Redrawing a column first settles its top card, then takes the height of
// each row from the fan and shows either the back or the face sprite there. Changing the card back
// swaps pictures only and moves nothing.
void game::display_column(i16 sprite, table_point at)
{
    report_and_leave(*this, "display_column", [&] {
        sprites.move(sprite, at.left, at.top, card_width(scale_y), card_height(scale_y));
        sprites.image(sprite).visible = true;
        sprites.bring_to_front(sprite);
    });
}

// Lays the column out from the layout. A face-down top card is turned up
// here, scored and marked for undo: the moves never touch the flag.
void game::redisplay_column(i16 column)
{
    report_and_leave(*this, "redisplay_column", [&] {
        const i16 top = top_index(column);
        // The test for -1 comes first, since row -1 of an empty column would fail the table's
        // range check.
        if (top != -1 && tables.layout[column][top][lf_face_down] == 1) {
            tables.layout[column][top][lf_face_down] = 0;
            sprites.image(back_sprite(column, top)).visible = false;
            add_score(1);
            // Callers add the move's own record after this, so the marker ends up directly under
            // it, where undo looks for it.
            add_undo(tag_face_up_marker, tag_face_up_marker, tag_face_up_marker);
        }
        const float x = column_left(column, scale_x);
        const float w = round_half_even(card_width(scale_y));
        const float h = round_half_even(card_height(scale_y));
        const table_rect zone = column_drop_zone_rect(column, scale_x, scale_y);
        sprites.move(column_drop_zone(column), zone.left, zone.top, zone.width, zone.height);
        outline& frame = sprites.shape(column_outline(column));
        frame.left = x;
        frame.top = column_row_top(0, scale_y);
        frame.width = w;
        frame.height = h;
        const column_fan fan = fan_of(column);
        // Going from the bottom card up, each card brought to the front covers the one before it.
        // An empty column (top -1) draws no card.
        for (int r = 0; r <= top; ++r) {
            const row4& card = tables.layout[column][r];
            const float y = fan.top[static_cast<std::size_t>(r)];
            if (card[lf_face_down] != 0) {
                const int back = back_sprite(column, r);
                sprites.move(back, x, y, w, h);
                sprites.image(back).visible = true;
                sprites.bring_to_front(back);
                sprites.image(card[lf_sprite]).visible = false;
            } else {
                sprites.move(card[lf_sprite], x, y, w, h);
                sprites.image(card[lf_sprite]).visible = true;
                sprites.bring_to_front(card[lf_sprite]);
            }
        }
    });
}

// Counts `landing` extra face-up cards on top of the column's own, giving the spots they would
// take without touching the layout.
column_fan game::fan_of(i16 column, int landing) const
{
    column_cards cards;
    const i16 top = top_index(column);
    for (int r = 0; r <= top && cards.count < most_column_rows; ++r)
        cards.face_down[static_cast<std::size_t>(cards.count++)] =
            tables.layout[column][r][lf_face_down] != 0;
    for (int k = 0; k < landing && cards.count < most_column_rows; ++k)
        cards.face_down[static_cast<std::size_t>(cards.count++)] = false;
    return fan_column(cards, scale_y, round_half_even(card_height(scale_y)), window.table_area_bottom());
}

void game::change_back(i16 back)
{
    report_and_leave(*this, "change_back", [&] {
        const picture chosen = sprites.card_back_picture(back);
        sprites.image(tablet_sprite).pic = chosen;
        // Column c has backs for rows 0 to c - 1, so column 0 has none and there are 1 + 2 + ... +
        // 9 = 45. Hidden ones change too, as show_tablet_back copies its picture from one of them.
        for (int c = 1; c <= 9; ++c)
            for (int r = 0; r < c; ++r)
                sprites.image(back_sprite(c, r)).pic = chosen;
    });
}

} // namespace velanor
