#include "assets/ornamental_spade.h"

#include "assets/card_art.h"
#include "assets/design_space.h"
#include "assets/palette.h"
#include "assets/suit_pips.h"

#include <QPainterPath>
#include <QPen>

namespace velanor::art {

namespace {

constexpr qreal spade_height = 44.0;
constexpr qreal spade_centre_y = 47.0;
// Squeezed further than this the spade would fade to a hairline, so it is
// shown as the thin upright line of a spade seen edge-on.
constexpr qreal edge_on_limit = 0.02;
constexpr qreal edge_on_width = 1.3;

QPainterPath mirrored(const QPainterPath& half)
{
    QPainterPath both = half;
    both.addPath(QTransform::fromScale(-1.0, 1.0).map(half));
    return both;
}

// Scrolls that spring from the foot of the stem and curl outwards.
QPainterPath foot_scrolls()
{
    QPainterPath half;
    half.moveTo(2.5, 22.2);
    half.cubicTo(8.0, 24.0, 15.0, 24.5, 18.5, 21.5);
    half.cubicTo(21.0, 19.2, 19.5, 16.6, 17.3, 17.4);
    half.cubicTo(15.8, 18.0, 16.3, 20.0, 17.8, 19.7);
    return mirrored(half);
}

// White tracery inside the spade: curls rising from the stem and a small
// spade at the heart.
QPainterPath inner_tracery()
{
    QPainterPath half;
    half.moveTo(0.0, 10.5);
    half.cubicTo(-4.5, 10.0, -10.5, 6.5, -10.0, 1.0);
    half.cubicTo(-9.7, -2.5, -5.5, -3.5, -4.8, -0.6);
    half.cubicTo(-4.3, 1.4, -6.6, 2.2, -7.2, 0.6);
    half.moveTo(0.0, -13.0);
    half.cubicTo(-2.0, -9.5, -5.5, -8.0, -7.5, -5.0);
    return mirrored(half);
}

void paint_edge_on_line(QPainter& painter)
{
    painter.fillRect(QRectF(-edge_on_width / 2.0, -spade_height / 2.0, edge_on_width, spade_height + 4.0),
                     palette::ink);
}

void paint_face_on_spade(QPainter& painter)
{
    painter.setPen(QPen(palette::ink, 1.1, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(foot_scrolls());

    const QPainterPath spade = QTransform::fromScale(spade_height, spade_height).map(suit_shape(spades));
    painter.fillPath(spade, palette::ink);

    // A white line following the outline a little inside it.
    QTransform inset;
    inset.translate(0.0, -1.6);
    inset.scale(0.84, 0.84);
    painter.setPen(QPen(palette::paper, 0.7));
    painter.drawPath(inset.map(spade));

    painter.setPen(QPen(palette::paper, 0.75, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(inner_tracery());

    QPainterPath heart_spade = QTransform::fromScale(9.0, 9.0).map(suit_shape(spades)).translated(0.0, -0.5);
    painter.setPen(QPen(palette::paper, 0.75));
    painter.drawPath(heart_spade);
    painter.setBrush(palette::paper);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(0.0, -16.5), 0.9, 0.9);
    painter.drawEllipse(QPointF(0.0, 14.5), 0.9, 0.9);
}

} // namespace

void paint_ornamental_spade(QPainter& painter, qreal width_factor)
{
    painter.save();
    painter.translate(card_centre.x(), spade_centre_y);
    if (width_factor < edge_on_limit) {
        paint_edge_on_line(painter);
    } else {
        painter.scale(width_factor, 1.0);
        paint_face_on_spade(painter);
    }
    painter.restore();
}

} // namespace velanor::art
