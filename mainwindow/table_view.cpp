#include "mainwindow/table_view.h"

#include "dialogs/colors.h"
#include "mainwindow/table_accessibility.h"

#include <QFocusEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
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

table_view::table_view(const sprite_model& sprites, QWidget* parent)
    : QWidget(parent), sprites_(sprites), drag_(sprites)
{
    setAutoFillBackground(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    settle_timer_.setSingleShot(true);
    settle_timer_.setInterval(150);
    connect(&settle_timer_, &QTimer::timeout, this, [this] {
        resizing_ = false;
        update();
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
    setPalette(p);
    update();
}

QRectF table_view::sprite_rect(const sprite& s)
{
    const qreal left = std::round(s.left);
    const qreal top = std::round(s.top);
    return {left, top, std::round(s.left + s.width) - left, std::round(s.top + s.height) - top};
}

void table_view::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().color(QPalette::Window));
    paint_outlines(painter);
    lifted_count_ = keyboard_ ? keyboard_->lifted_sprites(lifted_) : 0;
    const auto& order = sprites_.stacking_order();
    for (int at = 0; at < sprites_.sprite_count(); ++at) {
        const int index = order[static_cast<std::size_t>(at)];
        const sprite& s = sprites_.image(index);
        if (s.visible && s.pic.what != picture::kind::none && !is_lifted(index))
            paint_sprite(painter, s, sprite_rect(s));
    }
    paint_lifted(painter);
    if (drag_.dragging())
        paint_drag_ghost(painter);
    paint_focus_frame(painter);
}

bool table_view::is_lifted(int sprite) const
{
    for (int i = 0; i < lifted_count_; ++i)
        if (lifted_[static_cast<std::size_t>(i)] == sprite)
            return true;
    return false;
}

int table_view::lift() const
{
    return std::max(4, static_cast<int>(std::lround(card_height(keyboard_ ? keyboard_->table().scale_y : 1) * 0.12)));
}

// The held cards rise off the table with a shadow where they lay.
void table_view::paint_lifted(QPainter& painter)
{
    if (lifted_count_ == 0)
        return;
    const QPoint up(0, -lift());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 90));
    for (int i = 0; i < lifted_count_; ++i) {
        const QRectF r = sprite_rect(sprites_.image(lifted_[static_cast<std::size_t>(i)]));
        painter.drawRoundedRect(r.translated(2, 2), r.width() * 0.08, r.width() * 0.08);
    }
    painter.restore();
    for (int i = 0; i < lifted_count_; ++i) {
        const sprite& s = sprites_.image(lifted_[static_cast<std::size_t>(i)]);
        if (s.pic.what != picture::kind::none)
            paint_sprite(painter, s, sprite_rect(s).translated(up));
    }
}

QRect table_view::focus_frame_rect(int place) const
{
    if (!keyboard_)
        return {};
    const table_rect r = place_rect(keyboard_->table(), place);
    const QRectF card(std::round(r.left), std::round(r.top), std::round(r.width), std::round(r.height));
    // Room for the frame's width outside the cards, and for a lifted card above them.
    return card.toAlignedRect().adjusted(-5, -5 - lift(), 5, 5);
}

void table_view::focus_place(int place)
{
    if (!keyboard_)
        return;
    const int before = keyboard_->focus();
    keyboard_->set_focus(place);
    update_focus_frames(before, keyboard_->focus());
}

void table_view::update_focus_frames(int old_place, int new_place)
{
    update(focus_frame_rect(old_place));
    update(focus_frame_rect(new_place));
}

// A frame in two colours, so that it shows on any table and card colour.
void table_view::paint_focus_frame(QPainter& painter)
{
    if (!keyboard_ || !hasFocus())
        return;
    const QRectF frame = QRectF(focus_frame_rect(keyboard_->focus())).adjusted(2.5, 2.5 + lift(), -2.5, -2.5);
    const QRectF place = keyboard_->held_place() == keyboard_->focus() ? frame.adjusted(0, -lift(), 0, 0) : frame;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    const qreal radius = 7;
    painter.setPen(QPen(QColor(20, 20, 20), 5));
    painter.drawRoundedRect(place, radius, radius);
    painter.setPen(QPen(QColor(255, 214, 0), 3));
    painter.drawRoundedRect(place, radius, radius);
    painter.restore();
}

void table_view::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    if (keyboard_)
        update(focus_frame_rect(keyboard_->focus()));
    table_accessibility::focus_moved(*this);
}

void table_view::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    if (keyboard_)
        update(focus_frame_rect(keyboard_->focus()));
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

void table_view::paint_outlines(QPainter& painter)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    for (int i = 0; i < outline_count; ++i) {
        const outline& o = sprites_.shape(i);
        if (!o.visible || o.width <= 0)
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
        const QPixmap& last = pictures_.get(art_kind_of(s.pic.what), s.pic.index, crisp_size_, devicePixelRatioF());
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(place, last, QRectF(last.rect()));
        painter.restore();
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
    update();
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
    update();
}

void table_view::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const auto released = drag_.release(static_cast<float>(event->position().x()), static_cast<float>(event->position().y()));
    ghost_count_ = 0;
    update();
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
