#include "mainwindow/table_view.h"

#include "dialogs/colors.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace velanor {

namespace {

art::art_kind art_kind_of(picture::kind kind)
{
    switch (kind) {
    case picture::kind::back:
        return art::art_kind::back;
    case picture::kind::spin:
        return art::art_kind::spin;
    default:
        return art::art_kind::face;
    }
}

// Natural size of every card picture.
constexpr QSize natural_size{71, 96};

} // namespace

QPalette alike_when_inactive(QPalette palette)
{
    // Both groups are set, so that neither inherits a later change of the
    // application's palette on its own.
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto r = static_cast<QPalette::ColorRole>(role);
        const QBrush brush = palette.brush(QPalette::Active, r);
        palette.setBrush(QPalette::Active, r, brush);
        palette.setBrush(QPalette::Inactive, r, brush);
    }
    return palette;
}

table_view::table_view(const sprite_model& sprites, QWidget* parent)
    : QWidget(parent), sprites_(sprites), drag_(sprites)
{
    setAutoFillBackground(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    settle_timer_.setSingleShot(true);
    settle_timer_.setInterval(settle_delay_ms);
    connect(&settle_timer_, &QTimer::timeout, this, [this] {
        resizing_ = false;
        repaint_all();
    });
}

void table_view::note_resize()
{
    if (!crisp_size_.isValid())
        return; // the first layout is drawn crisp at once
    resizing_ = true;
    settle_timer_.start();
}

void table_view::set_table_color(QColor color)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(alike_when_inactive(p));
    repaint_all();
}

void table_view::refresh()
{
    const QRegion changed = damage_.take_changes(sprites_);
    if (!changed.isEmpty())
        update(changed);
}

void table_view::repaint_all()
{
    damage_.take_changes(sprites_); // everything is repainted: the changes so far with it
    update();
}

QRectF table_view::sprite_rect(const sprite& s)
{
    return QRectF(sprite_pixels(s));
}

// Only what lies in the region is drawn: the table's colour, then the
// outlines and the sprites from the backmost, then the dragged ghost on top.
void table_view::paintEvent(QPaintEvent* event)
{
    const QRegion& region = event->region();
    QPainter painter(this);
    const QColor table = palette().color(QPalette::Window);
    for (const QRect& r : region)
        painter.fillRect(r, table);
    paint_outlines(painter, region);
    prepare_pictures(region);
    scaled_frame_ = false;
    paint_sprites(painter, region);
    if (drag_.dragging())
        paint_drag_ghost(painter);
    // The size counts as settled a moment after the last scaled frame is
    // out, however long that frame took to draw.
    if (scaled_frame_)
        settle_timer_.start();
}

// The size a sprite's picture is drawn crisp at, or an empty size while the
// window's edge is dragged and the last crisp picture is scaled instead.
QSize table_view::crisp_picture_size(const sprite& s, const QRect& place) const
{
    if (!s.stretch)
        return natural_size;
    if (resizing_ && place.size() != crisp_size_)
        return {};
    return place.size();
}

// The pictures the sprites in the region are drawn with, as they stand now.
std::size_t table_view::wanted_pictures(const QRegion& region, std::array<art::picture_cache::request, sprite_slots>& wanted) const
{
    std::size_t count = 0;
    const auto& order = sprites_.stacking_order();
    for (int at = 0; at < sprites_.sprite_count(); ++at) {
        const sprite& s = sprites_.image(order[static_cast<std::size_t>(at)]);
        const QRect place = sprite_pixels(s);
        if (!sprite_painted(s) || !region.intersects(place))
            continue;
        const QSize size = crisp_picture_size(s, place);
        if (!size.isEmpty())
            wanted[count++] = {art_kind_of(s.pic.what), s.pic.index, size, devicePixelRatioF()};
    }
    return count;
}

// The pictures a paint is about to draw that are not rendered yet are
// rendered first, all at once, side by side.
void table_view::prepare_pictures(const QRegion& region)
{
    std::array<art::picture_cache::request, sprite_slots> wanted;
    pictures_.prepare(std::span(wanted.data(), wanted_pictures(region, wanted)));
}

