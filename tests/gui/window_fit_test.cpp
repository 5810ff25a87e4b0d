// Every card inside the window and the window inside the screen: the first
// window's size for the screen it opens on, and a long column drawn above
// the score line at every size of the window, played with the mouse.

#include "gui/window_fixture.h"
#include "mainwindow/score_line.h"
#include "mainwindow/table_damage.h"
#include "mainwindow/window_fit.h"
#include "support/position.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QTest>

#include <array>

#include <gtest/gtest.h>

namespace velanor {
namespace {

TEST(WindowFit, TheFirstWindowHasItsDesignedSizeWhereverItFitsAndTheLargestThatFitsElsewhere)
{
    const struct {
        const char* what;
        QSize screen;
        QSize available;
        QSize outer;
    } cases[] = {
        {"1024 x 768", {1024, 768}, {1024, 768}, {800, 600}},
        {"1024 x 768 with a panel", {1024, 768}, {1024, 740}, {800, 600}},
        {"640 x 480", {640, 480}, {640, 480}, {630, 470}},
        {"640 x 480 with a panel", {640, 480}, {640, 452}, {630, 452}},
        {"800 x 600", {800, 600}, {800, 600}, {800, 600}},
        {"800 x 600 with a panel", {800, 600}, {800, 572}, {800, 572}},
        {"1920 x 1080 at twice the pixels", {960, 540}, {960, 540}, {800, 540}},
        {"1920 x 1080 at twice the pixels, a side panel", {960, 540}, {900, 540}, {800, 540}},
        {"a small screen, a wide panel", {800, 600}, {760, 600}, {760, 600}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(start_outer_size(c.screen, c.available), c.outer) << c.what;
}

TEST(WindowFit, AWindowThatRunsOffTheAvailableAreaIsMovedInsideIt)
{
    const QRect available(0, 30, 800, 570); // a panel along the top
    EXPECT_EQ(inside_area(QRect(0, 0, 800, 570), available), QPoint(0, 30));
    EXPECT_EQ(inside_area(QRect(10, 60, 800, 570), available), QPoint(0, 30));
    EXPECT_EQ(inside_area(QRect(100, 40, 600, 400), available), QPoint(100, 40)); // fits where it is
    EXPECT_EQ(inside_area(QRect(300, 300, 600, 400), available), QPoint(200, 200));
}

TEST(WindowFit, TheScoreLineLies70PixelsAboveTheWindowsFootAndNeverBelowTheTable)
{
    EXPECT_EQ(score_line_top(600, 560, 14), 530); // a window manager's frame
    EXPECT_EQ(score_line_top(600, 579, 14), 530); // no frame
    EXPECT_EQ(score_line_top(600, 530, 14), 516); // a deep frame, or menus on two lines
}

// ---- a long column in the real window ------------------------------------------------

// Nine backs under a King-to-Ace run: 22 cards, and two shorter columns.
constexpr const char* long_column =
    "col 9: ## ## ## ## ## ## ## ## ## KH QS JH 10S 9H 8S 7H 6S 5H 4S 3H 2S AH\n"
    "col 0: 8C\n"
    "col 8: ## ## ## ## ## KD QC JD 10C 9D 8S 7D 6C 5D 4C 3D 2C";

bool is_card_white(QRgb p)
{
    return qRed(p) > 240 && qGreen(p) > 240 && qBlue(p) > 240;
}

class long_column_window : public testing::window_test {
protected:
    void open_at(QSize outer)
    {
        save_bool(*store_, keys::anamate, false);
        window_->resize(outer - (window_->frameGeometry().size() - window_->size()));
        QApplication::processEvents();
        ASSERT_EQ(window_->frameGeometry().size(), outer);
        testing::load_position(g(), long_column);
        window_->refresh_table();
    }
    int score_top() const { return window_->LblScoreText->y(); }
    const sprite& card(int column, int row)
    {
        const row4& c = g().tables.layout[column][row];
        return g().sprites.image(c[lf_face_down] != 0 ? back_sprite(column, row) : c[lf_sprite]);
    }
};

class LongColumn : public long_column_window, public ::testing::WithParamInterface<QSize> {
protected:
    void SetUp() override
    {
        long_column_window::SetUp();
        open_at(GetParam());
    }
};

// What is drawn: every card's rectangle ends above the score line, and in a
// grab of the table no card's white shows from the score line's top down.
TEST_P(LongColumn, NoCardRunsUnderTheScoreLine)
{
    for (int i = 0; i < sprite_slots; ++i)
        if (sprite_exists(i) && sprite_painted(g().sprites.image(i))) {
            EXPECT_LE(sprite_pixels(g().sprites.image(i)).bottom(), score_top() - 1) << "sprite " << i;
        }
    EXPECT_LE(score_top() + window_->LblScoreText->height(), view().height()) << "the line is in the table";

    const QImage drawn = view().grab().toImage();
    int white = 0;
    for (int y = score_top(); y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            white += is_card_white(drawn.pixel(x, y)) ? 1 : 0;
    EXPECT_EQ(white, 0) << "card pixels at or below the score line";
    // The line itself is drawn: its black text on the green.
    int text = 0;
    const QRect line = window_->LblScoreText->geometry();
    for (int y = line.top(); y <= line.bottom(); ++y)
        for (int x = line.left(); x <= line.right(); ++x)
            text += qGray(drawn.pixel(x, y)) < 60 ? 1 : 0;
    EXPECT_GT(text, 20);
}

// The mouse takes a card by the strip of it that is drawn; what is left of
// the column stands as designed again once it fits.
TEST_P(LongColumn, TheMouseTakesACardByItsStripAndTheColumnOpensAgain)
{
    const sprite& seven = card(9, 15); // the 7 of Hearts
    const sprite& next = card(9, 16);
    const QPoint grip(int(seven.left + seven.width / 2), int((seven.top + next.top) / 2));
    const QPoint eight = table_view::sprite_rect(card(0, 0)).center().toPoint();
    QTest::mousePress(&view(), Qt::LeftButton, {}, grip);
    QTest::mouseMove(&view(), grip + QPoint(0, -30));
    QTest::mouseMove(&view(), eight);
    QTest::mouseRelease(&view(), Qt::LeftButton, {}, eight);
    ASSERT_EQ(g().top_index(9), 14) << testing::print_position(g());
    ASSERT_EQ(g().top_index(0), 7);
    const float foot = column_row_top(14, g().scale_y) + card(9, 14).height;
    if (foot <= float(score_top())) {
        for (int r = 0; r <= 14; ++r)
            EXPECT_EQ(card(9, r).top, column_row_top(r, g().scale_y)) << "row " << r;
    }
}

// 800 x 600 as the table is designed, maximized on a 1920 x 1080 screen, and
// a tall narrow window, where the long column fits as designed.
INSTANTIATE_TEST_SUITE_P(Sizes, LongColumn,
                         ::testing::Values(QSize(800, 600), QSize(1920, 1080), QSize(480, 1000)),
                         [](const auto& info) {
                             return std::to_string(info.param.width()) + "x" +
                                 std::to_string(info.param.height());
                         });

// In a tall narrow window the long column has room: it stands as designed.
class TallNarrowWindow : public long_column_window { };

TEST_F(TallNarrowWindow, ShowsTheLongColumnAsDesigned)
{
    open_at({480, 1000});
    for (int r = 0; r <= 21; ++r)
        EXPECT_EQ(card(9, r).top, column_row_top(r, g().scale_y)) << "row " << r;
    EXPECT_LE(card(9, 21).top + card(9, 21).height, float(score_top()));
}

// ---- a frame that arrives with a move ------------------------------------------------

// A window manager may resize the window before its frame is known, and make
// the frame known with a move that follows: the line laid out before the
// frame was known stood a frame's height too high until the score next
// changed. After the move it stands 70 pixels above the frame's foot, as
// drawn, whole inside the table.
class FrameArrival : public testing::window_test { };

TEST_F(FrameArrival, AMoveSetsTheScoreLineAboveTheFramesFoot)
{
    const std::array<score_label*, 3> labels{window_->LblScoreText, window_->LblScore, window_->LblScoreMax};
    const int top = window_->frameGeometry().height() - 70;
    ASSERT_EQ(window_->LblScoreText->y(), top);
    const int frame_unknown = window_->height() - 70; // as laid out from the inside alone
    lay_out_score_line(labels, g().scale_x, g().scale_y, frame_unknown - 25, view().height() - frame_unknown);

    window_->move(window_->pos() + QPoint(30, 20));
    QApplication::processEvents();

    EXPECT_EQ(window_->LblScoreText->y(), top);
    // What is drawn: the line's ink starts just under that top and ends inside the table.
    const QImage drawn = view().grab().toImage();
    int first_ink = -1, last_ink = -1;
    for (int y = top - 60; y < drawn.height(); ++y)
        for (int x = 0; x < window_->LblScoreMax->geometry().right(); ++x)
            if (qGray(drawn.pixel(x, y)) < 60) {
                first_ink = first_ink < 0 ? y : first_ink;
                last_ink = y;
            }
    EXPECT_GE(first_ink, top);
    EXPECT_LE(first_ink, top + 5);
    EXPECT_LT(last_ink, drawn.height() - 1);
}

} // namespace
} // namespace velanor
