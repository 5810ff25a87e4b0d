// Pushing undo records. The stack keeps the newest 299 records; a push on a
// full stack lets the oldest fall off.

#include "engine/failure.h"

namespace velanor {

void game::add_undo(i16 from, i16 to, i16 extra)
{
    report_and_leave(*this, "add_undo", [&] {
        if (undo_count() == 299)
            undo_count() = 298;
        tables.undo_list.move_block(0, undo_count(), 1); // rows 0..count become 1..count + 1
        row3& newest = tables.undo_list[0];
        newest[u_from] = from;
        newest[u_to] = to;
        newest[u_extra] = extra;
        undo_count() = add16(undo_count(), 1);
        window.set_undo_visible(true);
        // A new move makes the undone ones meaningless; a redone one keeps the rest.
        if (!replaying_)
            forget_undone();
        table_changed();
    });
}

} // namespace velanor
