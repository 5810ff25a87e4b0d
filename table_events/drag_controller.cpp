/*
 * Hit-tests presses and releases against the sprite model. A press remembers one sprite at most,
 * as dragged or as pressed, and release() turns that into a drop, a click or nothing and then
 * forgets it.
 */
#include "table_events/drag_controller.h"

namespace velanor {

bool drag_controller::press(float x, float y)
{
    cancel();
    const int hit = sprites_.sprite_at(x, y);
    if (hit == -1)
        return false;
    pointer_x_ = x;
    pointer_y_ = y;
    const sprite& s = sprites_.image(hit);
    if (!s.auto_drag) {
        pressed_ = hit;
        return false;
    }
    dragged_ = hit;
    // Pressed at 110 on a sprite whose left is 100, this is 10; a pointer at 150 then puts the
    // ghost at 140.
    grab_x_ = x - s.left;
    grab_y_ = y - s.top;
    return true;
}

void drag_controller::move(float x, float y)
{
    pointer_x_ = x;
    pointer_y_ = y;
}

drag_controller::event drag_controller::release(float x, float y)
{
    move(x, y);
    event result;
    const int hit = sprites_.sprite_at(x, y);
    if (dragged_ != -1 && hit != -1) {
        const sprite& target = sprites_.image(hit);
        result = {event::kind::drop, hit, dragged_, x - target.left, y - target.top};
    } else if (pressed_ != -1 && hit == pressed_) {
        result = {event::kind::click, hit};
    }
    cancel();
    return result;
}

} // namespace velanor
