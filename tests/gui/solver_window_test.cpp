// What the solver adds to the main window: the deal's number, the answer
// beside it, Select Deal, Hint and Winnable Deals Only.

#include "gui/counted_search.h"
#include "gui/fire_timer.h"
#include "gui/store_fixture.h"
#include "mainwindow/frmcards.h"
#include "mainwindow/solver_panel.h"
#include "mainwindow/table_view.h"
#include "solver/deal.h"
#include "solver/solver.h"
#include "support/position.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace velanor {
namespace {

class SolverWindow : public testing::empty_store_test {
protected:
    void SetUp() override
    {
        empty_store_test::SetUp();
        window_ = std::make_unique<frmcards>(store_);
        window_->solver().set_budget(testing::counted_search);
        window_->show();
        window_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    }
    frmcards& window() { return *window_; }
    game& g() { return window_->current_game(); }
    // The answer as a screen reader reads it from the accessibility tree.
    QString answer() const
    {
        QAccessibleInterface* label = QAccessible::queryAccessibleInterface(window_->solver().LblSolver);
        return label ? label->text(QAccessible::Name) : QString();
    }

    bool wait_for_answer(const QString& text)
    {
        return QTest::qWaitFor([&] { return answer() == text; }, testing::answer_wait_bound_ms);
    }
    static void answer_next_modal(std::function<void(QWidget*)> act)
    {
        QTimer::singleShot(0, [act = std::move(act)] { act(QApplication::activeModalWidget()); });
    }
    void select_deal(int deal)
    {
        answer_next_modal([deal](QWidget* modal) {
            auto* dialog = qobject_cast<QInputDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            dialog->setIntValue(deal);
            dialog->accept();
        });
        window_->mnuSelectDeal->trigger();
        // The dialog had the keyboard; the table takes it back.
        window_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    }
    // Pixels of the Hint's colour on the table as painted now.
    int hint_pixels()
    {
        const QImage shot = window_->table().grab().toImage();
        int count = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                count += shot.pixel(x, y) == table_view::hint_color;
        return count;
    }

    qt_settings_store store_;
    std::unique_ptr<frmcards> window_;
};

TEST_F(SolverWindow, TheDealsNumberStandsAtTheRightEndOfTheScoreLine)
{
    QLabel* deal = window().solver().LblDeal;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !deal->text().isEmpty(); }, testing::answer_wait_bound_ms));
    EXPECT_EQ(deal->text(), QStringLiteral("Deal %1").arg(g().current_deal));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(deal)->text(QAccessible::Name), deal->text());
    EXPECT_EQ(deal->y(), window().LblScore->y());
    EXPECT_GT(deal->x(), window().LblScoreMax->x() + window().LblScoreMax->width());
    EXPECT_LE(window().solver().LblSolver->geometry().right(), window().table().width());
    EXPECT_TRUE(deal->isVisible());
    // A narrow window leaves the number out rather than write it over the score.
    window().resize(230, 400);
    QApplication::processEvents();
    ASSERT_LE(window().table().width(), 240);
    for (QLabel* label : {window().solver().LblSolver, deal}) {
        if (label->isVisible()) {
            EXPECT_GT(label->x(), window().LblScoreMax->geometry().right()) << label->text().toStdString();
        }
    }
    EXPECT_FALSE(deal->isVisible());
}

TEST_F(SolverWindow, SelectDealPlaysTheChosenNumberAndRestartKeepsIt)
{
    select_deal(12345);
    EXPECT_EQ(g().current_deal, 12345);
    EXPECT_TRUE(g().tables.layout_start == solver::dealt_tables(12345).layout_start);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return window().solver().LblDeal->text() == QStringLiteral("Deal 12345"); },
                        testing::answer_wait_bound_ms));
    g().next_tablet_card();
    window().mnuRestart->trigger();
    EXPECT_EQ(g().current_deal, 12345);
    EXPECT_TRUE(g().tables.layout == g().tables.layout_start);
}

TEST_F(SolverWindow, TheAnswerComesWhilePlayGoesOnAndGoesAtTheNextMove)
{
    select_deal(3);
    ASSERT_TRUE(wait_for_answer(QStringLiteral("Can be won"))) << answer().toStdString();
    g().next_tablet_card(); // a move, as a click on the tablet makes it
    EXPECT_EQ(answer(), QStringLiteral("Thinking…"));
    EXPECT_TRUE(wait_for_answer(QStringLiteral("Can be won"))) << answer().toStdString();
    window().mnuUndo->trigger();
    EXPECT_EQ(answer(), QStringLiteral("Thinking…"));
}

