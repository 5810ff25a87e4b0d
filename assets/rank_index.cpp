#include "assets/rank_index.h"

#include "assets/card_art.h"
#include "assets/design_space.h"
#include "assets/suit_pips.h"

#include <QFont>

#include <algorithm>
#include <array>

namespace velanor::art {

namespace {

// Where the index sits, in card design units. The rank stands more than
// 15 % of the card's height, so that it reads at 71 x 96 from a column's
// overlap; it keeps 14 units in from the side, clear of the pips and of a
// court card's frame.
constexpr qreal index_centre_x = 7.5;
constexpr qreal index_top = 3.2;
constexpr qreal index_cap_height = 14.8;
constexpr qreal index_max_width = 11.6;
constexpr qreal index_pip_y = 24.6;
constexpr qreal index_pip_height = 8.4;
// The suit again in the other top corner, level with the rank's top: a card
// fanned in a column shows only its top strip, 16 units of it in a long
// column closed up (a little less in the very longest), and there it shows
// its suit beside its rank.
constexpr qreal strip_pip_height = 8.0;
constexpr qreal strip_pip_x = card_design_size.width() - index_centre_x;
constexpr qreal strip_pip_y = index_top + strip_pip_height / 2.0;

} // namespace

QFont rank_index_font()
{
    // The condensed cut keeps wide letters such as K and the two digits of
    // 10 from being squeezed much; where it is missing the plain cut is
    // squeezed instead.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(100);
    font.setBold(true);
    font.setStretch(QFont::Condensed);
    return font;
}

namespace {

// "10" is set with its digits closer than the font spaces them, as card
// indices traditionally are, so that it stays narrow.
QPainterPath raw_label_path(const QString& label, const QFont& font)
{
    QPainterPath path;
    qreal pen_x = 0.0;
    for (const QChar ch : label) {
        QPainterPath glyph;
        glyph.addText(0.0, 0.0, font, QString(ch));
        const QRectF box = glyph.boundingRect();
        path.addPath(glyph.translated(pen_x - box.left(), 0.0));
        pen_x += box.width() + 4.0;
    }
    return path;
}

QPainterPath normalised_glyph(int rank)
{
    const QFont font = rank_index_font();
    QPainterPath capital;
    capital.addText(0.0, 0.0, font, QStringLiteral("H"));
    const QRectF cap_box = capital.boundingRect();

    const QPainterPath raw = raw_label_path(rank_label(rank), font);
    const QRectF box = raw.boundingRect();
    QTransform to_unit;
    to_unit.scale(1.0 / cap_box.height(), 1.0 / cap_box.height());
    to_unit.translate(-box.center().x(), -cap_box.top());
    return to_unit.map(raw);
}

} // namespace

QString rank_label(int rank)
{
    static const std::array<const char*, ranks_per_suit> labels{"A", "2", "3",  "4", "5", "6", "7",
                                                                "8", "9", "10", "J", "Q", "K"};
    return QString::fromLatin1(labels.at(static_cast<std::size_t>(rank)));
}

const QPainterPath& rank_glyph(int rank)
{
    static const std::array<QPainterPath, ranks_per_suit> glyphs = [] {
        std::array<QPainterPath, ranks_per_suit> all;
        for (int r = 0; r < ranks_per_suit; ++r)
            all[static_cast<std::size_t>(r)] = normalised_glyph(r);
        return all;
    }();
    return glyphs.at(static_cast<std::size_t>(rank));
}

void paint_glyph(QPainter& painter, const QPainterPath& glyph, const QColor& colour, qreal centre_x,
                 qreal top, qreal cap_height, qreal max_width)
{
    const qreal natural_width = glyph.boundingRect().width() * cap_height;
    const qreal squeeze = std::min(1.0, max_width / natural_width);
    painter.save();
    painter.translate(centre_x, top);
    painter.scale(cap_height * squeeze, cap_height);
    painter.fillPath(glyph, colour);
    painter.restore();
}

void paint_corner_indices(QPainter& painter, int suit, int rank)
{
    draw_both_ends(painter, [&] {
        paint_glyph(painter, rank_glyph(rank), suit_colour(suit), index_centre_x, index_top, index_cap_height,
                    index_max_width);
        paint_pip(painter, suit, QPointF(index_centre_x, index_pip_y), index_pip_height);
        paint_pip(painter, suit, QPointF(strip_pip_x, strip_pip_y), strip_pip_height);
    });
}

} // namespace velanor::art
