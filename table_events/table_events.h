#pragma once
// The main window's table events as the game sees them: a click, a
// double-click and a drop on a sprite, the space bar and a resize. Every
// handler reports a failure under its own name instead of ending the program.

#include "engine/game.h"
#include "table_events/card_lift.h"

#include <array>

namespace velanor {

class table_events {
public:
    explicit table_events(game& g) : g_(g) { }

    // Image1_Click: a click on the tablet turns it.
    void click(int sprite);
    // Image1_DblClick: a double-click on a face-down card shows its face for a moment.
    void double_click(int sprite);
    // Image1_DragDrop: `dragged` let go over `target`, x and y inside the target in twips.
    void drag_drop(int target, int dragged, float x_twips, float y_twips);
    // Form_KeyDown: the space bar turns the tablet while it can still be turned.
    static constexpr int space_bar = 32;
    void key_down(int key_code);
    // Form_Resize: the window's new outer width, unless it was minimized.
    void resize(int outer_width_pixels, bool minimized);

    // The pile a sprite at this place belongs to, as a dragged card.
    i16 source_pile_at(float left, float top) const;
    // The pile a sprite at this place stands for, as a drop target: a column,
    // an ace pile, or pile_tablet for the tablet and its face-up spot.
    i16 target_pile_at(float left, float top) const;

    // The sprites that move with `dragged` when it is dragged from a column:
    // it and the cards lying on it. Returns how many were written.
    int moving_run(int dragged, std::array<int, 23>& sprites) const;
    // What a drag of `dragged` lifts, and what its pile shows meanwhile: the
    // tablet the card turned before it, an ace pile its next two cards in
    // the places of its top two. A column's cards all lie in view already.
    lifted_cards lifted_with(int dragged) const;

private:
    void drop_on_column(i16 column, float x_twips);

    game& g_;
};

} // namespace velanor
