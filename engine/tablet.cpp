// The tablet: turned five cards at a time, pass after pass; the last card
// turned is the current card, face up on the spot beside the tablet.

#include "display/geometry.h"
#include "engine/failure.h"

namespace velanor {

// Puts a tablet card on the face-up spot, in front of everything there.
void game::show_on_face_up_spot(i16 sprite)
{
    display_column(sprite, {face_up_spot_left(scale_x), top_row_top});
}

// The tablet sprite borrows its pictures: a back sprite shows the card back
// in use, and a column drop zone has no picture at all.
void game::show_tablet_back()
{
    sprites.image(tablet_sprite).pic = sprites.image(back_sprite(2, 1)).pic;
}

void game::show_tablet_without_picture()
{
    sprites.image(tablet_sprite).pic = sprites.image(column_drop_zone(1)).pic;
}

// Turns the tablet: five cards on, or to the last card, or a new pass.
void game::next_tablet_card()
{
    bool new_pass = false;
    resumable(
        *this, "next_tablet_card",
        // No pass under way, or the pass is over: start a new one.
        [&] {
            new_pass = tablet_current() == -1 || tablet_current() == tablet_last();
            if (!new_pass)
                return;
            sprites.image(tablet_current_sprite()).visible = false;
            if (tablet_last() == -1) {
                sprites.image(tablet_sprite).visible = false;
            } else if (tablet_last() < 5) {
                // Five cards or fewer are all turned at once.
                sprites.image(tablet_sprite).visible = false;
                tablet_current_sprite() = tables.tablet[tablet_last()][f_sprite];
                add_undo(tag_tablet_turn, tag_tablet_turn, tablet_current());
                tablet_current() = tablet_last();
            } else {
                show_tablet_back();
                tablet_current_sprite() = tables.tablet[4][f_sprite];
                add_undo(tag_tablet_turn, tag_tablet_turn, tablet_current());
                tablet_current() = 4;
            }
        },
        // A pass under way: five cards on, or the last of them.
        [&] {
            if (new_pass)
                return;
            if (tablet_last() - tablet_current() <= 5) {
                show_tablet_without_picture();
                sprites.image(tablet_current_sprite()).visible = false;
                tablet_current_sprite() = tables.tablet[tablet_last()][f_sprite];
                add_undo(tag_tablet_turn, tag_tablet_turn, tablet_current());
                tablet_current() = tablet_last();
            } else {
                add_undo(tag_tablet_turn, tag_tablet_turn, tablet_current());
                tablet_current() = add16(tablet_current(), 5);
                sprites.image(tablet_current_sprite()).visible = false;
                tablet_current_sprite() = tables.tablet[tablet_current()][f_sprite];
            }
        },
        // Show the card now current.
        [&] {
            if (tablet_current() != -1)
                show_on_face_up_spot(tablet_current_sprite());
        });
}

// Removes the current card once a move has laid it elsewhere, uncovers the
// card turned before it and scores the card that left. Each step stands on
// its own, so that "Resume Next" after a failed one goes on with the next.
void game::take_from_tablet()
{
    resumable(
        *this, "take_from_tablet",
        // The card turned before the one that left becomes current.
        [&] { tablet_current() = add16(tablet_current(), -1); },
        // Show it on the face-up spot, or leave the spot empty.
        [&] {
            if (tablet_current() >= 0) {
                const i16 uncovered = tables.tablet[tablet_current()][f_sprite];
                show_on_face_up_spot(uncovered);
                tablet_current_sprite() = uncovered;
            } else {
                tablet_current() = -1;
                tablet_current_sprite() = placeholder_sprite;
            }
        },
        // Close the gap the card left in the tablet's rows.
        [&] {
            for (int i = tablet_current() + 2; i <= tablet_last(); ++i)
                tables.tablet[i - 1] = tables.tablet[i];
        },
        [&] { tablet_last() = add16(tablet_last(), -1); },
        // A point for every card played from the tablet.
        [&] { add_score(1); },
        // The last few cards are all face up: nothing is left to turn.
        [&] {
            if (tablet_last() < 5 && tablet_last() == tablet_current())
                sprites.image(tablet_sprite).visible = false;
        });
}

} // namespace velanor
