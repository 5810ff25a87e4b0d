#include "assets/court_figure.h"

#include "assets/card_art.h"
#include "assets/design_space.h"
#include "assets/palette.h"
#include "assets/rank_index.h"
#include "assets/suit_pips.h"

#include <QPainterPath>
#include <QPen>

namespace velanor::art {

namespace {

constexpr int queen = 11;
constexpr int king = 12;

// The frame, in card design units. The figure is drawn about the frame's
// middle, its upper half at negative y, and turned round for the lower half.
const QRectF frame{13.0, 9.5, 45.0, 77.0};
constexpr qreal half_width = 22.5;
constexpr qreal half_height = 38.5;
constexpr qreal outline_width = 0.45;

// Each suit dresses its courts a little differently, so that the twelve
// figures do not look like copies of three.
struct court_colours {
    QColor robe;
    QColor trim;
    QColor hair;
};

court_colours colours_for(int suit)
{
    using namespace palette;
    switch (suit) {
    case hearts: return {court_red, court_yellow, court_yellow};
    case spades: return {court_yellow, court_red, ink};
    case diamonds: return {court_red, court_yellow, ink};
    default: return {court_yellow, court_red, court_yellow};
    }
}

void fill_outlined(QPainter& painter, const QPainterPath& path, const QColor& colour)
{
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
    path.closeSubpath();
    return path;
}

// ---- the robe ------------------------------------------------------------

QPainterPath robe_outline()
{
    QPainterPath robe;
    robe.moveTo(-half_width, 0.0);
    robe.lineTo(-half_width, -5.0);
    robe.cubicTo(-21.5, -10.0, -17.0, -13.0, -10.5, -14.2);
    robe.lineTo(-3.0, -15.0);
    robe.lineTo(5.0, -15.0);
    robe.lineTo(12.5, -14.2);
    robe.cubicTo(19.0, -13.0, 21.5, -10.0, half_width, -5.0);
    robe.lineTo(half_width, 0.0);
    robe.closeSubpath();
    return robe;
}

// The sleeves, in the trim colour with black bands, give the figure arms:
// the left hangs down, the right is raised to hold the rank's attribute.
void paint_sleeves(QPainter& painter, const court_colours& colours)
{
    QPainterPath left;
    left.moveTo(-half_width, -5.0);
    left.cubicTo(-21.5, -10.0, -17.0, -13.0, -12.5, -14.0);
    left.cubicTo(-11.0, -9.0, -12.0, -4.0, -13.0, 0.0);
    left.lineTo(-half_width, 0.0);
    left.closeSubpath();
    fill_outlined(painter, left, colours.trim);

    QPainterPath right;
    right.moveTo(12.5, -14.0);
    right.cubicTo(17.5, -13.2, 20.5, -11.0, 19.0, -7.0);
    right.lineTo(12.0, -7.0);
    right.cubicTo(11.0, -9.5, 11.2, -12.0, 12.5, -14.0);
    right.closeSubpath();
    fill_outlined(painter, right, colours.trim);

    painter.setPen(QPen(palette::ink, 0.6));
    for (qreal y : {-9.5, -6.5, -3.5, -0.8})
        painter.drawLine(QPointF(-half_width, y - 1.0), QPointF(-12.2, y));
    painter.drawLine(QPointF(12.6, -9.4), QPointF(19.4, -9.4));
}

void paint_robe(QPainter& painter, const court_colours& colours)
{
    fill_outlined(painter, robe_outline(), colours.robe);
    paint_sleeves(painter, colours);

    // A placket down the front, studded with black.
    const QPainterPath placket = polygon_path({{-1.2, -8.0}, {3.2, -8.0}, {3.6, 0.0}, {-1.6, 0.0}});
    fill_outlined(painter, placket, colours.trim);
    // The collar, a V of the trim colour.
    const QPainterPath collar = polygon_path(
        {{-9.0, -14.5}, {-5.0, -14.9}, {1.0, -7.0}, {7.0, -14.9}, {11.0, -14.5}, {1.0, -3.5}});
    fill_outlined(painter, collar, colours.trim);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette::ink);
    for (QPointF dot : {QPointF(-6.0, -12.6), QPointF(-3.2, -9.0), QPointF(1.0, -5.6), QPointF(5.2, -9.0),
                        QPointF(8.0, -12.6), QPointF(1.0, -1.6)})
        painter.drawEllipse(dot, 0.7, 0.7);

