/*
 * Turns mouse, key and resize events into actions on the game g_, each handler running its body
 * through report_and_leave under the event's name. A drop brings no pile numbers: drag_drop
 * derives them from where the two sprites stand, stores the source in g_.source_pile and then
 * calls column_to_column. moving_run and lifted_with leave the game as it is; they tell which
 * sprites travel with a dragged card and what comes into view beneath.
 */
#include "mainwindow/table_events.h"

#include "display/geometry.h"
#include "engine/failure.h"

namespace velanor {

namespace {

constexpr int space_bar = 32;

} // namespace

void table_events::click(int sprite)
{
    report_and_leave(g_, "Image1_Click", [&] {
        if (sprite == tablet_sprite)
            g_.next_tablet_card();
    });
}

void table_events::double_click(int sprite)
{
    report_and_leave(g_, "Image1_DblClick", [&] {
        // Of the sprites that take double-clicks, only the backs lie above 30.
        if (sprite <= 30)
            return;
        // The number holds the position: 137 gives column 3 and row 7.
        const int column = (sprite - 100) / 10;
        const int row = (sprite - 100) - 10 * column;
        const picture face = g_.sprites.image(g_.tables.layout[column][row][lf_sprite]).pic;
        // Holds the shown back's number plus 1000, 1137 for sprite 137; below 1000 no card is
        // being shown.
        i16& revealed = g_.tables.anim_state[1];
        if (revealed < 1000) {
            g_.sprites.image(sprite).pic = face;
            g_.window.set_timer_interval(timer_id::reveal, 1500);
            g_.window.set_timer_enabled(timer_id::reveal, true);
        } else {
            // Another card is showing: turn it back first, and count the 1.5 seconds anew.
            g_.sprites.image(revealed - 1000).pic = g_.sprites.card_back_picture(read_card_back(g_.store));
            g_.sprites.image(sprite).pic = face;
            g_.window.set_timer_enabled(timer_id::reveal, false);
            g_.window.set_timer_enabled(timer_id::reveal, true);
        }
        revealed = to16(sprite + 1000);
    });
}

// Piles stand at fixed places that depend only on scale_x, so a sprite's
// left edge tells its pile: R((left - first) / spacing), halves to even.
i16 table_events::nearest_pile(float left, float first_left, float spacing) const
{
    const float s = g_.scale_x;
    return to16(static_cast<long>(round_half_even((left - first_left * s) / (spacing * s))));
}

// At scale 1, a left edge of 399 in the top row gives (399 - 241) / 158 = 1, the second ace pile.
// Column 9 stands at 4 + 9 * 79 = 715, and 711 / 78 = 9.1 still rounds to 9.
i16 table_events::source_pile_at(float left, float top) const
{
    if (top == top_row_top) {
        if (left < 200 * g_.scale_x)
            return pile_tablet;
        return add16(pile_first_ace, nearest_pile(left, 241, 158));
    }
    // The columns are 79 pixels apart; dividing by 78 still finds every one.
    return nearest_pile(left, 4, 78);
}

i16 table_events::target_pile_at(float left, float top) const
{
    if (top < 15) {
        const float threshold = 150 * g_.scale_x;
        if (left > threshold)
            return add16(pile_first_ace, nearest_pile(left, 241, 158));
        return pile_tablet; // the tablet or its face-up spot
    }
    return nearest_pile(left, 4, 78);
}

void table_events::drag_drop(int target, int dragged, float x_twips, float)
{
    report_and_leave(g_, "Image1_DragDrop", [&] {
        const sprite& d = g_.sprites.image(dragged);
        // Read from the dragged sprite's own position, so that sprite must still stand where it
        // was lifted from. It is stored before any move, since column_to_column is passed only the
        // target.
        g_.source_pile = source_pile_at(d.left, d.top);
        const sprite& t = g_.sprites.image(target);
        const i16 pile = target_pile_at(t.left, t.top);
        if (pile == pile_tablet) {
            // Only the tablet's own card goes to the aces from there.
            if (g_.source_pile == pile_tablet)
                g_.column_to_column(pile_tablet);
        } else if (pile >= pile_first_ace) {
            g_.column_to_column(pile);
        } else {
            drop_on_column(pile, x_twips);
        }
    });
}

void table_events::drop_on_column(i16 column, float x_twips)
{
    if (g_.column_to_column(column))
        return;
    // A refused drop near a card's edge is tried once on the neighbouring column.
    const float px = x_twips / static_cast<float>(g_.window.twips_per_pixel_x());
    // At 15 twips per pixel, x 225 is pixel 15 and tries the column to the left; 660 is pixel 44
    // and tries the right. From 20 to 41, or with no neighbour on that side, the refusal stands.
    if (px < 20 && column > 0)
        g_.column_to_column(to16(column - 1));
    else if (px > 41 && column < 9)
        g_.column_to_column(to16(column + 1));
}

void table_events::key_down(int key_code)
{
    report_and_leave(g_, "Form_KeyDown", [&] {
        if (key_code != space_bar)
            return;
        // With tablet_last() at 4 or less, the key draws only while the current card is not the
        // last: current 3 of last 3 does nothing, 2 of 3 draws.
        if (g_.tablet_last() > 4 || g_.tablet_current() != g_.tablet_last())
            g_.next_tablet_card();
    });
}

void table_events::resize(int outer_width_pixels, bool minimized)
{
    report_and_leave(g_, "Form_Resize", [&] {
        if (minimized)
            return;
        const int twips = g_.window.twips_per_pixel_x();
        // The twips cancel out: 1200 pixels give a scale of 1.5.
        g_.scale_x = static_cast<float>(outer_width_pixels * twips) / static_cast<float>(twips * 800);
        g_.stretch_cards();
    });
}

int table_events::moving_run(int dragged, std::array<int, 23>& sprites) const
{
    int count = 0;
    for (int c = 0; c < 10; ++c) {
        const int top = g_.tables.layout[c][top_row][0];
        for (int r = 0; r <= top; ++r) {
            if (g_.tables.layout[c][r][lf_sprite] != dragged || g_.tables.layout[c][r][lf_face_down] != 0)
                continue;
            // From the dragged card to the top of its column: found at row 4 with top 6, rows 4, 5
            // and 6 go along, 3 sprites.
            for (int k = r; k <= top; ++k)
                sprites[static_cast<std::size_t>(count++)] = g_.tables.layout[c][k][lf_sprite];
            return count;
        }
    }
    sprites[0] = dragged;
    return 1;
}

lifted_cards table_events::lifted_with(int dragged) const
{
    lifted_cards cards;
    cards.run_count = moving_run(dragged, cards.run);
    const sprite& lifted = g_.sprites.image(dragged);
    auto show = [&](int shown, const sprite& in_place_of) {
        cards.beneath[static_cast<std::size_t>(cards.beneath_count++)] = {shown, {in_place_of.left, in_place_of.top}};
    };
    // The index is tested before the sprite is asked for; at index 0 no card lies beneath.
    if (g_.tablet_current() >= 0 && g_.tablet_current_sprite() == dragged) {
        if (g_.tablet_current() > 0)
            show(g_.tables.tablet[g_.tablet_current() - 1][f_sprite], lifted);
        return cards;
    }
    for (int p = 0; p < 4; ++p) {
        const ace_record& pile = g_.ace(p);
        if (pile[a_top_rank] == empty_slot || pile[a_top_sprite] != dragged)
            continue;
        if (pile[a_second_rank] == empty_slot)
            return cards; // the lone Ace: the pile is left empty
        const sprite& second = g_.sprites.image(pile[a_second_sprite]);
        // The third card appears at the second's position, the second at the lifted card's. The
        // third goes in first, so the list runs from bottom to top.
        if (pile[a_highest_slot] > a_second_sprite)
            show(pile[a_third_sprite], second);
        show(pile[a_second_sprite], lifted);
        return cards;
    }
    return cards;
}

} // namespace velanor
