#include "mainwindow/table_view.h"

#include "dialogs/colors.h"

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

table_view::table_view(const sprite_model& sprites, QWidget* parent) : QWidget(parent), sprites_(sprites)
{
    setAutoFillBackground(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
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
    const auto& order = sprites_.stacking_order();
    for (int at = 0; at < sprites_.sprite_count(); ++at) {
        const sprite& s = sprites_.image(order[static_cast<std::size_t>(at)]);
        if (s.visible && s.pic.what != picture::kind::none)
            paint_sprite(painter, s);
    }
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

void table_view::paint_sprite(QPainter& painter, const sprite& s)
{
    const QRectF place = sprite_rect(s);
    if (place.isEmpty())
        return;
    const QSize size = s.stretch ? place.size().toSize() : natural_size;
    const QPixmap& pixmap = pictures_.get(art_kind_of(s.pic.what), s.pic.index, size, devicePixelRatioF());
    if (s.stretch) {
        painter.drawPixmap(place.topLeft(), pixmap);
        return;
    }
    // At its own size the picture is cut off where the sprite ends.
    painter.save();
    painter.setClipRect(place);
    painter.drawPixmap(place.topLeft(), pixmap);
    painter.restore();
}

} // namespace velanor
