/*
 * Lays three labels in a row and draws their text by its ink, not by the font's advance widths.
 * lay_out_score_line picks the height, then the font, then the gap, and gives them to each label
 * before asking its width. The label's sizeHint and paintEvent both go through words(), so the
 * measured width and the drawn places agree.
 */
#include "mainwindow/score_line.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace velanor {

QFont score_font(int pixels)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(pixels);
    return font;
}

void score_label::set_word_gap(qreal gap)
{
    word_gap_ = gap;
    // The gap is part of sizeHint, so layouts must ask for the size again.
    updateGeometry();
    update();
}

// The text split after a slash, each part placed by its ink.
std::array<score_label::word, 2> score_label::words(qreal& ink_width) const
{
    const QString all = text();
    const qsizetype slash = all.indexOf(QLatin1Char('/'));
    // "12/345" splits at 3 into "12/" and "345". Without a slash, or with nothing after it, the
    // whole text is the first part and the second stays empty.
    const qsizetype split = slash >= 0 && slash + 1 < all.size() ? slash + 1 : all.size();
    std::array<word, 2> parts{word{all.left(split), 0.0}, word{all.mid(split), 0.0}};

    const QFontMetricsF metrics(font());
    qreal ink_end = 0.0;
    bool first = true;
    for (word& part : parts) {
        if (part.text.isEmpty())
            continue;
        const QRectF ink = metrics.tightBoundingRect(part.text);
        const qreal ink_start = first ? 0.0 : ink_end + word_gap_;
        // Takes off the blank before the first glyph: ink that begins at 1.5 is drawn from x =
        // -1.5 to start at 0.
        part.x = ink_start - ink.left();
        ink_end = ink_start + ink.width();
        first = false;
    }
    ink_width = ink_end;
    return parts;
}

QSize score_label::sizeHint() const
{
    qreal ink_width = 0.0;
    words(ink_width);
    return {static_cast<int>(std::ceil(ink_width)),
            static_cast<int>(std::ceil(QFontMetricsF(font()).height()))};
}

void score_label::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    const QFontMetricsF metrics(font());
    // Centres the font's height in the label: height 30, font height 20 and ascent 16 put the
    // baseline at 5 + 16 = 21.
    const qreal baseline = (height() - metrics.height()) / 2.0 + metrics.ascent();
    qreal ink_width = 0.0;
    for (const word& part : words(ink_width))
        if (!part.text.isEmpty())
            painter.drawText(QPointF(part.x, baseline), part.text);
}

void lay_out_score_line(const std::array<score_label*, 3>& labels, float scale_x, float scale_y, int top,
                        int room)
{
    // Shrunk to the room left, but never below the smallest line.
    const int grown =
        std::max(score_line_smallest_height, static_cast<int>(std::lround(score_line_height * scale_y)));
    // The smallest height wins even over a room that is less, zero or negative.
    const int height = std::max(score_line_smallest_height, std::min(grown, room));
    // The font keeps its proportion to the line; at score_line_height it is exactly
    // score_font_pixels.
    const int pixels = static_cast<int>(std::lround(height * score_font_pixels / double(score_line_height)));
    const QFont font = score_font(pixels);
    // The gap between words is the font's own space, measured ink to ink.
    const qreal gap = QFontMetricsF(font).horizontalAdvance(QLatin1Char(' ')) * 1.15;

    qreal x = score_line_left * scale_x;
    for (score_label* label : labels) {
        label->setFont(font);
        label->set_word_gap(gap);
        const int left = static_cast<int>(std::lround(x));
        const int width = label->sizeHint().width();
        label->setGeometry(left, top, width + 1, height); // one pixel more for the last ink's antialiasing
        // The gap's fraction is kept until the next rounding: 10 + 50 + 4.6 puts the next label at
        // 65. An empty label has width 0 but still adds a gap.
        x = left + width + gap;
    }
}

} // namespace velanor
