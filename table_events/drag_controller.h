#pragma once
// Turns the mouse into the table's sprite events: a press on a face sprite
// starts a drag at once (it is in automatic drag mode), and letting go
// drops it on the topmost visible sprite under the pointer, the transparent
// drop targets and the dragged sprite itself included; a press and release
// on any other sprite is a click. Plain arithmetic on the sprite model, so
// it is tested with coordinates, without a window.

#include "display/sprite_model.h"

namespace velanor {

class drag_controller {
public:
    explicit drag_controller(const sprite_model& sprites) : sprites_(sprites) { }

    struct event {
        enum class kind { none, click, drop };
        kind what = kind::none;
        int sprite = -1;  // the clicked sprite, or the drop target
        int dragged = -1; // for a drop: the dragged sprite
        float x = 0;      // for a drop: the drop point inside the target, in pixels
        float y = 0;
    };

    // Returns true when the press started a drag.
    bool press(float x, float y);
    void move(float x, float y);
    event release(float x, float y);
    void cancel() { dragged_ = pressed_ = -1; }

    bool dragging() const { return dragged_ != -1; }
    int dragged() const { return dragged_; }
    // Where the dragged sprite's top-left corner follows the pointer.
    float ghost_left() const { return pointer_x_ - grab_x_; }
    float ghost_top() const { return pointer_y_ - grab_y_; }

private:
    const sprite_model& sprites_;
    int dragged_ = -1;
    int pressed_ = -1;
    float grab_x_ = 0;
    float grab_y_ = 0;
    float pointer_x_ = 0;
    float pointer_y_ = 0;
};

} // namespace velanor