void table_view::render_ahead()
{
    std::array<art::picture_cache::request, sprite_slots> wanted;
    const QRegion everywhere(QRect(0, 0, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    pictures_.render_ahead(std::span(wanted.data(), wanted_pictures(everywhere, wanted)));
}

void table_view::paint_sprites(QPainter& painter, const QRegion& region)
{
    const auto& order = sprites_.stacking_order();
    for (int at = 0; at < sprites_.sprite_count(); ++at) {
        const sprite& s = sprites_.image(order[static_cast<std::size_t>(at)]);
        if (!sprite_painted(s))
            continue;
        const QRect place = sprite_pixels(s);
        if (region.intersects(place))
            paint_sprite(painter, s, QRectF(place));
    }
}

// A see-through copy of the dragged card and the cards lying on it follows
// the pointer; the sprites themselves stay put until the game redraws them.
void table_view::paint_drag_ghost(QPainter& painter)
{
    painter.save();
    painter.setOpacity(0.7);
    const sprite& dragged = sprites_.image(drag_.dragged());
    const QPointF shift = QPointF(drag_.ghost_left(), drag_.ghost_top()) - QPointF(dragged.left, dragged.top);
    for (int i = 0; i < ghost_count_; ++i) {
        const sprite& s = sprites_.image(ghost_[static_cast<std::size_t>(i)]);
        if (s.pic.what != picture::kind::none)
            paint_sprite(painter, s, sprite_rect(s).translated(shift.toPoint()));
    }
    painter.restore();
}

void table_view::paint_outlines(QPainter& painter, const QRegion& region)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    for (int i = 0; i < outline_count; ++i) {
        const outline& o = sprites_.shape(i);
        if (!o.visible || o.width <= 0 || !region.intersects(outline_pixels(o)))
            continue;
        painter.setPen(QPen(from_color_value(o.border_color), 1));
        const QRectF r(std::round(o.left) + 0.5, std::round(o.top) + 0.5, std::round(o.width) - 1, std::round(o.height) - 1);
        const qreal radius = r.width() * 0.08;
        painter.drawRoundedRect(r, radius, radius);
    }
    painter.restore();
}

void table_view::paint_sprite(QPainter& painter, const sprite& s, const QRectF& place)
{
    if (place.isEmpty())
        return;
    const QSize size = s.stretch ? place.size().toSize() : natural_size;
    if (s.stretch && resizing_ && size != crisp_size_) {
        scaled_frame_ = true;
        // Scaled plainly: this frame is shown for a moment only, and smooth
        // scaling a table of cards costs more than rendering them crisp.
        const QPixmap& last = pictures_.get(art_kind_of(s.pic.what), s.pic.index, crisp_size_, devicePixelRatioF());
        painter.drawPixmap(place, last, QRectF(last.rect()));
        return;
    }
    const QPixmap& pixmap = pictures_.get(art_kind_of(s.pic.what), s.pic.index, size, devicePixelRatioF());
    if (s.stretch) {
        crisp_size_ = size;
        painter.drawPixmap(place.topLeft(), pixmap);
        return;
    }
    // At its own size the picture is cut off where the sprite ends.
    painter.save();
    painter.setClipRect(place);
    painter.drawPixmap(place.topLeft(), pixmap);
    painter.restore();
}

void table_view::start_drag(QPointF at)
{
    if (!drag_.press(static_cast<float>(at.x()), static_cast<float>(at.y())))
        return;
    ghost_count_ = 1;
    ghost_[0] = drag_.dragged();
    if (find_run_)
        ghost_count_ = find_run_(drag_.dragged(), ghost_);
    move_ghost();
}

QRect table_view::ghost_pixels() const
{
    if (!drag_.dragging())
        return {};
    const sprite& dragged = sprites_.image(drag_.dragged());
    const QPointF shift = QPointF(drag_.ghost_left(), drag_.ghost_top()) - QPointF(dragged.left, dragged.top);
    QRect area;
    for (int i = 0; i < ghost_count_; ++i) {
        const sprite& s = sprites_.image(ghost_[static_cast<std::size_t>(i)]);
        if (s.pic.what != picture::kind::none)
            area |= sprite_pixels(s).translated(shift.toPoint());
    }
    return area;
}

void table_view::move_ghost()
{
    const QRect now = ghost_pixels();
    update(QRegion(ghost_area_) + now);
    ghost_area_ = now;
}

void table_view::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        start_drag(event->position());
}

void table_view::mouseMoveEvent(QMouseEvent* event)
{
    if (!drag_.dragging())
        return;
    drag_.move(static_cast<float>(event->position().x()), static_cast<float>(event->position().y()));
    move_ghost();
}

void table_view::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const auto released = drag_.release(static_cast<float>(event->position().x()), static_cast<float>(event->position().y()));
    ghost_count_ = 0;
    move_ghost();
    if (released.what == drag_controller::event::kind::click)
        emit sprite_clicked(released.sprite);
    else if (released.what == drag_controller::event::kind::drop)
        emit sprite_dropped(released.sprite, released.dragged, released.x, released.y);
}

// The second press of a double-click is a press like any other, so quick
// clicks on the tablet each turn it; a face-down card also gets its double-click.
void table_view::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    start_drag(event->position());
    if (drag_.dragging())
        return;
    const int hit = sprites_.sprite_at(static_cast<float>(event->position().x()), static_cast<float>(event->position().y()));
    if (hit != -1)
        emit sprite_double_clicked(hit);
}

} // namespace velanor
