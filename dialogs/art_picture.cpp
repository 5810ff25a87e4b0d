#include "dialogs/art_picture.h"

#include <QMouseEvent>
#include <QPainter>

namespace velanor {

namespace {

// Room kept around the picture for the border, so that the border never
// hides the picture's own edge.
constexpr int border_room = 2;

} // namespace

art_picture::art_picture(art::art_kind kind, int index, QWidget* parent)
    : QWidget(parent), kind_(kind), index_(index)
{
}

void art_picture::set_framed(bool framed)
{
    if (framed_ == framed)
        return;
    framed_ = framed;
    update();
}

void art_picture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRectF inside = QRectF(rect()).adjusted(border_room, border_room, -border_room, -border_room);
    art::paint_picture(painter, inside, kind_, index_);
    if (framed_) {
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
}

void art_picture::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

} // namespace velanor