    // Black pleats on the robe between the arms.
    painter.setPen(QPen(palette::ink, 0.5));
    for (qreal x : {-9.5, -6.5, 7.5, 10.0})
        painter.drawLine(QPointF(x, x < 0 ? -10.5 - x * 0.25 : -10.0 + x * 0.1), QPointF(x * 1.12, 0.0));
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
    for (QPointF tail : {QPointF(-11.0, -12.8), QPointF(-7.0, -12.2), QPointF(9.0, -12.2), QPointF(13.0, -12.8),
                         QPointF(1.0, -10.6)})
        painter.drawPath(polygon_path({tail + QPointF(-0.5, -0.7), tail + QPointF(0.5, -0.7),
                                       tail + QPointF(0.0, 0.9)}));
}

// The Queen wears a necklace with a pendant.
void paint_necklace(QPainter& painter)
{
    QPainterPath chain;
    chain.moveTo(-3.2, -14.5);
    chain.quadTo(1.0, -9.0, 5.2, -14.5);
    painter.setPen(QPen(palette::ink, 0.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(chain);
    fill_outlined(painter, polygon_path({{1.0, -12.8}, {2.3, -11.0}, {1.0, -9.2}, {-0.3, -11.0}}),
                  palette::court_red);
}

// ---- the head ------------------------------------------------------------

const QPointF face_centre{1.0, -22.2};
constexpr qreal face_rx = 4.9;
constexpr qreal face_ry = 6.1;

void paint_long_hair(QPainter& painter, const court_colours& colours)
{
    QPainterPath hair;
    hair.moveTo(-5.2, -14.2);
    hair.cubicTo(-7.8, -18.0, -7.2, -24.0, -6.0, -27.0);
    hair.cubicTo(-4.5, -30.5, 6.5, -30.5, 8.0, -27.0);
    hair.cubicTo(9.2, -24.0, 9.8, -18.0, 7.2, -14.2);
    hair.cubicTo(5.0, -15.5, -3.0, -15.5, -5.2, -14.2);
    hair.closeSubpath();
    fill_outlined(painter, hair, colours.hair);
}

void paint_face(QPainter& painter, int rank)
{
    QPainterPath neck = polygon_path({{-1.6, -17.5}, {3.6, -17.5}, {3.8, -14.3}, {-1.8, -14.3}});
    fill_outlined(painter, neck, palette::skin);
    fill_outlined_ellipse(painter, face_centre, face_rx, face_ry, palette::skin);

    const qreal cx = face_centre.x();
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette::ink);
    painter.drawEllipse(QPointF(cx - 2.0, -23.0), 0.65, 0.45);
    painter.drawEllipse(QPointF(cx + 2.0, -23.0), 0.65, 0.45);

    painter.setPen(QPen(palette::ink, 0.4, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawLine(QPointF(cx - 3.0, -24.4), QPointF(cx - 1.0, -24.6));
    painter.drawLine(QPointF(cx + 1.0, -24.6), QPointF(cx + 3.0, -24.4));
    QPainterPath nose;
    nose.moveTo(cx, -23.6);
    nose.lineTo(cx - 0.6, -20.9);
    nose.lineTo(cx + 0.5, -20.7);
    painter.drawPath(nose);

    painter.setPen(QPen(rank == queen ? palette::suit_red : palette::court_red, 0.7, Qt::SolidLine,
                        Qt::RoundCap));
    painter.drawLine(QPointF(cx - 1.0, -19.0), QPointF(cx + 1.0, -19.0));
}

void paint_beard(QPainter& painter, const court_colours& colours)
{
    const qreal cx = face_centre.x();
    QPainterPath beard;
    beard.moveTo(cx - 4.8, -21.5);
    beard.cubicTo(cx - 4.5, -17.0, cx - 2.0, -14.5, cx, -12.8);
    beard.cubicTo(cx + 2.0, -14.5, cx + 4.5, -17.0, cx + 4.8, -21.5);
    beard.cubicTo(cx + 3.0, -18.5, cx - 3.0, -18.5, cx - 4.8, -21.5);
    beard.closeSubpath();
    fill_outlined(painter, beard, colours.hair);

    QPainterPath moustache;
    moustache.moveTo(cx, -20.2);
    moustache.cubicTo(cx - 1.5, -20.8, cx - 3.2, -20.2, cx - 3.6, -18.8);
    moustache.cubicTo(cx - 2.2, -19.4, cx - 1.0, -19.3, cx, -19.5);
    moustache.cubicTo(cx + 1.0, -19.3, cx + 2.2, -19.4, cx + 3.6, -18.8);
    moustache.cubicTo(cx + 3.2, -20.2, cx + 1.5, -20.8, cx, -20.2);
    fill_outlined(painter, moustache, colours.hair);
}

void paint_side_locks(QPainter& painter, const court_colours& colours)
{
    const qreal cx = face_centre.x();
    for (qreal side : {-1.0, 1.0}) {
        QPainterPath lock;
        lock.moveTo(cx + side * 4.0, -27.0);
        lock.cubicTo(cx + side * 6.2, -25.0, cx + side * 6.4, -21.0, cx + side * 5.6, -19.0);
        lock.cubicTo(cx + side * 4.8, -20.5, cx + side * 4.4, -23.0, cx + side * 4.0, -24.5);
        lock.closeSubpath();
        fill_outlined(painter, lock, colours.hair);
    }
}

// ---- what each rank wears on its head --------------------------------------

void paint_crown(QPainter& painter)
{
    const qreal cx = face_centre.x();
    const QPainterPath crown = polygon_path({{cx - 6.0, -27.2}, {cx - 6.6, -33.6}, {cx - 3.3, -30.4},
                                             {cx, -35.0}, {cx + 3.3, -30.4}, {cx + 6.6, -33.6},
                                             {cx + 6.0, -27.2}});
    fill_outlined(painter, crown, palette::court_yellow);
    QPainterPath band;
    band.addRect(QRectF(cx - 6.1, -29.3, 12.2, 2.3));
    fill_outlined(painter, band, palette::court_yellow_dark);
    for (QPointF tip : {QPointF(cx - 6.6, -33.6), QPointF(cx, -35.0), QPointF(cx + 6.6, -33.6)})
        fill_outlined_ellipse(painter, tip, 0.9, 0.9, palette::court_red);
    for (qreal x : {cx - 3.5, cx, cx + 3.5})
        fill_outlined_ellipse(painter, QPointF(x, -28.15), 0.7, 0.7, palette::court_red);
}

void paint_tiara(QPainter& painter)
{
    const qreal cx = face_centre.x();
    QPainterPath tiara;
    tiara.moveTo(cx - 5.2, -27.4);
    tiara.cubicTo(cx - 5.6, -30.0, cx - 3.8, -31.6, cx - 2.4, -30.4);
    tiara.cubicTo(cx - 1.8, -32.8, cx - 0.6, -33.8, cx, -34.6);
    tiara.cubicTo(cx + 0.6, -33.8, cx + 1.8, -32.8, cx + 2.4, -30.4);
    tiara.cubicTo(cx + 3.8, -31.6, cx + 5.6, -30.0, cx + 5.2, -27.4);
    tiara.closeSubpath();
    fill_outlined(painter, tiara, palette::court_yellow);
    fill_outlined_ellipse(painter, QPointF(cx, -30.2), 1.1, 1.4, palette::court_red);
    fill_outlined_ellipse(painter, QPointF(cx, -34.6), 0.7, 0.7, palette::court_red);
}

void paint_cap(QPainter& painter, const court_colours& colours)
{
    const qreal cx = face_centre.x();
    QPainterPath plume;
    plume.moveTo(cx - 2.0, -30.0);
    plume.cubicTo(cx - 5.0, -34.5, cx - 9.0, -37.0, cx - 11.5, -36.5);
    plume.cubicTo(cx - 9.5, -35.0, cx - 7.5, -32.5, cx - 6.5, -29.5);
    plume.closeSubpath();
    fill_outlined(painter, plume, palette::court_red);
    painter.setPen(QPen(palette::ink, 0.35, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    QPainterPath quill;
    quill.moveTo(cx - 3.5, -30.5);
    quill.cubicTo(cx - 6.0, -33.5, cx - 8.5, -35.5, cx - 10.5, -36.2);
    painter.drawPath(quill);

    QPainterPath cap;
    cap.moveTo(cx - 5.6, -26.6);
    cap.cubicTo(cx - 6.0, -32.5, cx + 6.5, -33.5, cx + 6.6, -26.6);
    cap.closeSubpath();
    fill_outlined(painter, cap, colours.robe);
    QPainterPath brim;
    brim.addRoundedRect(QRectF(cx - 7.8, -28.2, 15.8, 2.4), 1.2, 1.2);
    fill_outlined(painter, brim, colours.trim);
    fill_outlined_ellipse(painter, QPointF(cx + 3.6, -29.8), 0.9, 0.9, palette::court_yellow_dark);
}

// ---- what each rank holds ----------------------------------------------------

const QPointF hand{15.0, -8.0};

void paint_sword(QPainter& painter)
{
    const qreal x = hand.x();
    fill_outlined(painter, polygon_path({{x - 0.9, -11.5}, {x - 0.9, -33.5}, {x, -36.5}, {x + 0.9, -33.5},
                                         {x + 0.9, -11.5}}),
                  palette::paper);
    painter.setPen(QPen(palette::ink, 0.3));
    painter.drawLine(QPointF(x, -33.0), QPointF(x, -12.5));
    QPainterPath guard;
    guard.addRoundedRect(QRectF(x - 3.6, -12.6, 7.2, 1.6), 0.8, 0.8);
    fill_outlined(painter, guard, palette::court_yellow);
}

void paint_flower(QPainter& painter)
{
    const QPointF bloom{15.5, -27.0};
    painter.setPen(QPen(palette::ink, 0.6, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    QPainterPath stem;
    stem.moveTo(hand);
    stem.cubicTo(QPointF(14.0, -14.0), QPointF(16.5, -20.0), bloom);
    painter.drawPath(stem);
    QPainterPath leaf;
    leaf.moveTo(15.2, -17.5);
    leaf.cubicTo(17.0, -19.5, 19.0, -19.0, 19.5, -18.0);
    leaf.cubicTo(18.0, -16.8, 16.5, -16.8, 15.2, -17.5);
    fill_outlined(painter, leaf, palette::ink);
    for (int petal = 0; petal < 5; ++petal) {
        painter.save();
        painter.translate(bloom);
        painter.rotate(72.0 * petal);
        fill_outlined_ellipse(painter, QPointF(0.0, -1.9), 1.5, 1.9, palette::court_red);
        painter.restore();
    }
    fill_outlined_ellipse(painter, bloom, 1.1, 1.1, palette::court_yellow);
}

void paint_halberd(QPainter& painter)
{
    const qreal x = hand.x();
    QPainterPath staff;
    staff.addRect(QRectF(x - 0.55, -34.0, 1.1, 30.0));
    fill_outlined(painter, staff, palette::ink);
    fill_outlined(painter, polygon_path({{x, -37.5}, {x + 1.3, -34.0}, {x - 1.3, -34.0}}), palette::court_yellow);
    QPainterPath blade;
    blade.moveTo(x + 0.5, -32.8);
    blade.cubicTo(x + 3.5, -33.5, x + 5.5, -32.0, x + 6.0, -29.5);
    blade.cubicTo(x + 5.5, -27.0, x + 3.5, -26.0, x + 0.5, -26.8);
    blade.closeSubpath();
    fill_outlined(painter, blade, palette::court_yellow);
}

void paint_hand(QPainter& painter)
{
    fill_outlined_ellipse(painter, hand, 2.1, 1.8, palette::skin);
}

// ---- putting a figure together ---------------------------------------------

// The head and what is worn on it, drawn a little larger than the body
// (about the neck) so that faces and crowns read at the natural card size.
void paint_head(QPainter& painter, const court_colours& colours, int rank)
{
    constexpr qreal head_scale = 1.08;
    const QPointF neck{1.0, -15.0};
    painter.save();
    painter.translate(neck);
    painter.scale(head_scale, head_scale);
    painter.translate(-neck);
    if (rank == queen)
        paint_long_hair(painter, colours);
    paint_face(painter, rank);
    if (rank == king) {
        paint_beard(painter, colours);
        paint_crown(painter);
    } else if (rank == queen) {
        paint_tiara(painter);
    } else {
        paint_side_locks(painter, colours);
        paint_cap(painter, colours);
    }
    painter.restore();
}

void paint_attribute(QPainter& painter, int rank)
{
    if (rank == king)
        paint_sword(painter);
    else if (rank == queen)
        paint_flower(painter);
    else
        paint_halberd(painter);
    paint_hand(painter);
}

void paint_half_figure(QPainter& painter, int suit, int rank)
{
    const court_colours colours = colours_for(suit);
    paint_robe(painter, colours);
    if (rank == king)
        paint_ermine(painter);
    if (rank == queen)
        paint_necklace(painter);
    paint_head(painter, colours, rank);
    paint_attribute(painter, rank);

    // The suit and the rank letter sit beside the figure, clear of its head.
    paint_pip(painter, suit, QPointF(-16.5, -31.0), 7.5);
    paint_glyph(painter, rank_glyph(rank), palette::ink, -16.5, -25.0, 4.5, 6.0);
}

void paint_frame_line(QPainter& painter)
{
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(palette::court_yellow_dark, 0.9));
    painter.drawRect(frame.adjusted(0.9, 0.9, -0.9, -0.9));
    painter.setPen(QPen(palette::ink, 0.6));
    painter.drawRect(frame);
}

} // namespace

void paint_court_card(QPainter& painter, int suit, int rank)
{
    painter.save();
    painter.setClipRect(frame);
    draw_both_ends(painter, [&] {
        painter.save();
        painter.translate(frame.center());
        painter.setClipRect(QRectF(-half_width, -half_height, 2.0 * half_width, half_height),
                            Qt::IntersectClip);
        paint_half_figure(painter, suit, rank);
        painter.restore();
    });
    painter.restore();
    painter.setPen(QPen(palette::ink, 0.5));
    painter.drawLine(QPointF(frame.left(), card_centre.y()), QPointF(frame.right(), card_centre.y()));
    paint_frame_line(painter);
}

} // namespace velanor::art
