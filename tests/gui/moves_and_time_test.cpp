// The moves and the time on the score line: counted from the deal's first
// move, paused while the window is minimised, stopped by the win.

#include "gui/window_fixture.h"
#include "mainwindow/moves_and_time.h"
#include "mainwindow/solver_panel.h"
#include "support/position.h"

#include <QAccessible>
#include <QAction>
#include <QLabel>

#include <gtest/gtest.h>

namespace velanor {
namespace {

// The won table: every card on the aces, each pile from its ace to its two kings.
std::string every_card_up()
{
    static constexpr const char* ranks[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    std::string text;
    const char suits[] = "HSDC";
    for (int a = 0; a < 4; ++a) {
        text += "ace " + std::to_string(a) + ":";
        // The index (n + 1) / 2 takes the ace once and every later rank twice: n = 0 gives A, 1
        // and 2 give 2, 23 and 24 give K, which makes 25 cards a pile.
        for (int n = 0; n < 25; ++n)
            text += std::string(" ") + ranks[(n + 1) / 2] + suits[a];
        text += "\n";
    }
    return text;
}

class MovesAndTime : public testing::window_test {
protected:
    // Milliseconds. The lines under test read it through a lambda that captures the fixture, so
    // adding to it moves their time on without waiting.
    std::int64_t now_ = 1'000'000;
    QString shown_;
};

TEST_F(MovesAndTime, CountFromTheFirstMoveAndPauseWhileMinimised)
{
    moves_and_time line(
        g(), [this](const QString& text) { shown_ = text; }, [this] { return now_; });
    line.table_changed();
    EXPECT_EQ(shown_, QStringLiteral("Moves 0  0:00"));
    now_ += 5000; // no move yet: no time counts
    line.table_changed();
    EXPECT_EQ(shown_, QStringLiteral("Moves 0  0:00"));
    g().next_tablet_card();
    line.table_changed();
    // Had the 5 seconds before the first move counted, this would read 1:17 instead of 1:12.
    now_ += 72'000;
    line.show();
    EXPECT_EQ(shown_, QStringLiteral("Moves 1  1:12"));
    line.set_minimized(true);
    // Ten minutes minimised add nothing: 72 s before and 3 s after make 75 s, shown as 1:15.
    now_ += 600'000;
    line.set_minimized(false);
    now_ += 3000;
    g().next_tablet_card();
    line.table_changed();
    EXPECT_EQ(shown_, QStringLiteral("Moves 2  1:15"));
    // Undo takes the move off the count but leaves the time already spent; a new deal, further
    // down, sets both back to zero.
    window_->mnuUndo->trigger();
    line.table_changed();
    EXPECT_EQ(shown_, QStringLiteral("Moves 1  1:15"));
    window_->mnuNew->trigger();
    line.table_changed();
    EXPECT_EQ(shown_, QStringLiteral("Moves 0  0:00"));
    // 3,723 s is 3600 + 120 + 3; once there are hours, the minutes are padded to two digits.
    EXPECT_EQ(moves_and_time::time_text(3'723'000), QStringLiteral("1:02:03"));
}

TEST_F(MovesAndTime, RedrawTheSecondsOnlyWhileTheyCountAndShow)
{
    moves_and_time line(
        g(), [this](const QString& text) { shown_ = text; }, [this] { return now_; });
    line.table_changed();
    EXPECT_FALSE(line.redrawing());
    g().next_tablet_card();
    line.table_changed();
    EXPECT_TRUE(line.redrawing());
    line.set_minimized(true);
    EXPECT_FALSE(line.redrawing());
    line.set_minimized(false);
    EXPECT_TRUE(line.redrawing());
    window_->mnuMovesTime->setChecked(false);
    line.show();
    EXPECT_FALSE(line.redrawing());
    EXPECT_EQ(shown_, QString());
    // With the setting off, neither coming back from minimised nor a further move may start the
    // redrawing again.
    line.set_minimized(true);
    line.set_minimized(false);
    g().next_tablet_card();
    line.table_changed();
    EXPECT_FALSE(line.redrawing());
    window_->mnuMovesTime->setChecked(true);
    line.show();
    EXPECT_TRUE(line.redrawing());
    // The move made while the line was hidden is counted all the same; the time is 0:00 because
    // this test never moves now_.
    EXPECT_EQ(shown_, QStringLiteral("Moves 2  0:00"));
    // The line is shown, not minimised and was redrawing just before, so only the win can have
    // stopped it.
    testing::load_position(g(), every_card_up());
    line.table_changed();
    EXPECT_FALSE(line.redrawing());
}

TEST_F(MovesAndTime, StandBesideTheDealNumberUnlessTheSettingHidesThem)
{
    QLabel* moves = window_->solver().LblMoves;
    QLabel* deal = window_->solver().LblDeal;
    // The deal's label may still be empty when the window opens, and its place is compared below.
    ASSERT_TRUE(QTest::qWaitFor([&] { return moves->isVisible() && !deal->text().isEmpty(); }, 2000));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(moves)->text(QAccessible::Name),
              QStringLiteral("Moves 0  0:00"));
    EXPECT_EQ(moves->y(), deal->y());
    EXPECT_LT(moves->geometry().right(), deal->x());
    EXPECT_GT(moves->x(), window_->LblScoreMax->geometry().right());
    window_->mnuMovesTime->setChecked(false);
    // The empty default makes a setting that was never saved fail here.
    EXPECT_EQ(store_->get_setting("show moves and time", ""), "False");
    EXPECT_FALSE(moves->isVisible());
    window_->mnuMovesTime->setChecked(true);
    EXPECT_TRUE(moves->isVisible());
}

} // namespace
} // namespace velanor
