// A failure inside the window's own handlers, timers and queued calls is
// reported through the error window like a game procedure's, and nothing
// reads the game's tables while that window waits for the player.

#include "dialogs/frm_error.h"
#include "gui/window_fixture.h"
#include "mainwindow/solver_panel.h"
#include "support/position.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace velanor {
namespace {

class HandlerFailure : public testing::window_test {
protected:
    // The error windows opened, and what each said, while `act` ran; each
    // is answered by `answer` once the events then due have run.
    QStringList reports_during(const std::function<void()>& act, const std::function<void(frmError&)>& answer)
    {
        struct watch_state {
            QStringList said;
            std::function<void(frmError&)> answer;
            bool over = false;
        };
        auto state = std::make_shared<watch_state>();
        state->answer = answer;
        auto watch = std::make_shared<std::function<void()>>();
        *watch = [state, weak = std::weak_ptr<std::function<void()>>(watch)] {
            if (state->over)
                return;
            auto* error = qobject_cast<frmError*>(QApplication::activeModalWidget());
            if (error) {
                state->said << error->message();
                // Every timer of ours that is due runs while the report waits.
                for (int i = 0; i < 5; ++i)
                    QCoreApplication::processEvents();
                state->answer(*error);
            }
            if (auto again = weak.lock())
                QTimer::singleShot(0, [again] { (*again)(); });
        };
        QTimer::singleShot(0, [watch] { (*watch)(); });
        act();
        state->over = true;
        return state->said;
    }
    QString solver_text() const
    {
        return QAccessible::queryAccessibleInterface(window_->solver().LblSolver)->text(QAccessible::Name);
    }
};

// The tablet's control row says it ends at row 47, two rows past its end:
// the turn to row 44 goes through, the next one reads row 47 and fails.
TEST_F(HandlerFailure, NoTimerReadsTheTablesWhileTheErrorWindowWaits)
{
    // A small budget: the answer that follows the report comes quickly even
    // in the sanitizer build, however busy the machine.
    window_->solver().set_search_budget({20'000, 0});
    for (int turn = 0; turn < 8; ++turn)
        g().next_tablet_card();
    ASSERT_EQ(g().tablet_current(), 39);
    g().tablet_last() = 47;
    g().next_tablet_card(); // a change of the table: the solver asks anew once the event is done
    ASSERT_EQ(g().tablet_current(), 44);
    QString asked_during_report;
    const QStringList said = reports_during(
        [&] {
            EXPECT_NO_THROW(emit view().sprite_clicked(tablet_sprite)); // the next turn fails
        },
        [&](frmError& error) {
            asked_during_report = solver_text();
            g().tablet_last() = 44; // mended before the player resumes
            error.Command1->click();
        });
    EXPECT_EQ(said, QStringList{QStringLiteral("Fatel Error in Subroutine next_tablet_card")});
    EXPECT_EQ(asked_during_report, QStringLiteral("Thinking…"));
    // Closed, the window lets the solver read the mended table.
    EXPECT_TRUE(QTest::qWaitFor([&] { return solver_text() != QStringLiteral("Thinking…"); }, 60000));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// A card in flight stays where it is while the error window waits, and
// flies on to its pile once the window has closed.
TEST_F(HandlerFailure, AFlightWaitsForTheErrorWindowAndThenLands)
{
    testing::load_position(g(), "col 0: AH\ncol 4: 10D");
    store_->save_setting("anamate", "True");
    window_->timers[2].setInterval(0); // every turn of the event loop finds a step due
    g().source_pile = 0;
    ASSERT_TRUE(g().column_to_column(0)); // the Ace dropped on its own column flies to the aces
    ASSERT_TRUE(window_->timers[2].isActive());
    const int steps = g().tables.anim_state[anim_flight_steps];
    int steps_during_report = -1;
    const QStringList said = reports_during([&] { g().report_error("to_ace"); },
                                            [&](frmError& error) {
                                                steps_during_report =
                                                    g().tables.anim_state[anim_flight_steps];
                                                error.close(); // the close box: neither button
                                            });
    EXPECT_EQ(said, QStringList{QStringLiteral("Fatel Error in Subroutine to_ace")});
    EXPECT_EQ(steps_during_report, steps);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window_->timers[2].isActive(); }, 5000));
    const sprite& ace = g().sprites.image(g().ace(0)[a_top_sprite]);
    EXPECT_EQ(ace.left, 241);
    EXPECT_EQ(ace.top, 10);
}

// The game's own message on a refused drop waits inside the drop's
// procedure: no timer reads the tables meanwhile either.
TEST_F(HandlerFailure, NoTimerReadsTheTablesWhileTheGamesMessageWaits)
{
    testing::load_position(g(), "tablet: 5H [8S] 9D\nscore: 4");
    window_->table_changed(); // the solver asks anew once the event is done
    QString shown;
    QString asked_during_message;
    std::function<void()> watch = [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            QTimer::singleShot(0, watch);
            return;
        }
        shown = box->text();
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        asked_during_message = solver_text();
        box->accept();
    };
    QTimer::singleShot(0, watch);
    g().source_pile = pile_tablet; // the 8 of Spades dropped on an empty ace pile
    EXPECT_FALSE(g().column_to_column(pile_first_ace));
    EXPECT_EQ(shown, QStringLiteral("Place a Ace at the bottom of the pile first"));
    EXPECT_EQ(asked_during_message, QStringLiteral("Thinking…"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return solver_text() != QStringLiteral("Thinking…"); }, 60000));
}

// A drag of the turned card reads the tablet row under it, which lies past
// the tablet here: the table's own mouse handler reports the failure.
TEST_F(HandlerFailure, AFailingMouseHandlerOfTheTableIsReportedUnderItsOwnName)
{
    g().next_tablet_card();
    const QPoint card = sprite_pixels(g().sprites.image(g().tablet_current_sprite())).center();
    g().tablet_current() = 50;
    const QStringList said = reports_during(
        [&] {
            QTest::mousePress(&view(), Qt::LeftButton, {}, card);
            EXPECT_NO_THROW(QTest::mouseMove(&view(), card + QPoint(30, 40)));
        },
        [&](frmError& error) { error.Command1->click(); });
    g().tablet_current() = 4;
    QTest::mouseRelease(&view(), Qt::LeftButton, {}, card);
    EXPECT_EQ(said, QStringList{QStringLiteral("Fatel Error in Subroutine Image1_MouseMove")});
}

// The solver's timer reads a broken tablet once the window has closed: the
// failure is reported under the timer's procedure, and goes no further.
TEST_F(HandlerFailure, AFailingTimerOfTheWindowIsReportedUnderItsOwnName)
{
    g().tablet_last() = 47;
    window_->table_changed();
    const QStringList said = reports_during([&] { EXPECT_NO_THROW(QCoreApplication::processEvents()); },
                                            [&](frmError& error) { error.Command1->click(); });
    EXPECT_EQ(said, QStringList{QStringLiteral("Fatel Error in Subroutine ask_solver")});
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // As the engine's report-and-leave procedures do, it leaves "Resume Next" pending.
    EXPECT_TRUE(g().resume_requested);
}

} // namespace
} // namespace velanor
