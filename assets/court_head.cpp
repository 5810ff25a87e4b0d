/*
 * Paints the head of one court figure: neck and face first, then the hair, beard and headgear that
 * go with its rank. paint_head() is the way in. It enlarges the painter's space about the neck,
 * then calls the helpers from back to front, so that later pieces cover the edges of earlier ones.
 * Shapes are laid out about the middle of the face in half-figure units, with y growing downwards,
 * and take their colours from the figure's look and the palette.
 */
#include "assets/court_parts.h"
#include "assets/palette.h"

namespace velanor::art::court {

namespace {

// Half the face's width and height: about face_centre the ellipse spans x from -3.9 to 5.9 and y
// from -28.3 to -16.1.
constexpr qreal face_rx = 4.9;
constexpr qreal face_ry = 6.1;
// The line the features and headgear are mirrored about. Heights are written out as plain numbers,
// so changing face_centre.y() would move the face's ellipse but leave eyes, mouth and crown where
// they are.
const qreal cx = face_centre.x();

// A jewel or plume that stands out against gold: the figure's trim, or red
// where the trim is gold itself.
QColor accent_of(const look& figure)
{
    // The Jack of Hearts has yellow trim, so his plume turns red, while the Jack of Diamonds keeps
    // the blue of his trim.
    return figure.trim == palette::court_yellow ? palette::court_red : figure.trim;
}

// One closed shape behind the whole head; paint_face() covers its middle afterwards and leaves the
// sides showing. Its x values are written out, not taken from cx: the ends at -5.2 and 7.2 lie
// evenly about 1.0, so they would have to be changed along with face_centre.
void paint_long_hair(QPainter& painter, const look& figure)
{
    QPainterPath hair;
    hair.moveTo(-5.2, -14.2);
    hair.cubicTo(-7.8, -18.0, -7.2, -24.0, -6.0, -27.0);
    hair.cubicTo(-4.5, -30.5, 6.5, -30.5, 8.0, -27.0);
    hair.cubicTo(9.2, -24.0, 9.8, -18.0, 7.2, -14.2);
    hair.cubicTo(5.0, -15.5, -3.0, -15.5, -5.2, -14.2);
    hair.closeSubpath();
    fill_outlined(painter, hair, figure.hair);
}

// The neck goes first because it starts at y = -17.5, above the chin at -16.1, and the face's
// ellipse then hides its upper edge.
void paint_face(QPainter& painter, const look& figure)
{
    fill_outlined(painter, polygon_path({{-1.6, -17.5}, {3.6, -17.5}, {3.8, -14.3}, {-1.8, -14.3}}),
                  palette::skin);
    fill_outlined_ellipse(painter, face_centre, face_rx, face_ry, palette::skin);

    // The eyes are filled dots without an outline, since a pen would thicken shapes this small.
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette::ink);
    painter.drawEllipse(QPointF(cx - 2.0, -23.0), 0.65, 0.45);
    painter.drawEllipse(QPointF(cx + 2.0, -23.0), 0.65, 0.45);

    set_line(painter, palette::ink, 0.4);
    painter.drawLine(QPointF(cx - 3.0, -24.4), QPointF(cx - 1.0, -24.6));
    painter.drawLine(QPointF(cx + 1.0, -24.6), QPointF(cx + 3.0, -24.4));
    QPainterPath nose;
    nose.moveTo(cx, -23.6);
    nose.lineTo(cx - 0.6, -20.9);
    nose.lineTo(cx + 0.5, -20.7);
    painter.drawPath(nose);

