/*
 * Works out a round-ended badge from the tablet's rectangle and paints the count in it, saving the
 * painter's state first and restoring it so that later drawing is unaffected.
 */
#include "mainwindow/tablet_count.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace velanor {

QRect tablet_count_rect(const QRectF& tablet)
{
    // A tablet 96 pixels tall gives a badge 19 high and 30 wide; one up to 60 tall gets the least
    // height, 12, to keep the digits legible.
    const qreal height = std::max<qreal>(12, std::round(tablet.height() / 5));
    const qreal width = std::round(height * 1.6);
    return QRectF(tablet.right() - width - 2, tablet.bottom() - height - 2, width, height).toAlignedRect();
}

void paint_tablet_count(QPainter& painter, const QRectF& tablet, int count)
{
    if (count <= 0 || tablet.isEmpty())
        return;
    const QRectF badge = tablet_count_rect(tablet);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(30, 30, 30), 1));
    painter.setBrush(QColor::fromRgba(tablet_count_fill));
    painter.drawRoundedRect(badge.adjusted(0.5, 0.5, -0.5, -0.5), badge.height() / 2, badge.height() / 2);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(std::max(8, static_cast<int>(badge.height() * 0.72)));
    painter.setFont(font);
    painter.setPen(QColor(20, 20, 20));
    painter.drawText(badge, Qt::AlignCenter, QString::number(count));
    painter.restore();
}

} // namespace velanor
