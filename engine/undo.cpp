// Undo: the newest record is taken off the stack and its move reversed
// exactly, points included. A card that a move turned face up left a marker
// directly under the move's record; undoing the move consumes the marker and
// turns the card face down again.

#include "engine/failure.h"

namespace velanor {

// Removes record 0; the others move up one row.
void game::remove_newest_record()
{
    undo_count() = add16(undo_count(), -1);
    tables.undo_list.move_block(1, undo_count() + 1, -1); // rows 1..count + 1 become 0..count
}

// Takes back the newest recorded move.
void game::do_undo()
{
    report_and_leave(*this, "do_undo", [&] {
        // The menu command is hidden on an empty stack; the rows left there
        // are stale and must never be undone.
        if (undo_count() < 1)
            return;
        if (window.timer_enabled(timer_id::flight)) {
            finish_flight_now();
            // The move in flight is about to be undone: it no longer ends the game.
            set_flight_wins(false);
        }
        const row3& record = tables.undo_list[0];
        remember_undone(record);
        const i16 from = record[u_from];
        const i16 to = record[u_to];
        if (from == tag_tablet_turn)
            undo_next_tablet_card();
        else if (from == pile_tablet)
            is_ace_pile(to) ? undo_from_tablet_to_ace() : undo_from_tablet_to_column();
        else if (is_ace_pile(from))
            undo_from_ace_to_column();
        else
            is_ace_pile(to) ? undo_from_column_to_ace() : undo_from_column_to_column();
        remove_newest_record();
        if (undo_count() < 1)
            window.set_undo_visible(false);
        table_changed();
    });
}

// Turns the tablet back to the position before the turn (record (25, 25, index)).
void game::undo_next_tablet_card()
{
    report_and_leave(*this, "undo_next_tablet_card", [&] {
        tablet_current() = tables.undo_list[0][u_extra];
        sprites.image(tablet_current_sprite()).visible = false;
        if (tablet_current() != -1) {
            const i16 shown = tables.tablet[tablet_current()][f_sprite];
            show_on_face_up_spot(shown);
            tablet_current_sprite() = shown;
        } else {
            tablet_current_sprite() = placeholder_sprite;
        }
        if (tablet_current() != tablet_last())
            show_tablet_back();
        else
            show_tablet_without_picture();
        sprites.image(tablet_sprite).visible = true;
    });
}

// Opens the tablet row at the card that was played from it: the card now
// current is hidden and the cards from it upwards move up one row.
void game::reopen_tablet_row()
{
    if (tablet_current() != -1)
        sprites.image(tables.tablet[tablet_current()][f_sprite]).visible = false;
    tablet_last() = add16(tablet_last(), 1);
    tablet_current() = add16(tablet_current(), 1);
    for (int k = tablet_last(); k >= tablet_current() + 1; --k)
        tables.tablet[k] = tables.tablet[k - 1];
}

// A tablet that has grown past five cards is turned again from its sprite.
void game::restore_tablet_look()
{
    if (tablet_last() <= 4)
        return;
    sprites.image(tablet_sprite).visible = true;
    if (tablet_current() == tablet_last())
        show_tablet_without_picture();
    else
        show_tablet_back();
}

// Record (16, c, 1): the card goes back from column c to the face-up spot.
void game::undo_from_tablet_to_column()
{
    report_and_leave(*this, "undo_from_tablet_to_column", [&] {
        const i16 column = tables.undo_list[0][u_to];
        reopen_tablet_row();
        const i16 top = top_index(column);
        const row4& card = tables.layout[column][top];
        row3& row = tables.tablet[tablet_current()];
        row[f_rank] = card[lf_rank];
        row[f_suit] = card[lf_suit];
        row[f_sprite] = card[lf_sprite];
        sprites.image(row[f_sprite]).visible = false;
        top_index(column) = add16(top, -1);
        redisplay_column(column);
        show_on_face_up_spot(row[f_sprite]);
        tablet_current_sprite() = row[f_sprite];
        add_score(-1);
        restore_tablet_look();
    });
}

// An Ace taken back leaves its pile empty, marked as a new deal marks it.
void game::empty_ace_pile(i16 pile)
{
    ace(pile)[a_top_rank] = empty_slot;
    ace(pile)[a_suit] = empty_slot;
    // A stale deeper sprite would make the next pile laid here hide a card
    // that lies elsewhere.
    ace(pile)[a_third_sprite] = empty_slot;
}

// Record (16, 12 + p, 1): the card goes back from ace pile p to the face-up spot.
void game::undo_from_tablet_to_ace()
{
    report_and_leave(*this, "undo_from_tablet_to_ace", [&] {
        const i16 pile = to16(ace_pile_index(tables.undo_list[0][u_to]));
        reopen_tablet_row();
        ace_record& slots = ace(pile);
        const i16 pile_sprite = slots[a_top_sprite];
        const i16 card_sprite = face_sprite_of(pile_sprite);
        row3& row = tables.tablet[tablet_current()];
        row[f_rank] = slots[a_top_rank];
        row[f_suit] = slots[a_suit];
        row[f_sprite] = card_sprite;
        if (slots[a_top_rank] == 0) {
            sprites.image(pile_sprite).visible = false;
            empty_ace_pile(pile);
            show_on_face_up_spot(card_sprite);
            add_score(-2);
            tablet_current_sprite() = card_sprite;
            if (empty_ace_piles() == 1)
                add_score(-10); // the bonus for the fourth Ace
        } else if (slots[a_second_rank] == 0) {
            sprites.image(card_sprite).visible = false;
            take_from_ace(pile); // back to the lone Ace
            add_score(-2);
            redisplay_aces(pile, 1);
            show_on_face_up_spot(card_sprite);
            tablet_current_sprite() = card_sprite;
        } else {
            take_from_ace(pile);
            add_score(-2);
            redisplay_aces(pile, 2);
            show_on_face_up_spot(card_sprite);
            tablet_current_sprite() = card_sprite;
        }
        restore_tablet_look();
    });
}

// Record (12 + p, c, 1): the card goes back from column c onto ace pile p.
void game::undo_from_ace_to_column()
{
    report_and_leave(*this, "undo_from_ace_to_column", [&] {
        const i16 pile = to16(ace_pile_index(tables.undo_list[0][u_from]));
        const i16 column = tables.undo_list[0][u_to];
        const i16 top = top_index(column);
        const row4 card = tables.layout[column][top];
        const bool was_empty = ace(pile)[a_top_rank] == empty_slot;
        put_on_ace(pile, card[lf_rank], card[lf_suit], card[lf_sprite]);
        top_index(column) = add16(top, -1);
        redisplay_aces(pile, was_empty ? 1 : 2);
        add_score(1);
    });
}

// Record (c, 12 + p, 1): the card goes back from ace pile p onto column c.
void game::undo_from_column_to_ace()
{
    report_and_leave(*this, "undo_from_column_to_ace", [&] {
        const i16 column = tables.undo_list[0][u_from];
        const i16 pile = to16(ace_pile_index(tables.undo_list[0][u_to]));
        ace_record& slots = ace(pile);
        const i16 row = add16(top_index(column), 1);
        top_index(column) = row;
        row4& place = tables.layout[column][row];
        place[lf_rank] = slots[a_top_rank];
        place[lf_suit] = slots[a_suit];
        place[lf_face_down] = 0;
        place[lf_sprite] = face_sprite_of(slots[a_top_sprite]);
        sprites.image(slots[a_top_sprite]).visible = false;
        if (slots[a_top_rank] == 0) {
            empty_ace_pile(pile);
            if (empty_ace_piles() == 1)
                add_score(-10); // the bonus for the fourth Ace
        } else if (slots[a_top_rank] == 1 && slots[a_second_rank] == 0) {
            sprites.image(slots[a_second_sprite]).visible = false;
            take_from_ace(pile); // back to the lone Ace
            redisplay_aces(pile, 1);
        } else {
            take_from_ace(pile);
            redisplay_aces(pile, 2);
        }
        consume_face_up_marker(column, to16(row - 1));
        add_score(-1);
        redisplay_column(column);
    });
}

// Record (s, t, k - 1): the top k cards of column t go back onto column s.
void game::undo_from_column_to_column()
{
    report_and_leave(*this, "undo_from_column_to_column", [&] {
        const i16 source = tables.undo_list[0][u_from];
        const i16 target = tables.undo_list[0][u_to];
        const i16 count = add16(tables.undo_list[0][u_extra], 1);
        const i16 source_top = top_index(source);
        const i16 target_top = top_index(target);
        for (int j = target_top - count + 1; j <= target_top; ++j) {
            const i16 row = add16(top_index(source), 1);
            top_index(source) = row;
            row4& place = tables.layout[source][row];
            place = tables.layout[target][j];
            place[lf_face_down] = 0;
            sprites.image(tables.layout[target][top_index(target)][lf_sprite]).visible = false;
            top_index(target) = add16(top_index(target), -1);
        }
        consume_face_up_marker(source, source_top);
        redisplay_column(source);
        redisplay_column(target);
    });
}

// When the record under the one being undone is the marker of a card that
// the move turned up, that card goes face down again, its point is taken
// back and the marker leaves the stack with the record.
void game::consume_face_up_marker(i16 column, i16 row)
{
    if (undo_count() < 2 || tables.undo_list[1][u_from] != tag_face_up_marker)
        return;
    tables.layout[column][row][lf_face_down] = 1;
    remove_newest_record();
    add_score(-1);
}

} // namespace velanor
