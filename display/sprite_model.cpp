/*
 * Holds the table's sprites and outlines in fixed arrays and answers which sprite lies where and
 * in front of which. Access by index goes through a check that throws for undefined indexes, and
 * non-const access also raises the revision. Bringing a sprite to the front only gives it a newer
 * stamp; the sorted order is rebuilt when a hit test or another reader next asks for it.
 */
#include "display/sprite_model.h"

#include "display/run_time_fault.h"

#include <algorithm>
#include <string>
#include <utility>

namespace velanor {

bool sprite_exists(int index)
{
    if (index >= 0 && index <= 5)
        return true;
    if (index >= 20 && index <= 29)
        return true;
    // The range also spans numbers with no sprite: 132 is column 3, row 2 and exists, while 133
    // would be row 3 of that column and does not.
    if (index >= back_sprite(1, 0) && index <= back_sprite(9, 8))
        return back_sprite_row(index) < back_sprite_column(index);
    return (index >= first_face_sprite && index <= last_face_sprite) ||
        (index >= first_spin_frame && index <= last_spin_frame);
}

picture own_face_picture(int face_sprite)
{
    // A first copy's slot equals its rank, so it is passed on as one: sprite 212 has slot 12,
    // while 213 has slot 13 and stays without a picture.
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
        // Order and stamps are filled in step, so the order starts out sorted and needs no stale
        // mark.
        order_[static_cast<std::size_t>(count_++)] = static_cast<std::int16_t>(i);
        stamps_[static_cast<std::size_t>(i)] = next_stamp_++;
    }
    for (int i = first_face_sprite; i <= last_face_sprite; ++i)
        sprites_[static_cast<std::size_t>(i)].pic = own_face_picture(i);
    // The column drop zones are always shown: having no picture makes them invisible.
    for (int c = 0; c < 10; ++c)
        sprites_[static_cast<std::size_t>(column_drop_zone(c))].visible = true;
    for (int frame = 0; frame < 10; ++frame)
        sprites_[static_cast<std::size_t>(first_spin_frame + frame)].pic = picture::spin(frame);
}

namespace {

[[noreturn]] void no_such_element(int index)
{
    throw run_time_fault("Control array element '" + std::to_string(index) + "' doesn't exist");
}

} // namespace

sprite& sprite_model::image(int index)
{
    // Counted before the index check, so a failed access or a mere read through a non-const model
    // raises it too.
    ++revision_;
    return const_cast<sprite&>(std::as_const(*this).image(index));
}

const sprite& sprite_model::image(int index) const
{
    if (!sprite_exists(index))
        no_such_element(index);
    return sprites_[static_cast<std::size_t>(index)];
}

outline& sprite_model::shape(int index)
{
    ++revision_;
    return const_cast<outline&>(std::as_const(*this).shape(index));
}

const outline& sprite_model::shape(int index) const
{
    if (index < 0 || index >= outline_count)
        no_such_element(index);
    return shapes_[static_cast<std::size_t>(index)];
}

picture sprite_model::card_back_picture(int back) const
{
    if (back < 0 || back > 5)
        no_such_element(back);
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
    std::uint64_t& stamp = stamps_[static_cast<std::size_t>(index)];
    // The newest stamp given out is next_stamp_ - 1; its holder needs no new sort.
    if (stamp + 1 == next_stamp_)
        return; // already in front
    stamp = next_stamp_++;
    order_stale_ = true;
}

const std::array<std::int16_t, sprite_slots>& sprite_model::stacking_order() const
{
    if (order_stale_) {
        // Only the first count_ entries are sorted, since the rest are unused zeros. No two stamps
        // are equal, so the order is definite.
        std::sort(order_.begin(), order_.begin() + count_, [this](std::int16_t a, std::int16_t b) {
            return stamps_[static_cast<std::size_t>(a)] < stamps_[static_cast<std::size_t>(b)];
        });
        order_stale_ = false;
    }
    return order_;
}

int sprite_model::sprite_at(float x, float y) const
{
    const auto& order = stacking_order();
    for (int at = count_ - 1; at >= 0; --at) {
        const int index = order[static_cast<std::size_t>(at)];
        const sprite& s = sprites_[static_cast<std::size_t>(index)];
        // Right and bottom edges are excluded: left 10 and width 71 cover x from 10 to just under
        // 81. The picture is not asked about, so a column drop zone can be found too.
        if (s.visible && x >= s.left && x < s.left + s.width && y >= s.top && y < s.top + s.height)
            return index;
    }
    return -1;
}

} // namespace velanor
