#include "assets/card_back.h"

#include "assets/back_designs.h"
#include "assets/card_blank.h"
#include "assets/palette.h"

#include <QPainterPath>
#include <QPen>

#include <array>

namespace velanor::art {

namespace {

const QRectF design_area{4.0, 4.0, 63.0, 88.0};
constexpr qreal design_corner_radius = 2.5;

using design_painter = void (*)(QPainter&, const QRectF&);

constexpr std::array<design_painter, 6> designs{paint_misty, paint_rose,  paint_mid_earth,
                                                paint_roman, paint_pedal, paint_stained};

// The design is clipped to a plain rectangle and its corners then painted
// back to the white margin: a rounded clip path would force the slow
// masked clipping on every stroke of the pattern.
void round_off_corners(QPainter& painter, const QPainterPath& area)
{
    QPainterPath corners;
    corners.addRect(design_area.adjusted(-0.5, -0.5, 0.5, 0.5));
    painter.fillPath(corners.subtracted(area), palette::paper);
}

} // namespace

void paint_back(QPainter& painter, int back)
{
    paint_blank_card(painter);

    QPainterPath area;
    area.addRoundedRect(design_area, design_corner_radius, design_corner_radius);
    painter.save();
    painter.setClipRect(design_area, Qt::IntersectClip);
    designs.at(static_cast<std::size_t>(back))(painter, design_area);
    painter.restore();

    painter.save();
    round_off_corners(painter, area);
    painter.setPen(QPen(palette::ink, 0.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(area);
    painter.restore();
}

} // namespace velanor::art