    set_line(painter, figure.rank == queen ? palette::suit_red : palette::court_red, 0.7);
    painter.drawLine(QPointF(cx - 1.0, -19.0), QPointF(cx + 1.0, -19.0));
}

void paint_beard(QPainter& painter, const look& figure)
{
    QPainterPath beard;
    beard.moveTo(cx - 4.8, -21.5);
    beard.cubicTo(cx - 4.5, -17.0, cx - 2.0, -14.5, cx, -12.8);
    beard.cubicTo(cx + 2.0, -14.5, cx + 4.5, -17.0, cx + 4.8, -21.5);
    beard.cubicTo(cx + 3.0, -18.5, cx - 3.0, -18.5, cx - 4.8, -21.5);
    beard.closeSubpath();
    fill_outlined(painter, beard, figure.hair);

    // The outline runs out along the top of the left half, back underneath through the middle,
    // then round the right half to its starting point, so it needs no closing line.
    QPainterPath moustache;
    moustache.moveTo(cx, -20.2);
    moustache.cubicTo(cx - 1.5, -20.8, cx - 3.2, -20.2, cx - 3.6, -18.8);
    moustache.cubicTo(cx - 2.2, -19.4, cx - 1.0, -19.3, cx, -19.5);
    moustache.cubicTo(cx + 1.0, -19.3, cx + 2.2, -19.4, cx + 3.6, -18.8);
    moustache.cubicTo(cx + 3.2, -20.2, cx + 1.5, -20.8, cx, -20.2);
    fill_outlined(painter, moustache, figure.hair);
}

// The factor side mirrors one lock to both sides of the face: the upper end lies at x = -3.0 for
// -1 and at 5.0 for 1. The locks start at y = -27.0, within the height of the cap's brim, so the
// cap has to be painted after them.
void paint_side_locks(QPainter& painter, const look& figure)
{
    for (qreal side : {-1.0, 1.0}) {
        QPainterPath lock;
        lock.moveTo(cx + side * 4.0, -27.0);
        lock.cubicTo(cx + side * 6.2, -25.0, cx + side * 6.4, -21.0, cx + side * 5.6, -19.0);
        lock.cubicTo(cx + side * 4.8, -20.5, cx + side * 4.4, -23.0, cx + side * 4.0, -24.5);
        lock.closeSubpath();
        fill_outlined(painter, lock, figure.hair);
    }
}

void paint_crown(QPainter& painter, const look& figure)
{
    const QPainterPath crown = polygon_path({{cx - 6.0, -27.2},
                                             {cx - 6.6, -33.6},
                                             {cx - 3.3, -30.4},
                                             {cx, -35.0},
                                             {cx + 3.3, -30.4},
                                             {cx + 6.6, -33.6},
                                             {cx + 6.0, -27.2}});
    fill_outlined(painter, crown, palette::court_yellow);
    // The band reaches from y = -29.3 to -27.0 and so covers the crown's lower edge at -27.2.
    QPainterPath band;
    band.addRect(QRectF(cx - 6.1, -29.3, 12.2, 2.3));
    fill_outlined(painter, band, palette::court_yellow_dark);
    const QColor jewel = accent_of(figure);
    // These centres repeat the three upper points of the crown's polygon and have to be moved
    // together with them.
    for (QPointF tip : {QPointF(cx - 6.6, -33.6), QPointF(cx, -35.0), QPointF(cx + 6.6, -33.6)})
        fill_outlined_ellipse(painter, tip, 0.9, 0.9, jewel);
    // Halfway up the band: -29.3 + 2.3 / 2 = -28.15.
    for (qreal x : {cx - 3.5, cx, cx + 3.5})
        fill_outlined_ellipse(painter, QPointF(x, -28.15), 0.7, 0.7, jewel);
}

// The base at y = -27.4 lies below the top of the hair, which reaches about -29.6, so the tiara
// has to come after the hair and face to sit on them. The upper jewel is centred on the peak at
// -34.6.
void paint_tiara(QPainter& painter, const look& figure)
{
    QPainterPath tiara;
    tiara.moveTo(cx - 5.2, -27.4);
    tiara.cubicTo(cx - 5.6, -30.0, cx - 3.8, -31.6, cx - 2.4, -30.4);
    tiara.cubicTo(cx - 1.8, -32.8, cx - 0.6, -33.8, cx, -34.6);
    tiara.cubicTo(cx + 0.6, -33.8, cx + 1.8, -32.8, cx + 2.4, -30.4);
    tiara.cubicTo(cx + 3.8, -31.6, cx + 5.6, -30.0, cx + 5.2, -27.4);
    tiara.closeSubpath();
    fill_outlined(painter, tiara, palette::court_yellow);
    fill_outlined_ellipse(painter, QPointF(cx, -30.2), 1.1, 1.4, accent_of(figure));
    fill_outlined_ellipse(painter, QPointF(cx, -34.6), 0.7, 0.7, accent_of(figure));
}

// Built from back to front: the cap covers the root of the plume, and the brim, from y = -28.2 to
// -25.8, covers the cap's straight lower edge at -26.6. The plume takes the accent colour but the
// brim the plain trim, so a yellow brim goes with a red plume.
void paint_cap(QPainter& painter, const look& figure)
{
    QPainterPath plume;
    plume.moveTo(cx - 2.0, -30.0);
    plume.cubicTo(cx - 5.0, -34.5, cx - 9.0, -37.0, cx - 11.5, -36.5);
    plume.cubicTo(cx - 9.5, -35.0, cx - 7.5, -32.5, cx - 6.5, -29.5);
    plume.closeSubpath();
    fill_outlined(painter, plume, accent_of(figure));
    set_line(painter, palette::ink, 0.35);
    QPainterPath quill;
    quill.moveTo(cx - 3.5, -30.5);
    quill.cubicTo(cx - 6.0, -33.5, cx - 8.5, -35.5, cx - 10.5, -36.2);
    painter.drawPath(quill);

    QPainterPath cap;
    cap.moveTo(cx - 5.6, -26.6);
    cap.cubicTo(cx - 6.0, -32.5, cx + 6.5, -33.5, cx + 6.6, -26.6);
    cap.closeSubpath();
    fill_outlined(painter, cap, figure.sleeve);
    QPainterPath brim;
    brim.addRoundedRect(QRectF(cx - 7.8, -28.2, 15.8, 2.4), 1.2, 1.2);
    fill_outlined(painter, brim, figure.trim);
    fill_outlined_ellipse(painter, QPointF(cx + 3.6, -29.8), 0.9, 0.9, palette::court_yellow_dark);
}

} // namespace

// The head and what is worn on it, drawn a little larger than the body
// (about the neck), as on printed court cards, so that faces and crowns
// read at the natural card size.
void paint_head(QPainter& painter, const look& figure)
{
    // Moving to the neck, scaling and moving back leaves the neck point where it is. The crown's
    // middle point, 20 above it at y = -35.0, ends 26 above it at -41.0. The lift of 2.5 in
    // paint_half() makes that -43.5, close to the clip at -44, so there is little room for a
    // larger scale or a taller crown.
    constexpr qreal head_scale = 1.3;
    const QPointF neck{1.0, -15.0};
    // Restored at the end, as the held object and the hand are painted later with the same painter
    // and must not be enlarged.
    painter.save();
    painter.translate(neck);
    painter.scale(head_scale, head_scale);
    painter.translate(-neck);
    // The long hair has to come before the face, or it would cover it.
    if (figure.rank == queen)
        paint_long_hair(painter, figure);
    paint_face(painter, figure);
    if (figure.rank == king) {
        paint_beard(painter, figure);
        paint_crown(painter, figure);
    } else if (figure.rank == queen) {
        paint_tiara(painter, figure);
    } else {
        // Any rank other than king or queen ends up here and gets the jack's locks and cap.
        paint_side_locks(painter, figure);
        paint_cap(painter, figure);
    }
    painter.restore();
}

} // namespace velanor::art::court