TEST_F(SolverWindow, HintMarksTheCardToMoveAndWhereForAMoment)
{
    select_deal(3);
    ASSERT_TRUE(wait_for_answer(QStringLiteral("Can be won")));
    EXPECT_EQ(hint_pixels(), 0);
    QTest::keyClick(&window(), Qt::Key_H);
    const int marked = hint_pixels();
    EXPECT_GT(marked, 100);
    QTimer& shown = window().solver().hint_timer();
    ASSERT_TRUE(shown.isActive());
    EXPECT_EQ(shown.interval(), solver_panel::hint_shown_ms);
    testing::fire(shown);
    EXPECT_EQ(hint_pixels(), 0);
    QTest::keyClick(&window(), Qt::Key_H, Qt::ControlModifier);
    EXPECT_EQ(hint_pixels(), marked);
    // Asked the moment after a move, Hint waits for the solver's answer.
    g().next_tablet_card();
    EXPECT_EQ(hint_pixels(), 0);
    QTest::keyClick(&window(), Qt::Key_H);
    EXPECT_GT(hint_pixels(), 100);
    EXPECT_EQ(answer(), QStringLiteral("Can be won"));
}

TEST_F(SolverWindow, WhereNoWinRemainsItSaysSoAndHintSuggestsUndo)
{
    // Each 3 of Hearts covers a 2 of Hearts and no black 4 can come to it.
    auto full_pile = [](char suit) {
        static constexpr const char* ranks[] = {"A", "2", "3",  "4", "5", "6", "7",
                                                "8", "9", "10", "J", "Q", "K"};
        std::string pile;
        for (int n = 0; n < 25; ++n)
            pile += std::string(" ") + ranks[(n + 1) / 2] + suit;
        return pile;
    };
    const std::string aces =
        "ace 1:" + full_pile('S') + "\nace 2:" + full_pile('D') + "\nace 3:" + full_pile('C') + "\n";
    testing::load_position(g(),
                           "ace 0: AH\n" + aces +
                               "col 0: JH\ncol 1: #2H 3H\ncol 2: #2H 3H\ncol 3: #9H 9H\ncol 4: #10H 10H\n"
                               "col 5: JH\ncol 6: QH\ncol 7: QH\ncol 8: KH\ncol 9: KH\n"
                               "tablet: 4H 5H [6H] 7H 8H 4H 5H 6H 7H 8H");
    window().table_changed();
    ASSERT_TRUE(wait_for_answer(QStringLiteral("Can no longer be won"))) << answer().toStdString();
    QString text;
    answer_next_modal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        text = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    window().mnuHint->trigger();
    EXPECT_TRUE(text.contains(QStringLiteral("Undo"))) << text.toStdString();
    EXPECT_EQ(hint_pixels(), 0);
}

TEST_F(SolverWindow, TheNewCommandsSitInTheirMenusWithTheirKeys)
{
    EXPECT_EQ(window().mnuSelectDeal->text(), QStringLiteral("&Select Deal..."));
    EXPECT_EQ(window().mnuHint->text(), QStringLiteral("&Hint"));
    EXPECT_EQ(window().mnuHint->shortcuts(),
              (QList<QKeySequence>{QKeySequence(Qt::Key_H), QKeySequence(Qt::CTRL | Qt::Key_H)}));
    EXPECT_EQ(window().mnuWinnable->text(), QStringLiteral("&Winnable Deals Only"));
    EXPECT_TRUE(window().mnuWinnable->isCheckable());
    const auto* menu = window().findChild<QMenu*>(QStringLiteral("mnuSettings"));
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> settings = menu->actions();
    // Beside Undo and Redo.
    EXPECT_EQ(settings.indexOf(window().mnuRedo), settings.indexOf(window().mnuUndo) + 1);
    EXPECT_EQ(settings.indexOf(window().mnuHint), settings.indexOf(window().mnuRedo) + 1);
    EXPECT_NE(settings.indexOf(window().mnuWinnable), -1);
}

TEST_F(SolverWindow, WinnableDealsOnlyIsStoredAndNewGameDealsAWinnableNumber)
{
    window().mnuWinnable->setChecked(true);
    EXPECT_EQ(store_.get_setting("winnable deals", ""), "True");
    // New Game then deals a number found winnable without waiting for one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window().solver().winnable_numbers_ready() >= 2; },
                                testing::answer_wait_bound_ms));
    for (int i = 0; i < 2; ++i) {
        window().mnuNew->trigger();
        solver::solver check(solver_panel::table_positions);
        EXPECT_EQ(check.solve(solver::position::from_tables(g().tables), testing::counted_search).result,
                  solver::verdict::winnable)
            << "deal " << g().current_deal;
    }
    window().mnuWinnable->setChecked(false);
    EXPECT_EQ(store_.get_setting("winnable deals", ""), "False");
}

// The first search waits for the window's first frame, but never for a
// frame that does not come: a window whose table is not drawn still gets
// its answer.
class SolverFirstSearch : public testing::empty_store_test { };

TEST_F(SolverFirstSearch, AWindowShownButNeverDrawnStillGetsItsAnswer)
{
    class swallow_paint : public QObject {
    protected:
        bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::Paint; }
    };
    qt_settings_store store;
    frmcards window(store);
    window.solver().set_budget(testing::counted_search);
    swallow_paint no_frames;
    window.table().installEventFilter(&no_frames);
    window.show();
    QAccessibleInterface* label = QAccessible::queryAccessibleInterface(window.solver().LblSolver);
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return label->text(QAccessible::Name) != QStringLiteral("Thinking…"); },
                                testing::answer_wait_bound_ms))
        << label->text(QAccessible::Name).toStdString();
}

} // namespace
} // namespace velanor
