// Thousands of random clicks, drags, key presses and resizes against the
// real window: the program keeps responding and every card stays somewhere.
//
// The number of actions comes from VELANOR_SOAK_ACTIONS (300 by default);
// scripts/soak runs a long one under Xvfb in the sanitizer build.

#include "dialogs/frm_best_score.h"
#include "dialogs/frm_error.h"
#include "dialogs/frm_features.h"
#include "dialogs/frm_you_win.h"
#include "store/settings_store.h"
#include "gui/fire_timer.h"
#include "mainwindow/frmcards.h"
#include "mainwindow/table_view.h"
#include "support/cards_in_place.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace velanor {
namespace {

// Owns the real window and the random numbers that drive it. The test calls act() once per action
// and then inspects the cards through g(). Modal boxes are answered by a timer while an action is
// still running, and modeless dialogs are closed at the end of act().
class soak {
public:
    soak()
    {
        window_ = std::make_unique<frmcards>(store_);
        window_->show();
        window_->activateWindow();
        // A window that is not exposed in time is recorded as a failure, but construction goes on,
        // so the timer that answers modal boxes is still set up.
        if (!QTest::qWaitForWindowExposed(window_.get()))
            ADD_FAILURE() << "the window never showed";
        // Modal boxes (hints, the confirmation, the error window) are answered as they open.
        connect_modal_answerer();
    }

    // Counts the error windows that were answered. Each one also records a failure with its
    // message when it is seen, and the test compares the total with 0 at the end.
    int errors_seen = 0;

    void act()
    {
        // One roll from 0 to 99 chooses the action, and the width of each band is its chance in
        // percent: 20 for the tablet, 30 for a drag, 12 for a click on a card, down to 2 each for
        // F3, F2 and the two dialogs. A roll of 87, for example, is past 86 and below 88, so it
        // presses F3.
        const int roll = static_cast<int>(random_.bounded(100));
        if (roll < 20)
            click_at(sprite_centre(tablet_sprite));
        else if (roll < 50)
            drag_random_card();
        else if (roll < 62)
            click_at(random_face_card());
        else if (roll < 66)
            double_click_random_back();
        else if (roll < 76)
            QTest::keyClick(&view(), Qt::Key_Space);
        else if (roll < 86)
            QTest::keyClick(window_.get(), Qt::Key_U, Qt::ControlModifier);
        else if (roll < 88)
            QTest::keyClick(window_.get(), Qt::Key_F3);
        else if (roll < 90)
            QTest::keyClick(window_.get(), Qt::Key_F2);
        else if (roll < 96)
            resize_randomly();
        else if (roll < 98)
            window_->best_score_command();
        else
            window_->settings_command();
        // Timers come before dialogs, so a dialog that a timer tick brings up is closed within the
        // same action and does not cover the window for the next one.
        tick_the_timers_now_and_then();
        finish_open_dialogs();
    }

    game& g() { return window_->current_game(); }

private:
    table_view& view() { return window_->table(); }

    QPoint sprite_centre(int sprite)
    {
        return table_view::sprite_rect(g().sprites.image(sprite)).center().toPoint();
    }

    QPoint random_face_card()
    {
        // Draws among the 100 sprites from first_face_sprite on until one is visible. The limit of
        // 50 tries ends the search when few or none are showing, and the tablet's centre then
        // serves as the point.
        for (int tries = 0; tries < 50; ++tries) {
            const int sprite = first_face_sprite + static_cast<int>(random_.bounded(100));
            if (g().sprites.image(sprite).visible)
                return sprite_centre(sprite);
        }
        return sprite_centre(tablet_sprite);
    }

    QPoint random_point()
    {
        // The bound is kept at 1 or more, so a view without width or height still gives a point,
        // at 0.
        return {static_cast<int>(random_.bounded(std::max(1, view().width()))),
                static_cast<int>(random_.bounded(std::max(1, view().height())))};
    }

    void click_at(QPoint at) { QTest::mouseClick(&view(), Qt::LeftButton, {}, at); }

    void drag_random_card()
    {
        const QPoint from = random_face_card();
        // Half of the drags end on a card, where a move has a chance of being legal, and half end
        // at any point of the view.
        const QPoint to = random_.bounded(2) ? random_face_card() : random_point();
        QTest::mousePress(&view(), Qt::LeftButton, {}, from);
        // The halfway point puts a mouse move between the press and the release, so the view sees
        // a drag and not just a click that ends elsewhere.
        QTest::mouseMove(&view(), (from + to) / 2);
        QTest::mouseRelease(&view(), Qt::LeftButton, {}, to);
    }

