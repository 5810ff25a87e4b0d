#include "assets/court_figure.h"

#include "assets/court_parts.h"
#include "assets/design_space.h"
#include "assets/palette.h"
#include "assets/suit_pips.h"

#include <QPen>

namespace velanor::art {

namespace {

// The frame, in card design units: tall and narrow, so that the corner
// indices beside it can be large. The figure is drawn about the frame's
// middle, its upper half at negative y, and turned round for the lower half.
const QRectF frame{15.5, 4.0, 40.0, 88.0};
constexpr qreal half_width = 20.0;
constexpr qreal half_height = 44.0;
constexpr qreal frame_line_width = 0.6;

// The figure's own drawing is a little wider than the frame, which cuts off
// the outer edges of the sleeves as on a printed card; it is lifted so that
// the crown nearly touches the frame's top.
constexpr qreal figure_scale = 1.0;
constexpr qreal figure_lift = 2.5;
const QPointF pip_beside_head{-15.0, -31.0};
constexpr qreal pip_height = 7.5;

void paint_figure(QPainter& painter, const court::look& figure)
{
    court::paint_dress(painter, figure);
    const bool behind = court::held_behind_head(figure.object);
    if (behind)
        court::paint_held_object(painter, figure.object);
    court::paint_head(painter, figure);
    if (!behind)
        court::paint_held_object(painter, figure.object);
    court::paint_hand(painter);
}

void paint_half(QPainter& painter, int suit, int rank)
{
    const court::look& figure = court::look_of(suit, rank);
    painter.save();
    painter.translate(frame.center());
    painter.setClipRect(QRectF(-half_width, -half_height, 2.0 * half_width, half_height), Qt::IntersectClip);
    if (figure.faces_left)
        painter.scale(-1.0, 1.0);
    painter.translate(0.0, -figure_lift);
    painter.scale(figure_scale, figure_scale);
    paint_figure(painter, figure);
    paint_pip(painter, suit, pip_beside_head, pip_height);
    painter.restore();
}

void paint_frame_line(QPainter& painter)
{
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(palette::court_yellow_dark, 0.9));
    painter.drawRect(frame.adjusted(0.9, 0.9, -0.9, -0.9));
    painter.setPen(QPen(palette::ink, frame_line_width));
    painter.drawRect(frame);
}

} // namespace

void paint_court_card(QPainter& painter, int suit, int rank)
{
    painter.save();
    // Clipped to the inner edge of the frame's black line, which the figure
    // never shows beyond: an edge between pixels is cut alike at either end.
    painter.setClipRect(frame.adjusted(frame_line_width / 2, frame_line_width / 2, -frame_line_width / 2,
                                       -frame_line_width / 2));
    draw_both_ends(painter, [&] { paint_half(painter, suit, rank); });
    painter.restore();
    painter.setPen(QPen(palette::ink, 0.5));
    painter.drawLine(QPointF(frame.left(), card_centre.y()), QPointF(frame.right(), card_centre.y()));
    paint_frame_line(painter);
}

} // namespace velanor::art
