/*
 * Draws picked-up cards and their shadow in a child widget of the window. show_cards copies the
 * rectangles and sprites, moved into the parent's coordinates, and fits the widget round them;
 * paintEvent later draws from those copies, so the caller's spans are not kept. The drawing itself
 * is in paint_lifted, which holds no state and takes the shadow and card painter from its caller.
 */
#include "mainwindow/lift_overlay.h"

#include <QPainter>

#include <algorithm>

namespace velanor {

namespace {

QRectF block_of(std::span<const QRectF> rects)
{
    // A null rectangle adds nothing to a union, so the block starts as the first card's own
    // rectangle.
    QRectF block;
    for (const QRectF& r : rects)
        block |= r;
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

void lift_overlay::show_cards(const QWidget& table, std::span<const QRectF> rects,
                              std::span<const int> sprites, qreal shadow)
{
    // Anything beyond the fixed arrays, or without a partner in the other span, is dropped.
    count_ = std::min({rects.size(), sprites.size(), rects_.size()});
    if (count_ == 0) {
        hide();
        return;
    }
    const QPointF offset = table.mapTo(parentWidget(), QPoint(0, 0));
    for (std::size_t i = 0; i < count_; ++i) {
        rects_[i] = rects[i].translated(offset);
        sprites_[i] = sprites[i];
    }
    strength_ = shadow;
    const std::span<const QRectF> shown(rects_.data(), count_);
    const QRectF block = block_of(shown);
    // Rounded outwards, so that cards at fractional positions keep their edges.
    const QRect area = (block | soft_shadow::area(block, shown[0].width())).toAlignedRect();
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
    // The kept rectangles are in the parent's coordinates, while the painter starts at the
    // overlay's own corner.
    painter.translate(-QPointF(pos()));
    paint_lifted(painter, shadow_, paint_card_, std::span(rects_.data(), count_),
                 std::span(sprites_.data(), count_), strength_);
}

void lift_overlay::paint_lifted(QPainter& painter, soft_shadow& shadow, const card_painter& paint_card,
                                std::span<const QRectF> rects, std::span<const int> sprites, qreal strength)
{
    const std::size_t count = std::min(rects.size(), sprites.size());
    if (count == 0)
        return;
    const QRectF block = block_of(rects.first(count));
    const qreal card_width = rects[0].width();
    if (strength > 0) {
        const QPixmap& picture =
            shadow.of(block.size().toSize(), card_width, painter.device()->devicePixelRatioF());
        // The opacity is for the shadow alone; restoring the painter lets the cards be drawn at
        // the caller's opacity.
        painter.save();
        painter.setOpacity(std::min<qreal>(strength, 1));
        painter.drawPixmap(soft_shadow::area(block, card_width).topLeft(), picture);
        painter.restore();
    }
    for (std::size_t i = 0; i < count; ++i)
        paint_card(painter, sprites[i], rects[i]);
}

} // namespace velanor
