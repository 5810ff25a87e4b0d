#pragma once
// The soft shadow a lifted card casts on the table: a rounded block of the
// card's corner radius, blurred, kept for the last block size asked for, so
// that a drag renders it once.

#include <QPixmap>
#include <QRectF>
#include <QSize>

namespace velanor {

class soft_shadow {
public:
    // How far the shadow spreads beyond the block, and how far down and to
    // the right it falls, for cards of this width (logical pixels).
    static qreal blur_of(qreal card_width);
    static QPointF offset_of(qreal card_width);
    // Where the shadow of a block of cards at `block` is drawn.
    static QRectF area(const QRectF& block, qreal card_width);

    // The shadow of a block, blur margins included, as area() places it.
    const QPixmap& of(QSize block, qreal card_width, qreal device_pixel_ratio);

private:
    QPixmap pixmap_;
    QSize block_;
    qreal card_width_ = 0;
    qreal ratio_ = 0;
};

} // namespace velanor