    void double_click_random_back()
    {
        // Columns run from 1 to 9, and column n has the indices 0 to n - 1: column 1 can only give
        // index 0, column 9 gives 0 to 8.
        const int column = 1 + static_cast<int>(random_.bounded(9));
        const int sprite =
            back_sprite(column, static_cast<int>(random_.bounded(static_cast<quint32>(column))));
        if (!g().sprites.image(sprite).visible)
            return;
        const QRectF place = table_view::sprite_rect(g().sprites.image(sprite));
        // Aims at the middle of the width but only 4 pixels below the top edge, unlike the other
        // clicks, which use the centre of the sprite.
        const QPoint at(static_cast<int>(place.center().x()), static_cast<int>(place.top()) + 4);
        QTest::mouseDClick(&view(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(&view(), Qt::LeftButton, {}, at);
    }

    void resize_randomly()
    {
        // Widths run from 300 to 1599 and heights from 250 to 1149.
        const QSize size(300 + static_cast<int>(random_.bounded(1300)),
                         250 + static_cast<int>(random_.bounded(900)));
        window_->resize(size);
        QApplication::processEvents();
    }

    // The spin, the reveal and the flight tick between actions as often as
    // the dice say, not as the clock says, so that a busy machine plays the
    // same game.
    void tick_the_timers_now_and_then()
    {
        // A running timer is fired one time in three. A stopped one draws no random number,
        // because the test of isActive() comes first, so the draws that follow depend on which
        // timers are running.
        for (QTimer& timer : window_->timers)
            if (timer.isActive() && random_.bounded(3) == 0)
                testing::fire(timer);
        QApplication::processEvents();
    }

    // The modeless dialogs that end a game, and those the menus opened.
    void finish_open_dialogs()
    {
        // Closing one dialog can bring up another, so the windows are gone through again after the
        // events are processed. The loop ends at the first round that finds nothing to close, and
        // after four rounds in any case, so a dialog that stays open cannot hang the test.
        for (int round = 0; round < 4; ++round) {
            bool any = false;
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (!w->isVisible() || w == window_.get())
                    continue;
                if (auto* win = qobject_cast<frmyouwin*>(w)) {
                    QTest::keyClicks(win->txtYourName, QStringLiteral("Soak"));
                    QTest::keyClick(win->txtYourName, Qt::Key_Return);
                    any = true;
                } else if (auto* scores = qobject_cast<frmBestScore*>(w)) {
                    scores->cmdOK->click();
                    any = true;
                } else if (auto* features = qobject_cast<frmFeatures*>(w)) {
                    (random_.bounded(2) ? features->cmdOk : features->cmdCancel)->click();
                    any = true;
                }
            }
            QApplication::processEvents();
            if (!any)
                break;
        }
    }

    void connect_modal_answerer()
    {
        // A modal box keeps the code that opened it waiting, so act() cannot answer it. This timer
        // still fires inside the box's own event loop and clicks from there. As a child of the
        // window it is deleted with it.
        auto* answerer = new QTimer(window_.get());
        QObject::connect(answerer, &QTimer::timeout, [this] {
            // With no modal widget open this is null, both casts give null and the tick does
            // nothing.
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* error = qobject_cast<frmError*>(modal)) {
                ++errors_seen;
                ADD_FAILURE() << error->message().toStdString();
                error->Command1->click();
            } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                // Cancel is chosen on one coin toss in two, and only where the box has such a
                // button. Otherwise Ok is clicked, so a box without Cancel needs an Ok button to
                // be answered here.
                box->button(random_.bounded(2) && box->button(QMessageBox::Cancel) ? QMessageBox::Cancel
                                                                                   : QMessageBox::Ok)
                    ->click();
            }
        });
        answerer->start(5);
    }

    // The window is built from this store, so the store is declared first: members are destroyed
    // in reverse order, and the window goes before it.
    qt_settings_store store_;
    std::unique_ptr<frmcards> window_;
    // A fixed seed gives the same sequence of draws in each run, which helps to repeat a failure.
    QRandomGenerator random_{20261218};
};

TEST(Soak, RandomPlayAgainstTheRealWindowKeepsEveryCardAndStaysResponsive)
{
    // A variable that is set but is not a number reads as 0, and the loop below then performs no
    // action.
    const int actions = qEnvironmentVariableIsSet("VELANOR_SOAK_ACTIONS")
        ? qEnvironmentVariableIntValue("VELANOR_SOAK_ACTIONS")
        : 300;
    soak run;
    // How long the slowest action took is told, never checked: a busy
    // machine would fail a limit; scripts/bench measures the window's speed.
    QElapsedTimer slowest;
    qint64 longest = 0;
    for (int i = 0; i < actions; ++i) {
        slowest.start();
        run.act();
        longest = std::max(longest, slowest.elapsed());
        // An empty text means that no card is misplaced. Looking after each action ties a fault to
        // the action that caused it, and the assertion ends the run there, before later actions
        // build on a broken table.
        const std::string wrong = testing::misplaced_cards(run.g());
        ASSERT_EQ(wrong, "") << "after action " << i;
    }
    EXPECT_EQ(run.errors_seen, 0);
    std::printf("%d actions, the slowest took %lld ms\n", actions, static_cast<long long>(longest));
}

} // namespace
} // namespace velanor
