/*
 * Works out the region to repaint by comparing the model with the looks stored when changes were
 * last taken. take_changes fills now_ for all slots and collects the rectangles of changed
 * sprites, then checks those that differ in stacking alone, and only after that makes now_ the new
 * baseline. The order matters, because add_restacking reads both the old and the new looks.
 * Outlines follow in a pass of their own.
 */
#include "mainwindow/table_damage.h"

#include <cmath>

namespace velanor {

namespace {

int pixel(float value)
{
    return static_cast<int>(std::lround(value));
}

// Uniting rectangles one by one costs more the more there are; past this
// many, the change is large anyway and their bounding rectangle will do.
constexpr int most_rects_united = 48;

class rect_collector {
public:
    // bounds_ goes on growing after region_ stops: with 48 rectangles the region is exact, the
    // 49th switches region() to the bounding box. Empty ones are not counted.
    void add(const QRect& r)
    {
        if (r.isEmpty())
            return;
        bounds_ |= r;
        if (++count_ <= most_rects_united)
            region_ += r;
    }
    QRegion region() const { return count_ <= most_rects_united ? region_ : QRegion(bounds_); }

private:
    QRegion region_;
    QRect bounds_;
    int count_ = 0;
};

} // namespace

QRect sprite_pixels(const sprite& s)
{
    // The edges are rounded, not the width: left 10.4 and width 71.4 give 10 to 82, 72 pixels,
    // where rounding the width would give 71. Sprites that share an edge thus meet without a gap.
    const int left = pixel(s.left);
    const int top = pixel(s.top);
    return {left, top, pixel(s.left + s.width) - left, pixel(s.top + s.height) - top};
}

QRect outline_pixels(const outline& o)
{
    // The line is drawn half a pixel inside the edge, antialiased: one pixel
    // of margin holds whatever the smoothing touches.
    return QRect(pixel(o.left), pixel(o.top), pixel(o.width), pixel(o.height)).adjusted(-1, -1, 1, 1);
}

bool sprite_painted(const sprite& s)
{
    return s.visible && s.pic.what != picture::kind::none && !sprite_pixels(s).isEmpty();
}

table_damage::painted_sprite table_damage::look_of(const sprite_model& model, int index)
{
    const sprite& s = model.image(index);
    // A hidden sprite keeps the default look, so changes to its picture or stamp while hidden
    // compare equal and cost no repaint.
    painted_sprite look;
    look.shown = sprite_painted(s);
    if (look.shown) {
        look.place = sprite_pixels(s);
        look.pic = s.pic;
        look.stretch = s.stretch;
        look.stamp = model.stacking_stamp(index);
    }
    return look;
}

// A sprite brought to the front changes the picture only where it overlaps
// a shown sprite that used to lie in front of it.
void table_damage::add_restacking(int index, QRegion& region) const
{
    const painted_sprite& was = sprites_[static_cast<std::size_t>(index)];
    const painted_sprite& now = now_[static_cast<std::size_t>(index)];
    for (int other = 0; other < sprite_slots; ++other) {
        const painted_sprite& other_was = sprites_[static_cast<std::size_t>(other)];
        const painted_sprite& other_now = now_[static_cast<std::size_t>(other)];
        if (other == index || !other_now.shown || !other_was.shown || !other_now.place.intersects(now.place))
            continue;
        // With stamps 5 and 8 before, 12 and 8 now, the order flipped and the overlap is
        // repainted; with 12 and 15 now it did not.
        if ((was.stamp > other_was.stamp) != (now.stamp > other_now.stamp))
            region += now.place & other_now.place;
    }
}

QRegion table_damage::take_changes(const sprite_model& model)
{
    if (&model == compared_ && model.revision() == compared_revision_)
        return {};
    compared_ = &model;
    compared_revision_ = model.revision();
    rect_collector changed;
    int restacked = 0;
    for (int i = 0; i < sprite_slots; ++i) {
        auto& now = now_[static_cast<std::size_t>(i)];
        now = sprite_exists(i) ? look_of(model, i) : painted_sprite{};
        const painted_sprite& was = sprites_[static_cast<std::size_t>(i)];
        if (now == was)
            continue;
        // Only the stamp is left to differ here. The check against the others waits until now_ is
        // filled for all slots.
        if (was.shown && now.shown && was.place == now.place && was.pic == now.pic &&
            was.stretch == now.stretch) {
            restacked_[static_cast<std::size_t>(restacked++)] = static_cast<std::int16_t>(i);
            continue;
        }
        if (was.shown)
            changed.add(was.place);
        if (now.shown)
            changed.add(now.place);
    }
    QRegion region = changed.region();
    for (int k = 0; k < restacked; ++k)
        add_restacking(restacked_[static_cast<std::size_t>(k)], region);
    sprites_ = now_;

    // A collector of its own keeps a few outlines exact even when the sprites have gone over the
    // limit.
    rect_collector outlines;
    for (int i = 0; i < outline_count; ++i) {
        const outline& o = model.shape(i);
        painted_outline now;
        now.shown = o.visible && o.width > 0;
        if (now.shown) {
            now.place = outline_pixels(o);
            now.color = o.border_color;
        }
        painted_outline& was = outlines_[static_cast<std::size_t>(i)];
        if (now == was)
            continue;
        if (was.shown)
            outlines.add(was.place);
        if (now.shown)
            outlines.add(now.place);
        was = now;
    }
    return region + outlines.region();
}

} // namespace velanor
