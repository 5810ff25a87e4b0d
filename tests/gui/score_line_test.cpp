// The score line as it is drawn: one clear line, each part one space from
// the next at every score, growing with the cards.

#include "gui/window_fixture.h"
#include "mainwindow/score_line.h"
#include "mainwindow/solver_panel.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace velanor {
namespace {

// What the line shows, read from the drawn pixels: the runs of blank
// columns between its words, and the height of its ink.
struct drawn_line {
    std::vector<int> word_gaps;
    int ink_height = 0;
};

bool is_text(QRgb p)
{
    return qGray(p) < 60;
} // black text on the green table

drawn_line read_line(const QImage& image)
{
    std::vector<bool> column_inked(static_cast<std::size_t>(image.width()), false);
    int top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (is_text(image.pixel(x, y))) {
                column_inked[static_cast<std::size_t>(x)] = true;
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    drawn_line line;
    line.ink_height = bottom - top + 1;
    // A word gap is wider than any gap between letters.
    const int letter_gap = image.height() / 6;
    int first = 0;
    while (first < image.width() && !column_inked[static_cast<std::size_t>(first)])
        ++first;
    int blank = 0;
    for (int x = first; x < image.width(); ++x) {
        if (column_inked[static_cast<std::size_t>(x)]) {
            if (blank > letter_gap)
                line.word_gaps.push_back(blank);
            blank = 0;
        } else {
            ++blank;
        }
    }
    return line;
}

class ScoreLine : public testing::window_test {
protected:
    QImage grab_line()
    {
        const QRect line = window_->LblScoreText->geometry().united(window_->LblScoreMax->geometry());
        return window_->table().grab(line.adjusted(-2, -2, 40, 2)).toImage();
    }
};

TEST_F(ScoreLine, EveryScoreStandsOneSpaceFromItsNeighbours)
{
    for (int score = 0; score <= 200; ++score) {
        SCOPED_TRACE(::testing::Message() << "score " << score);
        window_->show_score(std::to_string(score));
        const drawn_line line = read_line(grab_line());
        // "Score:", the score, "/" and "200": three word gaps, all alike.
        ASSERT_EQ(line.word_gaps.size(), 3u);
        const auto [narrowest, widest] = std::minmax_element(line.word_gaps.begin(), line.word_gaps.end());
        EXPECT_LE(*widest - *narrowest, 2);
        EXPECT_GE(*narrowest, 3);
    }
    // The labels keep the game's own texts and the designed top edge.
    EXPECT_EQ(window_->LblScore->text(), QStringLiteral("200"));
    EXPECT_EQ(window_->LblScoreMax->text(), QStringLiteral("/200"));
    EXPECT_EQ(window_->LblScoreText->x(), 8);
    EXPECT_EQ(window_->LblScoreMax->y(), 600 - 70);
}

// A new deal shows its scores one after another; the line drawn afterwards
// is laid out for the last of them, not for what was shown before.
TEST_F(ScoreLine, IsLaidOutForTheLastScoreANewDealShows)
{
    window_->show_score("200"); // the widest score
    window_->new_game_command();
    ASSERT_NE(window_->LblScore->text(), QStringLiteral("200"));
    const drawn_line line = read_line(grab_line());
    ASSERT_EQ(line.word_gaps.size(), 3u);
    const auto [narrowest, widest] = std::minmax_element(line.word_gaps.begin(), line.word_gaps.end());
    EXPECT_LE(*widest - *narrowest, 2) << "a line laid out for 200 leaves a wide gap after a shorter score";
    EXPECT_EQ(window_->LblScore->width(), window_->LblScore->sizeHint().width() + 1);
}

TEST_F(ScoreLine, GrowsWithTheCards)
{
    window_->show_score("199");
    const int at_800 = read_line(grab_line()).ink_height;
    EXPECT_GE(at_800, 10) << "readable at the natural size";

    window_->resize(QSize(1200, 900) - (window_->frameGeometry().size() - window_->size()));
    QApplication::processEvents();
    const drawn_line at_1200 = read_line(grab_line());
    EXPECT_GE(at_1200.ink_height, at_800 * 14 / 10);
    EXPECT_EQ(at_1200.word_gaps.size(), 3u);
    EXPECT_EQ(window_->LblScoreText->x(), 12) << "the designed left edge, stretched with the window";
    EXPECT_EQ(window_->LblScoreText->y(), 900 - 70);
}

// Short of room below the table (a short window, a tall menu bar), the line
// shrinks to fit, but never below 14 pixels: less would not read.
TEST_F(ScoreLine, KeepsFourteenPixelsWhereItsRoomIsLess)
{
    window_->show_score("199");
    const std::array<score_label*, 3> labels{window_->LblScoreText, window_->LblScore, window_->LblScoreMax};
    const int top = window_->LblScore->y();
    lay_out_score_line(labels, 1.0f, 1.0f, top, 14);
    const int ink_at_14 = read_line(grab_line()).ink_height;
    const struct {
        int room;
        int height;
    } cases[] = {{0, 14}, {5, 14}, {13, 14}, {14, 14}, {16, 16}, {17, 17}, {100, 17}};
    for (const auto& c : cases) {
        lay_out_score_line(labels, 1.0f, 1.0f, top, c.room);
        for (const score_label* label : labels)
            EXPECT_EQ(label->height(), c.height) << "room " << c.room;
        if (c.height == 14) {
            EXPECT_EQ(window_->LblScore->font().pixelSize(), 11) << "room " << c.room;
            EXPECT_EQ(read_line(grab_line()).ink_height, ink_at_14) << "room " << c.room;
        }
    }
}

// The row at the line's right end with the longest words it says, in the
// smallest windows: whatever gives way, the status is drawn, nothing is
// written into the space after the score, and every word ends inside the
// table.
TEST_F(ScoreLine, LongStatusWordsGiveWayWithoutCoveringTheScore)
{
    solver_panel& row = window_->solver();
    const QString long_words[] = {
        QStringLiteral("Hint: Queen of Diamonds to column 10, whose cards go onto it (not proven to win)"),
        QStringLiteral("No win from here: Settings > Undo to Last Winnable Position"),
        QStringLiteral("This deal cannot be won: New Game (F2) deals another"),
    };
    for (const QSize outer : {QSize(630, 470), QSize(800, 600)}) {
        window_->resize(outer - (window_->frameGeometry().size() - window_->size()));
        QApplication::processEvents();
        window_->show_score("199");
        for (const QString& words : long_words) {
            SCOPED_TRACE(::testing::Message()
                         << outer.width() << " x " << outer.height() << ": " << words.toStdString());
            row.LblMoves->setText(QStringLiteral("Moves 137  12:34"));
            row.LblDeal->setText(QStringLiteral("Deal 2147483647"));
            row.LblUnchecked->setText(QStringLiteral("Not yet checked"));
            row.show_status(words);
            EXPECT_EQ(row.status(), words) << "the words stay whole for the screen reader";

            const QRect score = window_->LblScoreMax->geometry();
            const QRect status = row.LblSolver->geometry();
            ASSERT_TRUE(row.LblSolver->isVisible()) << "the status gives way last";
            const QImage drawn = window_->table()
                                     .grab(QRect(0, score.top(), window_->table().width(), score.height()))
                                     .toImage();
            const auto inked = [&](int left, int right) {
                int ink = 0;
                for (int y = 0; y < drawn.height(); ++y)
                    for (int x = std::max(left, 0); x <= std::min(right, drawn.width() - 1); ++x)
                        ink += is_text(drawn.pixel(x, y)) ? 1 : 0;
                return ink;
            };
            EXPECT_GT(inked(status.left(), status.right()), 20) << "the status is drawn";
            int row_left = status.left();
            for (QLabel* label : {row.LblUnchecked, row.LblDeal, row.LblMoves})
                if (label->isVisible()) {
                    EXPECT_LT(label->geometry().right(), row_left) << label->text().toStdString();
                    row_left = label->x();
                }
            EXPECT_EQ(inked(score.right() + 2, row_left - 2), 0) << "nothing written after the score";
            EXPECT_EQ(inked(drawn.width() - 3, drawn.width() - 1), 0) << "no word runs off the table";
        }
    }
}

} // namespace
} // namespace velanor
