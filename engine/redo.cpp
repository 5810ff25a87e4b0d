// Redo: an undone move is made again by the same procedures that made it the
// first time, from the same table, so it scores the same points and pushes
// the same undo records (a face-up marker included). The records that undo
// takes off are kept here until a new move makes them meaningless.

#include "engine/failure.h"

namespace velanor {

void game::remember_undone(const row3& record)
{
    // A face-up marker is remade by the move it belongs to.
    if (record[u_from] == tag_face_up_marker)
        return;
    if (redo_count_ == static_cast<i16>(redo_list_.size())) {
        for (std::size_t i = 1; i < redo_list_.size(); ++i)
            redo_list_[i - 1] = redo_list_[i];
        redo_count_ = add16(redo_count_, -1);
    }
    redo_list_[redo_count_] = record;
    redo_count_ = add16(redo_count_, 1);
    window.set_redo_visible(true);
}

void game::forget_undone()
{
    if (redo_count_ > 0)
        window.set_redo_visible(false);
    redo_count_ = 0;
}

// Every record names its move: the tablet turn, or the source pile and the
// target pile; a run's length the move finds again on the same table.
void game::replay(const row3& record)
{
    if (record[u_from] == tag_tablet_turn) {
        next_tablet_card();
        return;
    }
    source_pile = record[u_from];
    column_to_column(record[u_to]);
}

void game::do_redo()
{
    report_and_leave(*this, "do_redo", [&] {
        if (redo_count_ < 1)
            return;
        if (window.timer_enabled(timer_id::flight))
            finish_flight_now();
        redo_count_ = add16(redo_count_, -1);
        const row3 record = redo_list_[redo_count_];
        if (redo_count_ == 0)
            window.set_redo_visible(false);
        // The move's own records must not forget the moves still to redo.
        struct replay_scope {
            bool& flag;
            explicit replay_scope(bool& f) : flag(f) { flag = true; }
            ~replay_scope() { flag = false; }
        } scope(replaying_);
        replay(record);
    });
}

} // namespace velanor
