#include "display/sprite_model.h"

#include "display/run_time_fault.h"

#include <string>

namespace velanor {

bool sprite_exists(int index)
{
    if (index >= 0 && index <= 5)
        return true;
    if (index >= 20 && index <= 29)
        return true;
    if (index >= back_sprite(1, 0) && index <= back_sprite(9, 8))
        return back_sprite_row(index) < back_sprite_column(index);
    return (index >= first_face_sprite && index <= last_face_sprite)
        || (index >= first_spin_frame && index <= last_spin_frame);
}

picture own_face_picture(int face_sprite)
{
    const int slot = face_sprite_slot_of(face_sprite);
    if (is_first_copy_slot(slot))
        return picture::face(face_sprite_suit(face_sprite), slot);
    return {};
}

sprite_model::sprite_model()
{
    // Stacking starts in index order, as controls loaded one after another.
    for (int i = 0; i < sprite_slots; ++i) {
        if (!sprite_exists(i))
            continue;
        order_[static_cast<std::size_t>(count_++)] = static_cast<std::int16_t>(i);
    }
    for (int i = first_face_sprite; i <= last_face_sprite; ++i)
        sprites_[static_cast<std::size_t>(i)].pic = own_face_picture(i);
    // The column drop zones are always shown: having no picture makes them invisible.
    for (int c = 0; c < 10; ++c)
        sprites_[static_cast<std::size_t>(column_drop_zone(c))].visible = true;
    for (int frame = 0; frame < 10; ++frame)
        sprites_[static_cast<std::size_t>(first_spin_frame + frame)].pic = picture::spin(frame);
}

sprite& sprite_model::image(int index)
{
    if (!sprite_exists(index))
        throw run_time_fault("Control array element '" + std::to_string(index) + "' doesn't exist");
    return sprites_[static_cast<std::size_t>(index)];
}

const sprite& sprite_model::image(int index) const
{
    return const_cast<sprite_model*>(this)->image(index);
}

outline& sprite_model::shape(int index)
{
    if (index < 0 || index >= outline_count)
        throw run_time_fault("Control array element '" + std::to_string(index) + "' doesn't exist");
    return shapes_[static_cast<std::size_t>(index)];
}

const outline& sprite_model::shape(int index) const
{
    return const_cast<sprite_model*>(this)->shape(index);
}

picture sprite_model::card_back_picture(int back) const
{
    if (back < 0 || back > 5)
        throw run_time_fault("Control array element '" + std::to_string(back) + "' doesn't exist");
    return picture::back(back);
}

void sprite_model::move(int index, float left, float top, float width, float height)
{
    sprite& s = image(index);
    s.left = left;
    s.top = top;
    s.width = width;
    s.height = height;
}

void sprite_model::bring_to_front(int index)
{
    image(index); // fails for an index the scheme does not define
    int at = count_ - 1;
    while (order_[static_cast<std::size_t>(at)] != index)
        --at;
    for (; at < count_ - 1; ++at)
        order_[static_cast<std::size_t>(at)] = order_[static_cast<std::size_t>(at + 1)];
    order_[static_cast<std::size_t>(count_ - 1)] = static_cast<std::int16_t>(index);
}

int sprite_model::sprite_at(float x, float y) const
{
    for (int at = count_ - 1; at >= 0; --at) {
        const int index = order_[static_cast<std::size_t>(at)];
        const sprite& s = sprites_[static_cast<std::size_t>(index)];
        if (s.visible && x >= s.left && x < s.left + s.width && y >= s.top && y < s.top + s.height)
            return index;
    }
    return -1;
}

} // namespace velanor
