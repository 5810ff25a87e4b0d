/*
 * Builds the four suit outlines as paths around the origin and paints them in the suit's colour.
 * suit_shape() builds the whole table on its first call and then hands out references to it;
 * paint_pip() moves, turns and scales the painter so that the same outline serves every size. The
 * large ornamental spade uses the spade outline as well, so changing its points alters that
 * picture too.
 */
#include "assets/suit_pips.h"

#include "assets/card_art.h"
#include "assets/palette.h"

#include <array>

namespace velanor::art {

namespace {

QPainterPath heart_shape()
{
    QPainterPath path;
    // Runs from the notch down the left side to the tip and back up the right. The right half
    // repeats the left control points with x negated and in reverse order, so change both
    // together.
    path.moveTo(0.0, -0.27);
    path.cubicTo(-0.07, -0.47, -0.5, -0.53, -0.5, -0.19);
    path.cubicTo(-0.5, 0.07, -0.17, 0.24, 0.0, 0.5);
    path.cubicTo(0.17, 0.24, 0.5, 0.07, 0.5, -0.19);
    path.cubicTo(0.5, -0.53, 0.07, -0.47, 0.0, -0.27);
    path.closeSubpath();
    return path;
}

QPainterPath spade_shape()
{
    QPainterPath path;
    path.moveTo(0.0, -0.5);
    path.cubicTo(0.14, -0.27, 0.47, -0.12, 0.47, 0.13);
    path.cubicTo(0.47, 0.38, 0.15, 0.43, 0.04, 0.24);
    // The stem leaves the lobes at x = 0.04 and flares to 0.22 at the foot; the left side mirrors
    // it.
    path.cubicTo(0.06, 0.38, 0.12, 0.45, 0.22, 0.5);
    path.lineTo(-0.22, 0.5);
    path.cubicTo(-0.12, 0.45, -0.06, 0.38, -0.04, 0.24);
    path.cubicTo(-0.15, 0.43, -0.47, 0.38, -0.47, 0.13);
    path.cubicTo(-0.47, -0.12, -0.14, -0.27, 0.0, -0.5);
    path.closeSubpath();
    return path;
}

QPainterPath diamond_shape()
{
    // Slightly hollow sides read as a diamond rather than a rotated square.
    QPainterPath path;
    path.moveTo(0.0, -0.5);
    path.quadTo(0.17, -0.21, 0.39, 0.0);
    path.quadTo(0.17, 0.21, 0.0, 0.5);
    path.quadTo(-0.17, 0.21, -0.39, 0.0);
    path.quadTo(-0.17, -0.21, 0.0, -0.5);
    path.closeSubpath();
    return path;
}

QPainterPath club_shape()
{
    const qreal r = 0.215;
    QPainterPath leaves;
    leaves.addEllipse(QPointF(0.0, -0.285), r, r);
    leaves.addEllipse(QPointF(-0.265, 0.08), r, r);
    leaves.addEllipse(QPointF(0.265, 0.08), r, r);

    // The leaves do not touch: the top and side centres are about 0.451 apart, more than two
    // radii, 0.43. This disc reaches into all three and closes the gaps.
    QPainterPath heart_of_club;
    heart_of_club.addEllipse(QPointF(0.0, 0.0), 0.13, 0.13);

    QPainterPath stem;
    stem.moveTo(-0.045, 0.0);
    stem.cubicTo(-0.045, 0.3, -0.1, 0.44, -0.22, 0.5);
    stem.lineTo(0.22, 0.5);
    stem.cubicTo(0.1, 0.44, 0.045, 0.3, 0.045, 0.0);
    stem.closeSubpath();

    // One united outline, so strokes and fills never show the overlaps.
    QPainterPath club = leaves.united(heart_of_club).united(stem);
    return club.simplified();
}

} // namespace

bool is_red_suit(int suit)
{
    return suit == hearts || suit == diamonds;
}

QColor suit_colour(int suit)
{
    return is_red_suit(suit) ? palette::suit_red : palette::ink;
}

const QPainterPath& suit_shape(int suit)
{
    // The order must match the suit numbers, which index the table. at() throws for a number
    // outside it, and a negative one becomes huge in the cast and throws too.
    static const std::array<QPainterPath, 4> shapes{heart_shape(), spade_shape(), diamond_shape(),
                                                    club_shape()};
    return shapes.at(static_cast<std::size_t>(suit));
}

void paint_pip(QPainter& painter, int suit, QPointF centre, qreal height, bool upside_down)
{
    painter.save();
    // Moving first makes the turn and the scaling act about the pip's own centre. A spade of
    // height 14 centred at y = 19 spans 12 to 26.
    painter.translate(centre);
    if (upside_down)
        painter.rotate(180.0);
    painter.scale(height, height);
    painter.fillPath(suit_shape(suit), suit_colour(suit));
    painter.restore();
}

} // namespace velanor::art
