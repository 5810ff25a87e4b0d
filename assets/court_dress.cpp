/*
 * Draws a court figure's robe and what lies on it, from the back layer to the front. paint_dress
 * passes one look to the helpers, which take their colours from it, while its rank decides on
 * belt, cape and necklace. The parts share one set of coordinates, with y growing downwards, and
 * the neckline, collar, buckle and pendant are centred on x = 1, not 0.
 */
#include "assets/court_parts.h"
#include "assets/palette.h"

namespace velanor::art::court {

namespace {

constexpr qreal w = shoulder_width;

QPainterPath robe_outline()
{
    QPainterPath robe;
    robe.moveTo(-w, hem);
    robe.lineTo(-w, -5.0);
    robe.cubicTo(-21.5, -10.0, -17.0, -13.0, -10.5, -14.2);
    robe.lineTo(-3.0, -15.0);
    robe.lineTo(5.0, -15.0);
    robe.lineTo(12.5, -14.2);
    robe.cubicTo(19.0, -13.0, 21.5, -10.0, w, -5.0);
    robe.lineTo(w, hem);
    robe.closeSubpath();
    return robe;
}

// The sleeves give the figure arms: the left hangs down, the right is raised
// to hold the figure's object. Black bands cross the hanging one.
void paint_sleeves(QPainter& painter, const look& figure)
{
    QPainterPath left;
    // Starts at the robe's shoulder point with the same two control points as robe_outline, so the
    // sleeve hugs the shoulder; change both together.
    left.moveTo(-w, -5.0);
    left.cubicTo(-21.5, -10.0, -17.0, -13.0, -12.5, -14.0);
    left.cubicTo(-11.0, -9.0, -12.0, -4.0, -13.0, hem);
    left.lineTo(-w, hem);
    left.closeSubpath();
    fill_outlined(painter, left, figure.sleeve);

    QPainterPath right;
    right.moveTo(12.5, -14.0);
    right.cubicTo(17.5, -13.2, 20.5, -11.0, 19.0, -7.0);
    right.lineTo(12.0, -7.0);
    right.cubicTo(11.0, -9.5, 11.2, -12.0, 12.5, -14.0);
    right.closeSubpath();
    fill_outlined(painter, right, figure.sleeve);

    set_line(painter, palette::ink, 0.6);
    for (qreal y : {-9.5, -6.5, -3.5, -0.5, 2.5, 5.5})
        painter.drawLine(QPointF(-w, y - 1.0), QPointF(-12.6, y));
    painter.drawLine(QPointF(12.6, -9.4), QPointF(19.4, -9.4));
}

// A placket down the front and a V collar, studded with black.
void paint_front(QPainter& painter, const look& figure)
{
    fill_outlined(painter, polygon_path({{-1.2, -8.0}, {3.2, -8.0}, {4.0, hem}, {-2.0, hem}}), figure.trim);
    // Laid over the placket's top edge at -8, which the V hides as it runs down to -3.5.
    fill_outlined(
        painter,
        polygon_path({{-9.0, -14.5}, {-5.0, -14.9}, {1.0, -7.0}, {7.0, -14.9}, {11.0, -14.5}, {1.0, -3.5}}),
        figure.trim);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette::ink);
    // Five dots follow the V and three run down the placket; a belt's buckle later covers the one
    // at y = 2.4.
    for (QPointF dot : {QPointF(-6.0, -12.6), QPointF(-3.2, -9.0), QPointF(1.0, -5.6), QPointF(5.2, -9.0),
                        QPointF(8.0, -12.6), QPointF(1.0, -1.6), QPointF(1.0, 2.4), QPointF(1.0, 6.4)})
        painter.drawEllipse(dot, 0.7, 0.7);
}

// A belt across the robe, in the trim colour with a gold buckle.
void paint_belt(QPainter& painter, const look& figure)
{
    QPainterPath belt;
    belt.addRect(QRectF(-12.8, 1.0, 25.6, 2.6));
    fill_outlined(painter, belt, figure.trim);
    QPainterPath buckle;
    buckle.addRoundedRect(QRectF(-0.8, 0.5, 3.6, 3.6), 0.6, 0.6);
    fill_outlined(painter, buckle, palette::gold_light);
}

void paint_pleats(QPainter& painter)
{
    set_line(painter, palette::ink, 0.5);
    // Pleats start below the collar and spread by 12 percent towards the hem: x = -6.5 starts at y
    // = -8.875 and ends at x = -7.28.
    for (qreal x : {-9.5, -6.5, 7.5, 10.0})
        painter.drawLine(QPointF(x, x < 0 ? -10.5 - x * 0.25 : -10.0 + x * 0.1), QPointF(x * 1.12, hem));
}

// The King wears an ermine cape over his shoulders.
void paint_ermine(QPainter& painter)
{
    QPainterPath cape;
    cape.moveTo(-14.5, -13.6);
    cape.cubicTo(-9.0, -15.5, 11.0, -15.5, 16.5, -13.6);
    cape.cubicTo(14.0, -10.5, 9.0, -9.5, 6.5, -12.0);
    cape.lineTo(1.0, -7.0);
    cape.lineTo(-4.5, -12.0);
    cape.cubicTo(-7.0, -9.5, -12.0, -10.5, -14.5, -13.6);
    cape.closeSubpath();
    fill_outlined(painter, cape, palette::paper);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette::ink);
    for (QPointF tail : {QPointF(-11.0, -12.8), QPointF(-7.0, -12.2), QPointF(9.0, -12.2),
                         QPointF(13.0, -12.8), QPointF(1.0, -10.6)})
        painter.drawPath(
            polygon_path({tail + QPointF(-0.5, -0.7), tail + QPointF(0.5, -0.7), tail + QPointF(0.0, 0.9)}));
}

// The Queen wears a necklace with a pendant.
void paint_necklace(QPainter& painter, const look& figure)
{
    QPainterPath chain;
    chain.moveTo(-3.2, -14.5);
    chain.quadTo(1.0, -9.0, 5.2, -14.5);
    set_line(painter, palette::ink, 0.5);
    painter.drawPath(chain);
    // The pendant covers the chain's lowest point, at y = -11.75. It is blue on red trim and red
    // on any other, so it stands out from the trim.
    fill_outlined(painter, polygon_path({{1.0, -12.8}, {2.3, -11.0}, {1.0, -9.2}, {-0.3, -11.0}}),
                  figure.trim == palette::court_red ? palette::court_blue : palette::court_red);
}

} // namespace

// The belt must follow the front to cross the placket, and the cape must follow the sleeves and
// collar to lie over them. A king gets both belt and cape, a queen a necklace but no belt, and any
// other rank just the belt.
void paint_dress(QPainter& painter, const look& figure)
{
    fill_outlined(painter, robe_outline(), figure.robe);
    paint_pleats(painter);
    paint_sleeves(painter, figure);
    paint_front(painter, figure);
    if (figure.rank != queen)
        paint_belt(painter, figure);
    if (figure.rank == king)
        paint_ermine(painter);
    if (figure.rank == queen)
        paint_necklace(painter, figure);
}

} // namespace velanor::art::court
