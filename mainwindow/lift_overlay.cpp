#include "mainwindow/lift_overlay.h"

#include <QPainter>

#include <algorithm>

namespace velanor {

namespace {

QRectF block_of(const QRectF* rects, int count)
{
    QRectF block;
    for (int i = 0; i < count; ++i)
        block |= rects[i];
    return block;
}

} // namespace

lift_overlay::lift_overlay(QWidget* window, card_painter paint_card)
    : QWidget(window), paint_card_(std::move(paint_card))
{
    setObjectName(QStringLiteral("liftedCards"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void lift_overlay::show_cards(const QWidget& table, const QRectF* rects, const int* sprites, int count, qreal shadow)
{
    count_ = std::clamp(count, 0, max_cards);
    if (count_ == 0) {
        hide();
        return;
    }
    const QPointF offset = table.mapTo(parentWidget(), QPoint(0, 0));
    for (int i = 0; i < count_; ++i) {
        rects_[i] = rects[i].translated(offset);
        sprites_[i] = sprites[i];
    }
    strength_ = shadow;
    const QRectF block = block_of(rects_, count_);
    const QRect area = (block | soft_shadow::area(block, rects_[0].width())).toAlignedRect();
    if (area != geometry())
        setGeometry(area); // repaints the old rectangle and the new one
    else
        update();
    if (isHidden()) {
        raise();
        show();
    }
}

void lift_overlay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.translate(-QPointF(pos()));
    paint_lifted(painter, shadow_, paint_card_, rects_, sprites_, count_, strength_);
}

void lift_overlay::paint_lifted(QPainter& painter, soft_shadow& shadow, const card_painter& paint_card,
                                const QRectF* rects, const int* sprites, int count, qreal strength)
{
    if (count <= 0)
        return;
    const QRectF block = block_of(rects, count);
    const qreal card_width = rects[0].width();
    if (strength > 0) {
        const QPixmap& picture = shadow.of(block.size().toSize(), card_width, painter.device()->devicePixelRatioF());
        painter.save();
        painter.setOpacity(std::min<qreal>(strength, 1));
        painter.drawPixmap(soft_shadow::area(block, card_width).topLeft(), picture);
        painter.restore();
    }
    for (int i = 0; i < count; ++i)
        paint_card(painter, sprites[i], rects[i]);
}

} // namespace velanor
