#pragma once
// The score line under the table: "Score:", the score and "/200".
//
// The three labels keep their texts, their top edge and their order; their
// font and boxes follow the text, so that the parts stand evenly apart at
// every score ("Score: 199 / 200"), and the line grows with the cards when
// the window does.

#include <QLabel>

#include <array>

namespace velanor {

// A label of the score line. Its box starts and ends with the ink of its
// text, so that labels laid side by side stand exactly word_gap apart
// whatever their letters' side bearings; a slash stands apart from what
// follows it in the same way ("/200" reads "/ 200"). Its text stays the
// game's own.
class score_label : public QLabel {
public:
    using QLabel::QLabel;
    void set_word_gap(qreal gap);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct word {
        QString text;
        qreal x; // where its pen starts, so that its ink follows the last word's
    };
    std::array<word, 2> words(qreal& ink_width) const;

    qreal word_gap_ = 4.0;
};

// The line's height and font at the natural card size: the labels' designed
// 252 twips, and a bold face that fills most of it.
inline constexpr int score_line_height = 17;
inline constexpr int score_line_left = 8;
inline constexpr int score_font_pixels = 13;
// The line never shrinks below the size it always had at 800 x 600 before it
// grew with the cards (an 11-pixel font): smaller cards still read, a
// smaller line would not.
inline constexpr int score_line_smallest_height = 14;

// The line's bold face at a pixel size.
QFont score_font(int pixels);

// Lays the labels out from the designed left edge (stretched with the
// window's width) at top, in a font scaled with the cards. room is the
// height left below top inside the table; the line shrinks to fit it, but
// never below the 11-pixel font it had before it grew with the cards.
void lay_out_score_line(const std::array<score_label*, 3>& labels, float scale_x, float scale_y, int top,
                        int room);

} // namespace velanor
