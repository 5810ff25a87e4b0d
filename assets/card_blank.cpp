#include "assets/card_blank.h"

#include "assets/design_space.h"
#include "assets/palette.h"

#include <QPen>

namespace velanor::art {

namespace {

// Half a unit in from the edge, so a one-unit border covers whole pixels
// at the natural size.
constexpr qreal border_width = 1.0;
constexpr qreal corner_radius = 4.0;

} // namespace

const QPainterPath& card_outline()
{
    static const QPainterPath outline = [] {
        QPainterPath path;
        const qreal inset = border_width / 2.0;
        path.addRoundedRect(QRectF(QPointF(0, 0), card_design_size).adjusted(inset, inset, -inset, -inset),
                            corner_radius, corner_radius);
        return path;
    }();
    return outline;
}

void paint_blank_card(QPainter& painter)
{
    painter.save();
    painter.setPen(QPen(palette::ink, border_width));
    painter.setBrush(palette::paper);
    painter.drawPath(card_outline());
    painter.restore();
}

} // namespace velanor::art
