/*
 * Paints the patterned card backs as vector shapes inside the rectangle handed in by paint_back. A
 * painter lays its ground first, then a repeat where it has one, then ornaments and frames, so
 * later shapes cover earlier ones and the order of calls matters. Grids overrun the rectangle and
 * rely on the clip paint_back sets; its save and restore also undo pen and brush changes.
 * Ornaments have fixed sizes that suit an area of 63 by 88 units and don't grow with it.
 */
#include "assets/back_designs.h"

#include "assets/mosaic.h"
#include "assets/palette.h"

#include <QLineF>
#include <QList>
#include <QPainterPath>
#include <QPen>
#include <QRadialGradient>

#include <array>
#include <cmath>
#include <numbers>

namespace velanor::art {

namespace {

// Calls visit for every point of a grid with the given spacing that covers
// area, aligned so that a grid point falls on the area's centre; the
// repeats then stay symmetric however the area is sized.
template <typename Visit>
void for_each_grid_point(const QRectF& area, qreal dx, qreal dy, Visit&& visit)
{
    const QPointF c = area.center();
    // Steps from the centre to past the edge, plus one spare so shapes hanging off a point still
    // cover the border. For a width of 63 and dx of 7, 63 / 14 = 4.5 rounds up to 5 and gives 6,
    // reaching 42 units where 31.5 would do. Both spacings must be above zero.
    const int nx = static_cast<int>(std::ceil(area.width() / (2.0 * dx))) + 1;
    const int ny = static_cast<int>(std::ceil(area.height() / (2.0 * dy))) + 1;
    for (int j = -ny; j <= ny; ++j)
        for (int i = -nx; i <= nx; ++i)
            visit(QPointF(c.x() + i * dx, c.y() + j * dy), i, j);
}

// The radius of 0.62 heights puts the outer colour just past the corners: for 63 by 88 it is 54.6,
// while a corner lies 54.1 from the centre.
void fill_radial(QPainter& painter, const QRectF& area, const QColor& inner, const QColor& outer)
{
    QRadialGradient gradient(area.center(), area.height() * 0.62);
    gradient.setColorAt(0.0, inner);
    gradient.setColorAt(1.0, outer);
    painter.fillRect(area, gradient);
}

// A flower of n rounded petals centred on the origin.
QPainterPath petals(int n, qreal length, qreal width)
{
    // Each petal runs from the origin to (0, -length), which is upwards as y grows downwards, and
    // back, then turns by its share of the circle. Width only places the control points: the petal
    // bulges about 0.68 of it to either side.
    QPainterPath all;
    for (int k = 0; k < n; ++k) {
        QPainterPath petal;
        petal.moveTo(0.0, 0.0);
        petal.cubicTo(-width, -length * 0.35, -width * 0.8, -length, 0.0, -length);
        petal.cubicTo(width * 0.8, -length, width, -length * 0.35, 0.0, 0.0);
        all.addPath(QTransform().rotate(360.0 * k / n).map(petal));
    }
    return all;
}

QPainterPath diamond(QPointF centre, qreal half_width, qreal half_height)
{
    QPainterPath path;
    path.moveTo(centre.x(), centre.y() - half_height);
    path.lineTo(centre.x() + half_width, centre.y());
    path.lineTo(centre.x(), centre.y() + half_height);
    path.lineTo(centre.x() - half_width, centre.y());
    path.closeSubpath();
    return path;
}

// The pen goes along with the path, so the painter's own pen and brush stay as the caller set
// them.
void stroke(QPainter& painter, const QPainterPath& path, const QColor& colour, qreal width)
{
    painter.strokePath(path, QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

// Tiles in shades picked by cell_noise, then the grout between them drawn
// as one batch of lines (each shared edge once, which is also much quicker
// than outlining every tile).
template <std::size_t N>
void paint_mosaic(QPainter& painter, const QRectF& area, qreal cell, qreal jitter,
                  const std::array<QColor, N>& shades, std::uint32_t salt, const QPen& grout)
{
    // Only the two edges meeting at corner 0 are kept for each tile; the other two must come from
    // its neighbours. The lines wait until all tiles are down, or later tiles would cover them.
    QList<QLineF> joints;
    painter.setPen(Qt::NoPen);
    lay_mosaic(area, cell, jitter, [&](const QPolygonF& tile, int column, int row) {
        // The noise must be at least 0 and below 1 to stay inside shades: with four shades, 0.6 *
        // 4 = 2.4 picks shade 2, while exactly 1 would index past the end.
        const auto shade = static_cast<std::size_t>(cell_noise(column, row, salt) * N);
        painter.setBrush(shades[shade]);
        painter.drawPolygon(tile);
        joints << QLineF(tile[0], tile[1]) << QLineF(tile[0], tile[3]);
    });
    painter.setPen(grout);
    painter.drawLines(joints);
}

// The inset runs to the middle of the line, so an inset of 1.6 with a width of 1.0 inks the band
// from 1.1 to 2.1.
void inner_frame(QPainter& painter, const QRectF& area, qreal inset, const QColor& colour, qreal width)
{
    QPainterPath frame;
    frame.addRoundedRect(area.adjusted(inset, inset, -inset, -inset), 1.5, 1.5);
    stroke(painter, frame, colour, width);
}

// ---- Misty -------------------------------------------------------------------

void paint_misty_medallion(QPainter& painter, QPointF c)
{
    QPainterPath oval;
    oval.addEllipse(c, 13.0, 18.0);
    painter.fillPath(oval, QColor(28, 28, 30));
    stroke(painter, oval, QColor(200, 200, 204), 0.8);
    QPainterPath ring;
    ring.addEllipse(c, 11.2, 16.2);
    stroke(painter, ring, QColor(120, 120, 126), 0.4);

    QPainterPath flower = petals(8, 10.0, 3.6);
    flower.translate(c);
    painter.fillPath(flower, QColor(96, 96, 102));
    stroke(painter, flower, QColor(210, 210, 214), 0.45);
    QPainterPath heart;
    heart.addEllipse(c, 2.4, 2.4);
    painter.fillPath(heart, QColor(210, 210, 214));
    stroke(painter, heart, QColor(20, 20, 20), 0.4);
}

} // namespace

void paint_misty(QPainter& painter, const QRectF& area)
{
    fill_radial(painter, area, QColor(168, 168, 172), QColor(48, 48, 52));

    // Overlapping circles, the old "flower" lattice, in black.
    const qreal step = 7.0;
    // Shapes are drawn one by one rather than gathered into one path:
    // stroking a path of hundreds of overlapping parts is many times slower.
    QPainterPath dots;
    painter.setPen(QPen(QColor(16, 16, 18), 0.45));
    painter.setBrush(Qt::NoBrush);
    for_each_grid_point(area, step, step, [&](QPointF p, int, int) {
        // The radius is just over half a cell's diagonal (4.97 against 4.95), so the four circles
        // around a cell meet at its middle, where the small diamond is filled in afterwards.
        painter.drawEllipse(p, step * 0.71, step * 0.71);
        dots.addPath(diamond(p + QPointF(step / 2.0, step / 2.0), 0.9, 0.9));
    });
    painter.fillPath(dots, QColor(220, 220, 224));

    inner_frame(painter, area, 1.6, QColor(18, 18, 20), 1.0);
    paint_misty_medallion(painter, area.center());
}

// ---- Rose --------------------------------------------------------------------

namespace {

const QColor rose_light{246, 170, 194};
const QColor rose_mid{236, 110, 150};
const QColor rose_deep{200, 50, 100};
const QColor rose_line{150, 24, 70};
const QColor leaf_green{70, 140, 60};
const QColor leaf_dark{32, 84, 30};

// The leaf is shaped along the positive x axis and placed by the painter's transform. Angles are
// in degrees, clockwise on screen: 200 points left and slightly up, -25 right and up.
void paint_leaf(QPainter& painter, QPointF base, qreal angle, qreal length)
{
    painter.save();
    painter.translate(base);
    painter.rotate(angle);
    QPainterPath leaf;
    leaf.moveTo(0.0, 0.0);
    leaf.cubicTo(length * 0.3, -length * 0.35, length * 0.8, -length * 0.3, length, 0.0);
    leaf.cubicTo(length * 0.8, length * 0.3, length * 0.3, length * 0.35, 0.0, 0.0);
    painter.fillPath(leaf, leaf_green);
    stroke(painter, leaf, leaf_dark, 0.4);
    QPainterPath rib;
    rib.moveTo(0.0, 0.0);
    rib.lineTo(length * 0.85, 0.0);
    stroke(painter, rib, leaf_dark, 0.3);
    painter.restore();
}

void paint_blossom(QPainter& painter, QPointF c)
{
    auto ring = [&](int n, qreal length, qreal width, qreal turn, const QColor& fill) {
        // The petals turn about the origin first and move to c second; the other order would swing
        // them away from the bloom.
        QPainterPath p = QTransform().translate(c.x(), c.y()).rotate(turn).map(petals(n, length, width));
        painter.fillPath(p, fill);
        stroke(painter, p, rose_line, 0.4);
    };
    // Largest ring first, since each smaller one covers the middle of the one before. The 36
    // degrees are half the 72 between five petals, so the middle ring's petals show between the
    // inner ones.
    ring(6, 15.5, 8.8, 0.0, rose_light);
    ring(5, 11.5, 7.0, 36.0, rose_mid);
    ring(5, 7.2, 5.0, 0.0, rose_deep);

    // The tight bud at the heart, wound as a spiral.
    QPainterPath spiral;
    const int steps = 60;
    for (int k = 0; k <= steps; ++k) {
        // The line winds 1.6 turns while its radius grows from 0.3 to about 4.3, well within the
        // inner petals' length of 7.2.
        const qreal t = 3.2 * std::numbers::pi * k / steps;
        const QPointF p = c + QPointF(std::cos(t), std::sin(t)) * (0.3 + 0.4 * t);
        if (k == 0)
            spiral.moveTo(p);
        else
            spiral.lineTo(p);
    }
    stroke(painter, spiral, rose_line, 0.55);
}

} // namespace

void paint_rose(QPainter& painter, const QRectF& area)
{
    painter.fillRect(area, palette::paper);
    inner_frame(painter, area, 1.5, rose_mid, 0.8);
    inner_frame(painter, area, 3.0, rose_light, 0.4);

    // The stem starts from the area's bottom edge but the leaves are placed from the bloom, so a
    // different height would pull them apart. The blossom is painted last to hide the stem's upper
    // end.
    const QPointF bloom = area.center() - QPointF(0.0, 10.0);
    QPainterPath stem;
    stem.moveTo(area.center().x() + 2.0, area.bottom() - 8.0);
    stem.cubicTo(area.center().x() - 6.0, area.bottom() - 22.0, bloom.x() + 5.0, bloom.y() + 22.0, bloom.x(),
                 bloom.y() + 8.0);
    stroke(painter, stem, leaf_dark, 1.4);
    paint_leaf(painter, QPointF(bloom.x() - 0.8, bloom.y() + 26.0), 200.0, 13.0);
    paint_leaf(painter, QPointF(bloom.x() + 0.2, bloom.y() + 34.0), -25.0, 12.0);
    paint_leaf(painter, QPointF(bloom.x() + 0.6, bloom.y() + 18.0), -40.0, 9.0);
    paint_blossom(painter, bloom);
}

// ---- Mid-Earth -----------------------------------------------------------------

namespace {

void paint_gold_star(QPainter& painter, QPointF c, qreal outer, qreal inner, int points)
{
    QPolygonF star;
    for (int k = 0; k < 2 * points; ++k) {
        // Corners alternate between the two radii, and the quarter turn taken off puts the first
        // at the top. Eight points make 16 corners, 22.5 degrees apart.
        const qreal angle = std::numbers::pi * k / points - std::numbers::pi / 2.0;
        const qreal r = (k % 2 == 0) ? outer : inner;
        star << c + QPointF(std::cos(angle), std::sin(angle)) * r;
    }
    QPainterPath path;
    path.addPolygon(star);
    path.closeSubpath();
    painter.fillPath(path, palette::gold_light);
    stroke(painter, path, QColor(120, 70, 10), 0.4);
}

} // namespace

void paint_mid_earth(QPainter& painter, const QRectF& area)
{
    fill_radial(painter, area, QColor(186, 36, 36), QColor(110, 14, 18));

    const qreal step = 8.0;
    QList<QLineF> lattice;
    QPainterPath studs;
    for_each_grid_point(area, step, step, [&](QPointF p, int i, int j) {
        // Each point draws only its two downward diagonals; the upward ones come from the row
        // above, so no segment is drawn twice.
        lattice << QLineF(p, p + QPointF(step, step)) << QLineF(p, p + QPointF(-step, step));
        // Testing against 0 also works left of and above the centre, where a negative sum can
        // leave a remainder of -1. Round and pointed studs thus alternate like a chessboard.
        if ((i + j) % 2 == 0)
            studs.addEllipse(p, 1.0, 1.0);
        else
            studs.addPath(diamond(p, 1.4, 2.0));
    });
    painter.setPen(QPen(palette::gold, 0.5));
    painter.drawLines(lattice);
    painter.fillPath(studs, palette::gold_light);

    const QPointF c = area.center();
    QPainterPath medallion = diamond(c, 19.0, 26.0);
    painter.fillPath(medallion, QColor(120, 12, 16));
    stroke(painter, medallion, palette::gold, 1.4);
    stroke(painter, diamond(c, 15.5, 21.5), palette::gold_light, 0.5);
    QPainterPath ring;
    ring.addEllipse(c, 9.0, 9.0);
    stroke(painter, ring, palette::gold, 0.9);
    paint_gold_star(painter, c, 8.0, 3.6, 8);
    QPainterPath heart;
    heart.addEllipse(c, 2.0, 2.0);
    painter.fillPath(heart, QColor(150, 16, 20));
    stroke(painter, heart, palette::gold_light, 0.5);
    // The small stars cover the four points of the inner line and still end inside the medallion:
    // 22.5 + 2.2 = 24.7 of 26, and 16 + 2.2 = 18.2 of 19.
    for (QPointF tip : {QPointF(0, -22.5), QPointF(0, 22.5), QPointF(-16.0, 0), QPointF(16.0, 0)})
        paint_gold_star(painter, c + tip, 2.2, 1.0, 4);

    inner_frame(painter, area, 1.5, palette::gold, 1.0);
}

// ---- Roman -------------------------------------------------------------------

void paint_roman(QPainter& painter, const QRectF& area)
{
    const QColor stone{196, 192, 202};
    const QColor shade{150, 146, 158};
    const QColor purple{92, 40, 132};
    painter.fillRect(area, stone);

    const qreal step = 5.25;
    QList<QRectF> squares;
    QList<QLineF> crosses;
    QPainterPath gems;
    for_each_grid_point(area, step, step, [&](QPointF p, int i, int j) {
        // Half the size of a square or cross. At 1.89, neighbours 5.25 apart keep a gap of 1.47,
        // less the pen widths.
        const qreal h = step * 0.36;
        if ((i + j) % 2 == 0) {
            squares << QRectF(p - QPointF(h, h), p + QPointF(h, h));
            gems.addPath(diamond(p, 0.9, 0.9));
        } else {
            crosses << QLineF(p - QPointF(h, 0), p + QPointF(h, 0))
                    << QLineF(p - QPointF(0, h), p + QPointF(0, h));
        }
    });
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(shade, 0.8));
    painter.drawLines(crosses);
    painter.setPen(QPen(purple, 0.7, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawRects(squares);
    painter.fillPath(gems, purple);

    inner_frame(painter, area, 1.0, purple, 1.2);
}

// ---- Pedal -------------------------------------------------------------------

namespace {

const QColor mosaic_blue{36, 74, 170};
const QColor flower_red{206, 30, 34};

// Drawn for the top left corner, growing right and down; a factor of -1 mirrors it for the others,
// so at the right edge a local x of 15 lands 15 units inside. Other factors would also change the
// line thickness.
void paint_blue_scroll(QPainter& painter, QPointF corner, qreal sx, qreal sy)
{
    painter.save();
    painter.translate(corner);
    painter.scale(sx, sy);
    QPainterPath scroll;
    scroll.moveTo(2.0, 15.0);
    scroll.cubicTo(2.0, 6.0, 6.0, 2.0, 15.0, 2.0);
    scroll.moveTo(4.5, 13.0);
    scroll.cubicTo(4.5, 8.0, 8.0, 4.5, 13.0, 4.5);
    scroll.moveTo(8.0, 8.0);
    scroll.cubicTo(10.5, 10.5, 11.5, 8.0, 10.0, 7.0);
    stroke(painter, scroll, mosaic_blue, 1.1);
    QPainterPath gem = diamond(QPointF(7.0, 7.0), 1.6, 1.6);
    painter.fillPath(gem, mosaic_blue);
    painter.restore();
}

} // namespace

void paint_pedal(QPainter& painter, const QRectF& area)
{
    const std::array<QColor, 4> yellows{QColor(248, 208, 56), QColor(240, 192, 44), QColor(250, 222, 96),
                                        QColor(232, 180, 36)};
    paint_mosaic(painter, area, 3.6, 0.35, yellows, 7, QPen(QColor(176, 128, 24), 0.3));

    const QPointF c = area.center();
    for (qreal sx : {1.0, -1.0})
        for (qreal sy : {1.0, -1.0})
            paint_blue_scroll(
                painter, QPointF(sx > 0 ? area.left() : area.right(), sy > 0 ? area.top() : area.bottom()),
                sx, sy);
    for (QPointF tip : {QPointF(0, -30.0), QPointF(0, 30.0), QPointF(-22.0, 0), QPointF(22.0, 0)}) {
        painter.fillPath(diamond(c + tip, 2.6, 3.6), mosaic_blue);
        stroke(painter, diamond(c + tip, 2.6, 3.6), palette::paper, 0.4);
    }

    QPainterPath ring;
    ring.addEllipse(c, 17.0, 17.0);
    stroke(painter, ring, mosaic_blue, 1.6);
    QPainterPath dots;
    for (int k = 0; k < 16; ++k) {
        // The half step keeps the dots off the axes, the first lying at 11.25 degrees, which
        // leaves room for the diamonds at the sides.
        const qreal a = 2.0 * std::numbers::pi * (k + 0.5) / 16.0;
        dots.addEllipse(c + QPointF(std::cos(a), std::sin(a)) * 19.5, 0.9, 0.9);
    }
    painter.fillPath(dots, mosaic_blue);

    // Turned by half the 45 degrees between petals, so the longer outer petals show in the gaps of
    // the inner flower.
    QPainterPath outer = QTransform().translate(c.x(), c.y()).rotate(22.5).map(petals(8, 14.5, 6.0));
    painter.fillPath(outer, QColor(236, 84, 60));
    stroke(painter, outer, QColor(120, 10, 14), 0.45);
    QPainterPath inner = QTransform().translate(c.x(), c.y()).map(petals(8, 11.0, 4.6));
    painter.fillPath(inner, flower_red);
    stroke(painter, inner, QColor(120, 10, 14), 0.45);
    QPainterPath heart;
    heart.addEllipse(c, 3.4, 3.4);
    painter.fillPath(heart, QColor(250, 214, 80));
    stroke(painter, heart, QColor(120, 10, 14), 0.45);
}

// ---- Stained -----------------------------------------------------------------

namespace {

// Two arms winding out from the middle, like a stained-glass roundel.
QPainterPath swirl(QPointF c, qreal reach, qreal turns)
{
    // The radius grows evenly with the angle from 1.2 to reach, and the second arm starts half a
    // turn on. Heights are stretched by 1.25, so a reach of 24 can extend to 30 vertically. turns
    // must not be zero, as the end angle is a divisor.
    QPainterPath path;
    const int steps = 160;
    const qreal end_angle = 2.0 * std::numbers::pi * turns;
    for (int arm = 0; arm < 2; ++arm) {
        for (int k = 0; k <= steps; ++k) {
            const qreal t = end_angle * k / steps;
            const qreal r = 1.2 + (reach - 1.2) * t / end_angle;
            const qreal a = t + arm * std::numbers::pi;
            const QPointF p = c + QPointF(std::cos(a) * r, std::sin(a) * r * 1.25);
            if (k == 0)
                path.moveTo(p);
            else
                path.lineTo(p);
        }
    }
    return path;
}

} // namespace

void paint_stained(QPainter& painter, const QRectF& area)
{
    const std::array<QColor, 4> whites{QColor(255, 255, 255), QColor(244, 246, 250), QColor(234, 238, 245),
                                       QColor(248, 248, 244)};
    paint_mosaic(painter, area, 4.4, 0.45, whites, 11, QPen(QColor(150, 158, 172), 0.35));

    const QPointF c = area.center();
    const QPainterPath arms = swirl(c, 24.0, 1.35);
    // One path is stroked three times, each time narrower, so the wider strokes remain as edging:
    // 0.4 of brown and 0.7 of gold on either side of the blue. Any other order would hide a
    // colour.
    stroke(painter, arms, QColor(120, 84, 16), 4.4);
    stroke(painter, arms, palette::gold, 3.6);
    stroke(painter, arms, QColor(22, 36, 104), 2.2);

    QPainterPath heart;
    heart.addEllipse(c, 2.6, 2.6);
    painter.fillPath(heart, palette::gold_light);
    stroke(painter, heart, QColor(22, 36, 104), 0.8);
    // Blue inks 0.6 to 1.8 and gold 2.1 to 2.7, leaving 0.3 of mosaic between the frames.
    inner_frame(painter, area, 1.2, QColor(22, 36, 104), 1.2);
    inner_frame(painter, area, 2.4, palette::gold, 0.6);
}

} // namespace velanor::art
