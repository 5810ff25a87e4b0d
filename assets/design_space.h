#pragma once

#include <QPainter>
#include <QRectF>
#include <QSizeF>

namespace velanor::art {

// Every picture is written in its own design units and mapped onto the
// target, so one drawing serves every size the table can take.
inline constexpr QSizeF card_design_size{71.0, 96.0};
inline constexpr QSizeF logo_design_size{256.0, 256.0};

// The middle of the card, about which the double-ended layouts turn.
inline constexpr QPointF card_centre{35.5, 48.0};

void map_design_onto(QPainter& painter, QSizeF design, const QRectF& target);

// Runs draw once as it is and once turned half a circle about the card's
// centre, the way every double-ended card element is laid out.
template <typename Draw>
void draw_both_ends(QPainter& painter, Draw&& draw)
{
    draw();
    painter.save();
    painter.translate(card_centre);
    painter.rotate(180.0);
    painter.translate(-card_centre);
    draw();
    painter.restore();
}

} // namespace velanor::art
