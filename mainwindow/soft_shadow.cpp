/*
 * Renders the shadow as a black rounded block, blurs its alpha and keeps the resulting pixmap
 * until the block size, card width or pixel ratio changes. The blur margin and offset both derive
 * from the card's width. Placement and rendering share that margin, so the pixmap has to be drawn
 * at the rectangle computed for the same block and card width.
 */
#include "mainwindow/soft_shadow.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace velanor {

namespace {

// One pass of a running-sum box blur along rows (step 1) or columns (step
// width) of an alpha map; three passes come close to a Gaussian.
void box_blur(std::vector<int>& alpha, int width, int height, int radius, bool along_rows)
{
    const int lines = along_rows ? height : width;
    const int length = along_rows ? width : height;
    const int step = along_rows ? 1 : width;
    // A copy of the line is read while the map is overwritten in place; otherwise the sum would
    // subtract values already blurred.
    std::vector<int> line(static_cast<std::size_t>(length));
    for (int l = 0; l < lines; ++l) {
        const int first = along_rows ? l * width : l;
        for (int i = 0; i < length; ++i)
            line[static_cast<std::size_t>(i)] = alpha[static_cast<std::size_t>(first + i * step)];
        int sum = 0;
        const int span = 2 * radius + 1;
        // Positions beyond the ends count as 0, so the shadow fades towards the image's border.
        auto at = [&](int i) { return i < 0 || i >= length ? 0 : line[static_cast<std::size_t>(i)]; };
        for (int i = -radius; i <= radius; ++i)
            sum += at(i);
        for (int i = 0; i < length; ++i) {
            alpha[static_cast<std::size_t>(first + i * step)] = sum / span;
            sum += at(i + radius + 1) - at(i - radius);
        }
    }
}

} // namespace

qreal soft_shadow::blur_of(qreal card_width)
{
    return std::max<qreal>(3, card_width * 0.1);
}

QPointF soft_shadow::offset_of(qreal card_width)
{
    return {std::max<qreal>(1, card_width * 0.045), std::max<qreal>(2, card_width * 0.085)};
}

QRectF soft_shadow::area(const QRectF& block, qreal card_width)
{
    const qreal blur = blur_of(card_width);
    // For cards 100 wide, a 100 x 140 block at (0, 0) gives a 120 x 160 area at (-5.5, -1.5).
    return block.translated(offset_of(card_width)).adjusted(-blur, -blur, blur, blur);
}

const QPixmap& soft_shadow::of(QSize block, qreal card_width, qreal device_pixel_ratio)
{
    // The returned reference is to the member, so a later call with other values changes what it
    // shows.
    if (block == block_ && card_width == card_width_ && device_pixel_ratio == ratio_ && !pixmap_.isNull())
        return pixmap_;
    block_ = block;
    card_width_ = card_width;
    ratio_ = device_pixel_ratio;

    const qreal blur = blur_of(card_width);
    const QSizeF logical = QSizeF(block) + QSizeF(2 * blur, 2 * blur);
    const QSize device = (logical * device_pixel_ratio).toSize();
    QImage mask(device, QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    {
        // The painter's scope ends before the pixels are read, since an image should not be
        // accessed directly while being painted on.
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        const qreal radius = card_width * 0.08 * device_pixel_ratio;
        p.drawRoundedRect(QRectF(blur * device_pixel_ratio, blur * device_pixel_ratio,
                                 block.width() * device_pixel_ratio, block.height() * device_pixel_ratio),
                          radius, radius);
    }
    const int w = device.width();
    const int h = device.height();
    std::vector<int> alpha(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        for (int x = 0; x < w; ++x)
            alpha[static_cast<std::size_t>(y * w + x)] = qAlpha(row[x]);
    }
    // A third of the blur for each of three passes: a blur of 10 at ratio 1 gives radius 3,
    // spreading 9 pixels in all.
    const int radius = std::max(1, static_cast<int>(std::lround(blur * device_pixel_ratio / 3)));
    for (int pass = 0; pass < 3; ++pass) {
        box_blur(alpha, w, h, radius, true);
        box_blur(alpha, w, h, radius, false);
    }
    // A shadow at full strength darkens the table by more than half.
    constexpr int strongest = 150;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(mask.scanLine(y));
        // Black stays valid in the premultiplied format at any alpha; a blurred 128 becomes 128 *
        // 150 / 255 = 75.
        for (int x = 0; x < w; ++x)
            row[x] = qRgba(0, 0, 0, alpha[static_cast<std::size_t>(y * w + x)] * strongest / 255);
    }
    pixmap_ = QPixmap::fromImage(mask);
    pixmap_.setDevicePixelRatio(device_pixel_ratio);
    return pixmap_;
}

} // namespace velanor
