/*
 * Turns clicks, double-clicks, drops, key presses and resizes into calls on the game. A drop finds
 * its two piles from where the dragged and target sprites lie, stores the source in the game, and
 * then asks for a move to the target. A drop refused by a column may get a second try next door.
 * The lifting queries change nothing and only tell which cards travel with a drag and which ones
 * show beneath it.
 */
#include "table_events/table_events.h"

#include "display/geometry.h"
#include "engine/failure.h"

namespace velanor {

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
        // The tablet, the ace targets and the drop zones take double-clicks
        // too, and do nothing with them; every sprite above the last drop
        // zone is taken for a back.
        if (sprite <= column_drop_zone(column_count - 1))
            return;
        const i16 back = to16(sprite);
        if (g_.card_revealed())
            g_.repeat_reveal(back);
        else
            g_.start_reveal(back);
    });
}

// A place outside the top row is always answered with the nearest column, so a sprite never counts
// as being off the table.
i16 table_events::source_pile_at(float left, float top) const
{
    const float s = g_.scale_x;
    if (in_top_row(top)) {
        if (on_tablet_side_as_source(left, s))
            return pile_tablet;
        return add16(pile_first_ace, to16(nearest_ace_pile(left, s)));
    }
    return to16(nearest_column(left, s));
}

i16 table_events::target_pile_at(float left, float top) const
{
    const float s = g_.scale_x;
    if (in_top_row_as_target(top)) {
        if (on_ace_side_as_target(left, s))
            return add16(pile_first_ace, to16(nearest_ace_pile(left, s)));
        return pile_tablet; // the tablet or its face-up spot
    }
    return to16(nearest_column(left, s));
}

void table_events::drag_drop(int target, int dragged, float x_twips, float)
{
    report_and_leave(g_, "Image1_DragDrop", [&] {
        const sprite& d = g_.sprites.image(dragged);
        // The source must be stored before any move below, because column_to_column is handed only
        // the target.
        g_.source_pile = source_pile_at(d.left, d.top);
        const sprite& t = g_.sprites.image(target);
        const i16 pile = target_pile_at(t.left, t.top);
        // A card from a column or an ace pile dropped here asks for no move at all.
        if (pile == pile_tablet) {
            // Only the tablet's own card goes to the aces from there.
            if (g_.source_pile == pile_tablet)
                g_.column_to_column(pile_tablet);
        } else if (is_ace_pile(pile)) {
            g_.column_to_column(pile);
        } else {
            drop_on_column(pile, x_twips);
        }
    });
}

void table_events::drop_on_column(i16 column, float x_twips)
{
    // A move that succeeded must end here, or the neighbouring column would be asked for a second
    // one.
    if (g_.column_to_column(column))
        return;
    // A refused drop near a card's edge is tried once on the neighbouring column.
    const float px = x_twips / static_cast<float>(g_.window.twips_per_pixel_x());
    const int step = retry_column_step(px);
    // A step of 0 means there is no second try. From column 0 a step of -1 gives -1, which the
    // test for a negative number rejects before is_column is asked.
    const int neighbour = column + step;
    if (step != 0 && neighbour >= 0 && is_column(neighbour))
        g_.column_to_column(to16(neighbour));
}

void table_events::key_down(int key_code)
{
    report_and_leave(g_, "Form_KeyDown", [&] {
        if (key_code != space_bar)
            return;
        // With a last index of 5 or more the space bar turns in any state. With 4 or less it stops
        // once the last card is turned up: last 4 and current 4 do nothing, last 4 and current 3
        // still turn. A click has no such limit.
        if (g_.tablet_last() > 4 || g_.tablet_current() != g_.tablet_last())
            g_.next_tablet_card();
    });
}

void table_events::resize(int outer_width_pixels, bool minimized)
{
    report_and_leave(g_, "Form_Resize", [&] {
        if (minimized)
            return;
        // The new scale is stored first, since stretch_cards is given no width of its own.
        g_.scale_x = scale_from_width(outer_width_pixels, g_.window.twips_per_pixel_x());
        g_.stretch_cards();
    });
}

int table_events::moving_run(int dragged, std::array<int, 23>& sprites) const
{
    int count = 0;
    for (int c = 0; c < column_count; ++c) {
        const int top = g_.top_index(c);
        for (int r = 0; r <= top; ++r) {
            // A face-down match is passed over, so only a face-up card can start a run.
            if (g_.tables.layout[c][r][lf_sprite] != dragged || g_.tables.layout[c][r][lf_face_down] != 0)
                continue;
            // The dragged card is written first and the column's top card last. Dragged from row 3
            // with the top at row 5, it gives three sprites.
            for (int k = r; k <= top; ++k)
                sprites[static_cast<std::size_t>(count++)] = g_.tables.layout[c][k][lf_sprite];
            return count;
        }
    }
    // No column holds the sprite face up, so it travels alone, as a tablet or ace pile card does.
    sprites[0] = dragged;
    return 1;
}

lifted_cards table_events::lifted_with(int dragged) const
{
    lifted_cards cards;
    cards.run_count = moving_run(dragged, cards.run);
    const sprite& lifted = g_.sprites.image(dragged);
    auto show = [&](int shown, const sprite& in_place_of) {
        cards.beneath[static_cast<std::size_t>(cards.beneath_count++)] = {
            shown, {in_place_of.left, in_place_of.top}};
    };
    if (g_.tablet_current() >= 0 && g_.tablet_current_sprite() == dragged) {
        // The first card turned has none before it, so nothing is listed beneath.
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
        // The name a_second_sprite serves here as a slot number, compared with the highest slot in
        // use: a higher one means a third card exists. That card is listed before the second one,
        // so the entries run from the deeper card to the upper.
        if (pile[a_highest_slot] > a_second_sprite)
            show(pile[a_third_sprite], second);
        show(pile[a_second_sprite], lifted);
        return cards;
    }
    return cards;
}

} // namespace velanor
