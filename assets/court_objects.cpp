/*
 * Paints what a court figure holds up, and the hand that holds it. paint_held_object() picks one
 * painter by the held value, and each of them builds its object from back to front along the
 * vertical line through raised_hand. The caller owns the order: it asks held_behind_head() whether
 * the object goes before or after the head, and paints the hand last so that it closes over shafts
 * and stems. Objects are drawn for a hand at the right; the caller's mirroring serves figures that
 * face left.
 */
#include "assets/court_parts.h"
#include "assets/palette.h"

namespace velanor::art::court {

namespace {

// The upright line the objects stand on, 15.0 in half-figure units. Heights are negative above the
// middle line, so a top has a smaller y than a bottom.
const qreal x = raised_hand.x();

void paint_upright_sword(QPainter& painter)
{
    fill_outlined(
        painter,
        polygon_path({{x - 0.9, -11.5}, {x - 0.9, -33.5}, {x, -36.5}, {x + 0.9, -33.5}, {x + 0.9, -11.5}}),
        palette::paper);
    set_line(painter, palette::ink, 0.3);
    painter.drawLine(QPointF(x, -33.0), QPointF(x, -12.5));
    // The guard spans y from -12.6 to -11.0 and hides the blade's square lower end at -11.5, so it
    // is painted after the blade.
    QPainterPath guard;
    guard.addRoundedRect(QRectF(x - 3.6, -12.6, 7.2, 1.6), 0.8, 0.8);
    fill_outlined(painter, guard, palette::court_yellow);
}

// The sword raised over the shoulder, its blade passing behind the head.
void paint_sword_behind_head(QPainter& painter)
{
    painter.save();
    // Turns about the hand, which stays in place. A negative angle leans the sword to the left,
    // towards the head: its point moves from (15.0, -36.5) to about (-1.8, -31.1), where the head
    // painted afterwards covers it.
    painter.translate(raised_hand);
    painter.rotate(-36.0);
    painter.translate(-raised_hand);
    paint_upright_sword(painter);
    painter.restore();
}

// A shaft 1.1 wide about x. top must be the smaller number, since the height is bottom - top:
// -35.0 and -3.0 give 32. The callers end their shafts between -5.0 and -1.0, below the hand's
// lower edge at -6.2, so that the shaft comes out under the fist.
void paint_staff(QPainter& painter, qreal top, qreal bottom, const QColor& colour)
{
    QPainterPath staff;
    staff.addRect(QRectF(x - 0.55, top, 1.1, bottom - top));
    fill_outlined(painter, staff, colour);
}

void paint_battle_axe(QPainter& painter)
{
    paint_staff(painter, -35.0, -3.0, palette::hair_brown);
    // The blade starts at x + 0.5, just inside the shaft's edge at x + 0.55, so no gap shows
    // between them; the spike on the other side does the same.
    QPainterPath blade;
    blade.moveTo(x + 0.5, -34.0);
    blade.cubicTo(x + 2.5, -35.5, x + 4.2, -34.0, x + 4.5, -30.5);
    blade.cubicTo(x + 4.2, -27.0, x + 2.5, -25.5, x + 0.5, -27.0);
    blade.closeSubpath();
    fill_outlined(painter, blade, palette::paper);
    set_line(painter, palette::ink, 0.35);
    painter.drawLine(QPointF(x + 3.6, -33.0), QPointF(x + 3.6, -28.0));
    fill_outlined(painter, polygon_path({{x - 0.5, -32.0}, {x - 3.0, -30.5}, {x - 0.5, -29.0}}),
                  palette::paper);
    // The tip stands exactly on the shaft's upper end at -35.0.
    fill_outlined(painter, polygon_path({{x, -38.0}, {x + 1.2, -35.0}, {x - 1.2, -35.0}}),
                  palette::court_yellow);
}

void paint_orb(QPainter& painter)
{
    // With a radius of 3.6 the ball reaches down to y = -10.2, just above the hand's upper edge at
    // -9.8.
    const QPointF centre{x, -13.8};
    constexpr qreal r = 3.6;
    fill_outlined_ellipse(painter, centre, r, r, palette::court_yellow);
    set_line(painter, palette::court_yellow_dark, 0.8);
    painter.drawLine(centre + QPointF(-r, 0.0), centre + QPointF(r, 0.0));
    // The upright band stops at the centre, so only the upper half of the ball is divided.
    painter.drawLine(centre + QPointF(0.0, -r), centre + QPointF(0.0, 0.0));
    fill_outlined_ellipse(painter, centre + QPointF(0.0, 1.8), 0.8, 0.8, palette::court_red);
    // The cross is one outline of twelve corners, up the left side and down the right. Its foot at
    // -17.2 lies inside the ball, whose top is at -17.4, so the two join.
    fill_outlined(painter,
                  polygon_path({{x - 0.5, -17.2},
                                {x - 0.5, -19.0},
                                {x - 1.7, -19.0},
                                {x - 1.7, -20.0},
                                {x - 0.5, -20.0},
                                {x - 0.5, -21.4},
                                {x + 0.5, -21.4},
                                {x + 0.5, -20.0},
                                {x + 1.7, -20.0},
                                {x + 1.7, -19.0},
                                {x + 0.5, -19.0},
                                {x + 0.5, -17.2}}),
                  palette::court_yellow);
}

// Starts at the middle of the hand, which later hides that end, and bends slightly to the left and
// then to the right. It has to be painted before the flower, which covers the end at bloom.
void paint_stem(QPainter& painter, QPointF bloom)
{
    set_line(painter, palette::ink, 0.6);
    QPainterPath stem;
    stem.moveTo(raised_hand);
    stem.cubicTo(QPointF(x - 1.0, -14.0), QPointF(x + 1.5, -20.0), bloom);
    painter.drawPath(stem);
}

// The leaf's root is fixed at (x + 0.2, -17.5) and does not follow the stem. It fits because both
// flowers bring the stem's midpoint to about (x + 0.25, -17); moving a bloom far would part leaf
// and stem.
void paint_stem_leaf(QPainter& painter, const QColor& colour)
{
    QPainterPath leaf;
    leaf.moveTo(x + 0.2, -17.5);
    leaf.cubicTo(x + 2.0, -19.5, x + 4.0, -19.0, x + 4.5, -18.0);
    leaf.cubicTo(x + 3.0, -16.8, x + 1.5, -16.8, x + 0.2, -17.5);
    fill_outlined(painter, leaf, colour);
}

void paint_rose(QPainter& painter)
{
    const QPointF bloom{x + 0.5, -27.0};
    paint_stem(painter, bloom);
    paint_stem_leaf(painter, palette::ink);
    for (int petal = 0; petal < 5; ++petal) {
        // Each angle is counted from upright, for example 216 degrees for petal 3, so the turn is
        // undone after every petal; otherwise the angles would add up.
        painter.save();
        painter.translate(bloom);
        painter.rotate(72.0 * petal);
        // Centred 1.9 above the bloom with a half height of 1.9, so each petal's inner end touches
        // the middle and its outer end lies 3.8 away.
        fill_outlined_ellipse(painter, QPointF(0.0, -1.9), 1.5, 1.9, palette::court_red);
        painter.restore();
    }
    // Covers the spot where the five petals overlap, so it comes last.
    fill_outlined_ellipse(painter, bloom, 1.1, 1.1, palette::court_yellow);
}

void paint_tulip(QPainter& painter)
{
    // Here bloom is the foot of the cup, where the stem ends, not its middle as with the rose; the
    // cup rises from y = -26.0 to -32.2.
    const QPointF bloom{x + 0.5, -26.0};
    paint_stem(painter, bloom);
    paint_stem_leaf(painter, palette::leaf_green);
    const qreal bx = bloom.x(), by = bloom.y();
    QPainterPath cup;
    cup.moveTo(bx - 3.0, by - 5.5);
    cup.lineTo(bx - 1.5, by - 3.6);
    cup.lineTo(bx, by - 6.2);
    cup.lineTo(bx + 1.5, by - 3.6);
    cup.lineTo(bx + 3.0, by - 5.5);
    cup.cubicTo(bx + 3.4, by - 2.0, bx + 2.2, by, bx, by);
    cup.cubicTo(bx - 2.2, by, bx - 3.4, by - 2.0, bx - 3.0, by - 5.5);
    cup.closeSubpath();
    fill_outlined(painter, cup, palette::court_red);
    set_line(painter, palette::court_yellow, 0.6);
    painter.drawLine(QPointF(bx, by - 0.8), QPointF(bx, by - 4.2));
}

void paint_sceptre(QPainter& painter)
{
    paint_staff(painter, -30.0, -5.0, palette::court_yellow);
    // The knob reaches down to y = -29.6 and so covers the shaft's end at -30.0.
    fill_outlined_ellipse(painter, QPointF(x, -31.2), 1.6, 1.6, palette::court_yellow);
    for (qreal side : {-1.0, 1.0})
        fill_outlined_ellipse(painter, QPointF(x + side * 1.8, -33.6), 0.9, 1.5, palette::court_yellow);
    // The middle petal follows the side ones and overlaps their inner edges.
    fill_outlined_ellipse(painter, QPointF(x, -34.6), 0.9, 1.8, palette::court_yellow);
    fill_outlined_ellipse(painter, QPointF(x, -31.2), 0.7, 0.7, palette::court_red);
}

// A folded fan, open above the hand, its ribs in gold.
void paint_fan(QPainter& painter)
{
    // The pivot lies just inside the hand's upper edge at -9.8, so the hand covers the point where
    // the ribs meet.
    const QPointF pivot{x, -9.5};
    constexpr qreal radius = 12.5;
    const QRectF around(pivot.x() - radius, pivot.y() - radius, 2 * radius, 2 * radius);
    QPainterPath fan;
    fan.moveTo(pivot);
    // Qt counts these degrees anticlockwise from three o'clock. 55 plus a sweep of 70 ends at 125,
    // so the fan is centred on 90, straight up. The line from the pivot to the start of the arc is
    // added by arcTo().
    fan.arcTo(around, 55.0, 70.0);
    fan.closeSubpath();
    fill_outlined(painter, fan, palette::court_red);
    set_line(painter, palette::court_yellow, 0.5);
    // Six ribs at 65 to 115 degrees; the sides at 55 and 125 are already drawn by the outline.
    // fromPolar() counts angles the same way as arcTo(), and the shorter length keeps the ribs
    // inside the rim.
    for (int rib = 1; rib < 7; ++rib) {
        QLineF line = QLineF::fromPolar(radius - 0.6, 55.0 + 10.0 * rib);
        painter.drawLine(pivot, pivot + QPointF(line.dx(), line.dy()));
    }
}

void paint_halberd(QPainter& painter)
{
    paint_staff(painter, -34.0, -4.0, palette::ink);
    // The point's base and the shaft's end meet at y = -34.0.
    fill_outlined(painter, polygon_path({{x, -37.5}, {x + 1.3, -34.0}, {x - 1.3, -34.0}}),
                  palette::court_yellow);
    QPainterPath blade;
    blade.moveTo(x + 0.5, -32.8);
    blade.cubicTo(x + 3.5, -33.5, x + 5.5, -32.0, x + 6.0, -29.5);
    blade.cubicTo(x + 5.5, -27.0, x + 3.5, -26.0, x + 0.5, -26.8);
    blade.closeSubpath();
    fill_outlined(painter, blade, palette::court_yellow);
}

void paint_leaf(QPainter& painter)
{
    set_line(painter, palette::ink, 0.6);
    // The stalk ends at y = -13.0, inside the leaf that begins at -12.0, so the leaf painted over
    // it hides the join.
    painter.drawLine(raised_hand, QPointF(x, -13.0));
    QPainterPath leaf;
    leaf.moveTo(x, -12.0);
    leaf.cubicTo(x + 6.0, -16.0, x + 5.0, -28.0, x + 1.0, -34.0);
    leaf.cubicTo(x - 4.5, -28.0, x - 5.0, -16.0, x, -12.0);
    leaf.closeSubpath();
    fill_outlined(painter, leaf, palette::leaf_green);
    set_line(painter, palette::court_yellow, 0.45);
    // Midrib and side veins share one path and one stroke. Each moveTo() starts a separate line;
    // for y = -17.0 the left vein runs from (x + 0.6, -17.0) down to (x - 2.2, -14.6).
    QPainterPath vein;
    vein.moveTo(x, -12.5);
    vein.quadTo(x + 1.2, -24.0, x + 0.9, -32.5);
    for (qreal y : {-17.0, -21.0, -25.0, -29.0}) {
        vein.moveTo(x + 0.6, y);
        vein.lineTo(x - 2.2, y + 2.4);
        vein.moveTo(x + 0.7, y - 1.0);
        vein.lineTo(x + 3.0, y + 1.2);
    }
    painter.drawPath(vein);
}

void paint_spear(QPainter& painter)
{
    paint_staff(painter, -31.0, -3.0, palette::hair_brown);
    // The lower half of the diamond covers the shaft's end at -31.0, and the red tassel below it
    // starts at the diamond's lowest point.
    fill_outlined(painter, polygon_path({{x, -38.5}, {x + 1.9, -33.5}, {x, -30.5}, {x - 1.9, -33.5}}),
                  palette::paper);
    fill_outlined(painter,
                  polygon_path({{x - 0.6, -30.5}, {x + 0.6, -30.5}, {x + 1.8, -26.0}, {x - 1.8, -26.0}}),
                  palette::court_red);
}

void paint_arrow(QPainter& painter)
{
    paint_staff(painter, -32.0, -1.0, palette::court_yellow_dark);
    fill_outlined(painter, polygon_path({{x, -37.5}, {x + 1.8, -32.0}, {x - 1.8, -32.0}}), palette::ink);
    // The feathers reach down to y = 0.5, below the middle line, but the lift of 2.5 in
    // paint_half() brings that to -2.0, so the clip at 0 does not cut them.
    for (qreal side : {-1.0, 1.0})
        fill_outlined(painter,
                      polygon_path({{x + side * 0.5, -1.5},
                                    {x + side * 2.6, 0.5},
                                    {x + side * 2.6, -3.5},
                                    {x + side * 0.5, -5.5}}),
                      palette::court_red);
}

} // namespace

// Decides the painting order in paint_figure(). Another object that passes behind the head has to
// be named here too, or it would be painted over the face.
bool held_behind_head(held object)
{
    return object == held::sword_behind_head;
}

void paint_held_object(QPainter& painter, held object)
{
    // Each value of held has its case and there is no default, so compilers that check switches
    // over enums can point out a value added later. A value without a case paints nothing.
    switch (object) {
    case held::sword: paint_upright_sword(painter); break;
    case held::sword_behind_head: paint_sword_behind_head(painter); break;
    case held::battle_axe: paint_battle_axe(painter); break;
    case held::orb: paint_orb(painter); break;
    case held::rose: paint_rose(painter); break;
    case held::sceptre: paint_sceptre(painter); break;
    case held::tulip: paint_tulip(painter); break;
    case held::fan: paint_fan(painter); break;
    case held::halberd: paint_halberd(painter); break;
    case held::leaf: paint_leaf(painter); break;
    case held::spear: paint_spear(painter); break;
    case held::arrow: paint_arrow(painter); break;
    }
}

// Spans y from -9.8 to -6.2; shafts and stems run through or begin in this area and rely on being
// painted earlier.
void paint_hand(QPainter& painter)
{
    fill_outlined_ellipse(painter, raised_hand, 2.1, 1.8, palette::skin);
}

} // namespace velanor::art::court
