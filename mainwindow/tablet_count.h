#pragma once
// How many cards are left to turn in the tablet, drawn small on its corner:
// two like cards turned one after the other look as if the click did
// nothing, the count shows that it did.

#include <QRect>

class QPainter;

namespace velanor {

// The badge's place on the tablet's lower right corner.
QRect tablet_count_rect(const QRectF& tablet);
// Draws the count, nothing for 0.
void paint_tablet_count(QPainter& painter, const QRectF& tablet, int count);
// The badge's fill: the colour a test looks for.
inline constexpr unsigned tablet_count_fill = 0xfff4f0e0;

} // namespace velanor
