/*
 * Supplies the drawing helpers for the dress, head and held objects. fill_outlined and set_line
 * leave their pen and brush on the painter, so code that then draws directly must set what it
 * needs.
 */
#include "assets/court_parts.h"

#include "assets/palette.h"

#include <QPen>
#include <QPolygonF>

namespace velanor::art::court {

namespace {

constexpr qreal outline_width = 0.45;

} // namespace

void fill_outlined(QPainter& painter, const QPainterPath& path, const QColor& colour)
{
    // The pen scales with the painter, so outlines on the head, enlarged 1.3 times, come out 0.585
    // wide.
    painter.setPen(QPen(palette::ink, outline_width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(colour);
    painter.drawPath(path);
}

void fill_outlined_ellipse(QPainter& painter, QPointF centre, qreal rx, qreal ry, const QColor& colour)
{
    QPainterPath path;
    path.addEllipse(centre, rx, ry);
    fill_outlined(painter, path, colour);
}

QPainterPath polygon_path(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(points));
    // addPolygon leaves the outline open; closing it draws the last edge.
    path.closeSubpath();
    return path;
}

void set_line(QPainter& painter, const QColor& colour, qreal width)
{
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
}

} // namespace velanor::art::court
