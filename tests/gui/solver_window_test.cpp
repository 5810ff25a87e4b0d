// What the solver adds to the main window: the deal's number, the answer
// beside it, Select Deal, Hint and Winnable Deals Only.

#include "dialogs/frm_select_deal.h"
#include "gui/counted_search.h"
#include "gui/fire_timer.h"
#include "gui/store_fixture.h"
#include "mainwindow/frmcards.h"
#include "mainwindow/hint_words.h"
#include "mainwindow/solver_panel.h"
#include "mainwindow/table_view.h"
#include "solver/deal.h"
#include "solver/solver.h"
#include "support/deal_gate.h"
#include "support/position.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

namespace velanor {
namespace {

// Runs a real main window over an empty settings store and checks what the solver adds to it, from
// the deal number and verdict to hints and the choice of new deals. A test puts a position on the
// table through the Select Deal dialog or load_position, lets the event loop run until the
// expected answer stands, then triggers a command and reads back the labels, the painted pixels or
// the game. The answer is read through the accessibility tree, so what is checked is what a screen
// reader gets. A move drops the old answer at once and the new one comes by events: a check
// straight after a move sees "Thinking…", while a check of the verdict has to wait.
class SolverWindow : public testing::empty_store_test {
protected:
    void SetUp() override
    {
        empty_store_test::SetUp();
        window_ = std::make_unique<frmcards>(store_);
        // Set before the window is shown: the first search waits for the first frame, so it
        // already runs within this budget.
        window_->solver().set_budget(testing::counted_search);
        window_->show();
        window_->activateWindow();
        // Key clicks and pixel checks need a window that is really on screen. A fatal failure here
        // makes gtest skip the test's body.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    }
    frmcards& window() { return *window_; }
    game& g() { return window_->current_game(); }
    // The answer as a screen reader reads it from the accessibility tree.
    QString answer() const
    {
        // Without an accessible interface the answer reads as empty, so a wait for some text runs
        // to its bound and fails instead of crashing.
        QAccessibleInterface* label = QAccessible::queryAccessibleInterface(window_->solver().LblSolver);
        return label ? label->text(QAccessible::Name) : QString();
    }

    // The score line names the deal on the table once the event is done.
    bool shown_deal_is_current()
    {
        // The deal number is read afresh at each poll, so the label is compared with the deal on
        // the table now, not with the one at the time of the call.
        return QTest::qWaitFor(
            [&] {
                return window_->solver().LblDeal->text() == QStringLiteral("Deal %1").arg(g().current_deal);
            },
            testing::answer_wait_bound_ms);
    }
    QString unchecked_note() const
    {
        return QAccessible::queryAccessibleInterface(window_->solver().LblUnchecked)->text(QAccessible::Name);
    }

    // Needs an exact match and returns at once if the text already stands. After a move this is
    // sound only because the move itself sets "Thinking…"; otherwise the answer to the previous
    // position would be taken for the new one. On false, callers print answer() to show what stood
    // there instead.
    bool wait_for_answer(const QString& text)
    {
        return QTest::qWaitFor([&] { return answer() == text; }, testing::answer_wait_bound_ms);
    }
    static void answer_next_modal(std::function<void(QWidget*)> act)
    {
        QTimer::singleShot(0, [act = std::move(act)] { act(QApplication::activeModalWidget()); });
    }
    // The Select Deal dialog now open: the command returns as soon as it is shown.
    frmSelectDeal* open_select_deal()
    {
        window_->mnuSelectDeal->trigger();
        // A dialog closed earlier can still be a child of the window, so the visible one is picked
        // rather than the first found.
        for (frmSelectDeal* dialog : window_->findChildren<frmSelectDeal*>())
            if (dialog->isVisible())
                return dialog;
        return nullptr;
    }
    static void type_into(frmSelectDeal& dialog, const QString& typed, int key)
    {
        // The field opens with the current deal's number in it; without clearing, the typed digits
        // would be added to that number.
        dialog.txtDeal->clear();
        QTest::keyClicks(dialog.txtDeal, typed);
        // The last key decides the outcome: Return submits what was typed, Escape leaves without
        // playing it.
        QTest::keyClick(dialog.txtDeal, static_cast<Qt::Key>(key));
    }
    // Goes through the dialog as a player would. A failed assertion in here ends only this helper,
    // not the calling test, so callers confirm the deal by the checks that follow.
    void select_deal(int deal)
    {
        frmSelectDeal* dialog = open_select_deal();
        ASSERT_NE(dialog, nullptr);
        type_into(*dialog, QString::number(deal), Qt::Key_Return);
        // The dialog had the keyboard; the table takes it back.
        window_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    }
    // Pixels of the Hint's colour on the table as painted now.
    int hint_pixels()
    {
        // grab() paints the table into a picture on the spot, so the count shows the present state
        // without waiting for a paint event.
        const QImage shot = window_->table().grab().toImage();
        int count = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                count += shot.pixel(x, y) == table_view::hint_color;
        return count;
    }

    // Declared before window_ because members are destroyed in reverse order: the window goes
    // first, while the store it was built on still exists.
    qt_settings_store store_;
    std::unique_ptr<frmcards> window_;
};

TEST_F(SolverWindow, TheDealsNumberStandsAtTheRightEndOfTheScoreLine)
{
    QLabel* deal = window().solver().LblDeal;
    // The number is written by an event after the deal, so the label may still be empty when the
    // window appears.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !deal->text().isEmpty(); }, testing::answer_wait_bound_ms));
    EXPECT_EQ(deal->text(), QStringLiteral("Deal %1").arg(g().current_deal));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(deal)->text(QAccessible::Name), deal->text());
    EXPECT_EQ(deal->y(), window().LblScore->y());
    EXPECT_GT(deal->x(), window().LblScoreMax->x() + window().LblScoreMax->width());
    EXPECT_LE(window().solver().LblSolver->geometry().right(), window().table().width());
    EXPECT_TRUE(deal->isVisible());
    // A narrow window leaves the number out rather than write it over the score.
    window().resize(230, 400);
    // Lets the resize reach the labels before their places are read.
    QApplication::processEvents();
    // The checks below mean something only if the window really became this narrow; a larger
    // minimum size would make them pass or fail for the wrong reason.
    ASSERT_LE(window().table().width(), 240);
    for (QLabel* label : {window().solver().LblSolver, deal}) {
        // The place of a hidden label does not matter, so only a visible one has to clear the
        // score.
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
    // The game and the solver must lay out the same cards for the same number, or the solver would
    // be judging another deal than the one on the table.
    EXPECT_TRUE(g().tables.layout_start == solver::dealt_tables(12345).layout_start);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return window().solver().LblDeal->text() == QStringLiteral("Deal 12345"); },
                        testing::answer_wait_bound_ms));
    // Turns the tablet first, so that the restart comes in a game already begun.
    g().next_tablet_card();
    window().mnuRestart->trigger();
    EXPECT_EQ(g().current_deal, 12345);
    EXPECT_TRUE(g().tables.layout == g().tables.layout_start);
}

TEST_F(SolverWindow, SelectDealRefusesAllButAWholeNumberInRangeAndPlaysOnlyWhatWasTyped)
{
    // Every refused entry below has to leave this deal on the table.
    const std::int32_t before = g().current_deal;
    frmSelectDeal* dialog = open_select_deal();
    ASSERT_NE(dialog, nullptr); // open, and the command has returned
    EXPECT_EQ(dialog->txtDeal->text(), QString::number(before));
    const QString range = QStringLiteral("Type a whole number from 1 to 2147483647.");
    // The first two are too large: 2147483648 is one above the largest 32-bit signed number. The
    // last two lie below 1. The rest are not plain digits: nothing is trimmed, so " 12" is
    // refused, and no digits are picked out, so "12ab34" is not read as 12 or 1234.
    for (const char* typed :
         {"2147483648", "99999999999", "3.5", "0x10", "12ab34", "", " ", " 12", "12 ", "+12", "-1", "0"}) {
        type_into(*dialog, QString::fromLatin1(typed), Qt::Key_Return);
        EXPECT_TRUE(dialog->isVisible()) << typed;
        EXPECT_EQ(dialog->txtDeal->text(), QString::fromLatin1(typed)); // kept as typed, to be mended
        EXPECT_EQ(dialog->lblRefused->text(), range) << typed;
        EXPECT_TRUE(dialog->lblRefused->isVisible()) << typed;
        // The refusal is also the field's accessible description, so it is tied to the field that
        // has to be mended and not only shown beside it.
        EXPECT_EQ(QAccessible::queryAccessibleInterface(dialog->txtDeal)->text(QAccessible::Description),
                  range);
        EXPECT_EQ(g().current_deal, before) << typed;
    }
    // The upper bound itself is accepted, in the same dialog that has just refused twelve entries.
    type_into(*dialog, QStringLiteral("2147483647"), Qt::Key_Return);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(g().current_deal, 2147483647);
    EXPECT_TRUE(g().tables.layout_start == solver::dealt_tables(2147483647).layout_start);
    // Escape plays nothing.
    frmSelectDeal* again = open_select_deal();
    ASSERT_NE(again, nullptr);
    // A newly opened dialog must not still show an earlier refusal.
    EXPECT_FALSE(again->lblRefused->isVisible());
    type_into(*again, QStringLiteral("5"), Qt::Key_Escape);
    EXPECT_FALSE(again->isVisible());
    EXPECT_EQ(g().current_deal, 2147483647);
}

TEST_F(SolverWindow, TheAnswerComesWhilePlayGoesOnAndGoesAtTheNextMove)
{
    select_deal(3);
    ASSERT_TRUE(wait_for_answer(QStringLiteral("Can be won"))) << answer().toStdString();
    g().next_tablet_card(); // a move, as a click on the tablet makes it
    // No event has run since the move, so this proves that the move itself clears the old verdict.
    EXPECT_EQ(answer(), QStringLiteral("Thinking…"));
    EXPECT_TRUE(wait_for_answer(QStringLiteral("Can be won"))) << answer().toStdString();
    window().mnuUndo->trigger();
    // Taking a move back changes the position too, so it drops the answer just as a move does.
    EXPECT_EQ(answer(), QStringLiteral("Thinking…"));
}

TEST_F(SolverWindow, HintSaysTheMoveInWordsAndFramesItOutsideTheCardForAMoment)
{
    select_deal(3);
    ASSERT_TRUE(wait_for_answer(QStringLiteral("Can be won"))) << answer().toStdString();
    // The hint's colour must not occur on an unmarked table, or the counts below would prove
    // nothing.
    EXPECT_EQ(hint_pixels(), 0);
    QTest::keyClick(&window(), Qt::Key_H);
    EXPECT_TRUE(answer().startsWith(QStringLiteral("Hint: "))) << answer().toStdString();
    // The verdict was in before the key, so the hint is a step of a win already found and carries
    // no reservation.
    EXPECT_FALSE(answer().contains(QStringLiteral("not proven")));
    const int marked = hint_pixels();
    EXPECT_GT(marked, 100);
    // The frame lies outside the card's edge: the card's face, its index
    // included, shows whole.
    const QImage shot = window().table().grab().toImage();
    // toAlignedRect() rounds outward to whole pixels, so the outermost ones may belong to the
    // frame. A card from x 10.4 to 50.6 becomes pixels 10 to 50, and taking one off each side
    // leaves 11 to 49, all within the card.
    const QRect card = window().table().hint_card().toAlignedRect().adjusted(1, 1, -1, -1);
    ASSERT_FALSE(card.isEmpty());
    int inside = 0;
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence <= in
    // both loops.
    for (int y = card.top(); y <= card.bottom(); ++y)
        for (int x = card.left(); x <= card.right(); ++x)
            inside += shot.pixel(x, y) == table_view::hint_color;
    EXPECT_EQ(inside, 0);
    QTimer& shown = window().solver().hint_timer();
    ASSERT_TRUE(shown.isActive());
    EXPECT_EQ(shown.interval(), solver_panel::hint_shown_ms);
    // Fires the timer by hand, so the test need not sit through the time the frame is shown.
    testing::fire(shown);
    EXPECT_EQ(hint_pixels(), 0);
    const QString words = answer();
    // Ctrl+H is the command's second key. The same words and the same number of marked pixels show
    // that the position still gets the same hint after the frame has gone.
    QTest::keyClick(&window(), Qt::Key_H, Qt::ControlModifier);
    EXPECT_EQ(hint_pixels(), marked);
    EXPECT_EQ(answer(), words);
}

TEST_F(SolverWindow, HintAskedBeforeTheAnswerSaysThinkingAndFollowsTheAnswer)
{
    select_deal(3);
    ASSERT_TRUE(wait_for_answer(QStringLiteral("Can be won")));
    // The move drops the verdict, so the key that follows finds no answer to take a hint from.
    g().next_tablet_card();
    QTest::keyClick(&window(), Qt::Key_H);
    // No waiting inside the key's handler: the answer is not in yet.
    EXPECT_EQ(answer(), QStringLiteral("Thinking…"));
    EXPECT_EQ(hint_pixels(), 0);
    // The request is remembered: the key is not pressed again, and the hint takes the place of the
    // verdict when the search ends.
    EXPECT_TRUE(QTest::qWaitFor([&] { return answer().startsWith(QStringLiteral("Hint: ")); },
                                testing::answer_wait_bound_ms))
        << answer().toStdString();
    EXPECT_GT(hint_pixels(), 100);
}

TEST_F(SolverWindow, WithoutAWinFoundHintStillOffersAMoveMarkedAsNotProven)
{
    // Replaces the budget from SetUp before the deal is chosen, so that the search of this deal
    // ends without a win.
    window().solver().set_search_budget({1, 0});
    select_deal(18); // a hard deal: no win in a millisecond
    QTest::keyClick(&window(), Qt::Key_H);
    // The wait is for the suffix alone, which marks a move offered without a proven win.
    EXPECT_TRUE(QTest::qWaitFor([&] { return answer().endsWith(QStringLiteral(" (not proven to win)")); },
                                testing::answer_wait_bound_ms))
        << answer().toStdString();
    EXPECT_TRUE(answer().startsWith(QStringLiteral("Hint: ")));
    EXPECT_GT(hint_pixels(), 100);
    // Asked again, it answers at once, and never asks to try again later.
    QTest::keyClick(&window(), Qt::Key_H);
    EXPECT_TRUE(answer().startsWith(QStringLiteral("Hint: "))) << answer().toStdString();
    EXPECT_FALSE(answer().contains(QStringLiteral("again")));
    // Meanwhile the search goes on, each time with twice the budget.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return window().solver().longer_searches_made() == solver_panel::longer_searches; },
        testing::answer_wait_bound_ms));
}

TEST_F(SolverWindow, HintWordsNameTheCardsAndWhereTheyGo)
{
    const solver::position start = solver::position::from_tables(g().tables);
    EXPECT_EQ(hint_words(g(), start, solver::turn_tablet, true), "Hint: turn the tablet");
    // In this notation a column's cards run from the bottom one to the top one, # marks a covered
    // card, and the brackets hold the tablet's turned card.
    testing::load_position(g(),
                           "col 0: 7C\ncol 1: #2S 8H\ncol 2: #3D 9S 8D 7S\ncol 3: KS\ncol 4: QH\n"
                           "tablet: [AH] 2C\n");
    const solver::position now = solver::position::from_tables(g().tables);
    const struct {
        solver::move m;
        bool proven;
        const char* words;
    } cases[] = {
        {{0, 1}, true, "Hint: 7 of Clubs onto 8 of Hearts"},
        {{0, 1}, false, "Hint: 7 of Clubs onto 8 of Hearts (not proven to win)"},
        {{2, 1}, true, "Hint: 7 of Spades onto 8 of Hearts"},
        {{16, 12}, true, "Hint: Ace of Hearts to an empty ace pile"},
        {{3, 5}, true, "Hint: King of Spades to the empty column 6"},
        {{4, 3}, true, "Hint: Queen of Hearts onto King of Spades"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hint_words(g(), now, c.m, c.proven), c.words);
}

namespace {

// Each 3 of Hearts covers a 2 of Hearts and no black 4 can come to it.
std::string lost_position()
{
    auto full_pile = [](char suit) {
        static constexpr const char* ranks[] = {"A", "2", "3",  "4", "5", "6", "7",
                                                "8", "9", "10", "J", "Q", "K"};
        std::string pile;
        // Gives the ace once and each other rank twice, 1 + 12 * 2 = 25 cards: n = 0 is the ace, n
        // = 1 and 2 both give (n + 1) / 2 = 1, the 2, and n = 23 and 24 both give 12, the king.
        for (int n = 0; n < 25; ++n)
            pile += std::string(" ") + ranks[(n + 1) / 2] + suit;
        return pile;
    };
    // Three suits are complete, so the 25 hearts are all that is left: 1 on its ace pile, 14 in
    // the columns and 10 in the tablet. That ace pile needs a 2 next, and both lie under a 3. No
    // column is empty for a 3 to move to, and the black 4s are in the finished piles. Keep the
    // counts right when changing this, so that it stays a full set of 100 cards.
    return "ace 0: AH\nace 1:" + full_pile('S') + "\nace 2:" + full_pile('D') + "\nace 3:" + full_pile('C') +
        "\ncol 0: JH\ncol 1: #2H 3H\ncol 2: #2H 3H\ncol 3: #9H 9H\ncol 4: #10H 10H\n"
        "col 5: JH\ncol 6: QH\ncol 7: QH\ncol 8: KH\ncol 9: KH\n"
        "tablet: 4H 5H [6H] 7H 8H 4H 5H 6H 7H 8H";
}

} // namespace

TEST_F(SolverWindow, WhereNoWinRemainsHintSaysSoAndOffersUndoOnlyWithSomethingToUndo)
{
    testing::load_position(g(), lost_position());
    // The position was put straight into the game and not played by a command, so the window is
    // told by hand that the table changed.
    window().table_changed();
    ASSERT_TRUE(wait_for_answer(QStringLiteral("Can no longer be won"))) << answer().toStdString();
    // Nothing to undo: the deal cannot be won, and another deal is offered.
    EXPECT_FALSE(window().mnuUndoWinnable->isEnabled());
    window().mnuHint->trigger();
    EXPECT_EQ(answer(), QStringLiteral("This deal cannot be won: New Game (F2) deals another"));
    EXPECT_EQ(hint_pixels(), 0);
    // The outcome is told on the score line alone; no message box may stop play.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // With a move to take back, the new command is offered.
    g().next_tablet_card();
    ASSERT_TRUE(wait_for_answer(QStringLiteral("Can no longer be won")));
    EXPECT_TRUE(window().mnuUndoWinnable->isEnabled());
    window().mnuHint->trigger();
    EXPECT_EQ(answer(), QStringLiteral("No win from here: Settings > Undo to Last Winnable Position"));
}

TEST_F(SolverWindow, UndoToLastWinnablePositionTakesMovesBackThroughUndoToTheDealsStart)
{
    select_deal(40); // a deal that cannot be won
    ASSERT_TRUE(wait_for_answer(QStringLiteral("Can no longer be won"))) << answer().toStdString();
    // The deal is lost from its start, so these three moves leave no winnable position to stop at
    // and the command has to go back all the way.
    for (int i = 0; i < 3; ++i)
        g().next_tablet_card();
    ASSERT_TRUE(wait_for_answer(QStringLiteral("Can no longer be won")));
    ASSERT_TRUE(window().mnuUndoWinnable->isEnabled());
    window().mnuUndoWinnable->trigger();
    // The command works on through events, so the test waits both for the last move to be taken
    // back and for the panel to report that it has finished.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return g().undo_count() == 0 && !window().solver().undoing_to_winnable(); },
                        testing::answer_wait_bound_ms));
    EXPECT_TRUE(g().tables.tablet == g().tables.tablet_start);
    // With nothing left to undo, the advice is a new deal rather than another undo.
    EXPECT_EQ(answer(), QStringLiteral("This deal cannot be won: New Game (F2) deals another"));
    EXPECT_FALSE(window().mnuUndoWinnable->isEnabled());
}

TEST_F(SolverWindow, UndoToLastWinnablePositionStopsWhereTheDealCanBeWon)
{
    select_deal(3);
    g().next_tablet_card();
    ASSERT_TRUE(wait_for_answer(QStringLiteral("Can be won")));
    window().undo_to_winnable_command();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window().solver().undoing_to_winnable(); },
                                testing::answer_wait_bound_ms));
    // The position on the table can already be won, so the one move made is kept: the count stays
    // at 1 and does not fall to 0.
    EXPECT_EQ(g().undo_count(), 1);
    EXPECT_EQ(answer(), QStringLiteral("Can be won from here"));
}

TEST_F(SolverWindow, TheNewCommandsSitInTheirMenusWithTheirKeys)
{
    EXPECT_EQ(window().mnuSelectDeal->text(), QStringLiteral("&Select Deal..."));
    EXPECT_EQ(window().mnuHint->text(), QStringLiteral("&Hint"));
    // The lists are compared in order. Qt treats the first key as the action's main shortcut, so H
    // has to come before Ctrl+H.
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
    EXPECT_EQ(window().mnuUndoWinnable->text(), QStringLiteral("Undo to &Last Winnable Position"));
    EXPECT_EQ(settings.indexOf(window().mnuUndoWinnable), settings.indexOf(window().mnuHint) + 1);
    // indexOf() gives -1 for an action that is not in the menu; this command may stand anywhere in
    // it.
    EXPECT_NE(settings.indexOf(window().mnuWinnable), -1);
}

TEST_F(SolverWindow, WinnableDealsOnlyIsStoredAndNewGameDealsAWinnableNumber)
{
    window().mnuWinnable->setChecked(true);
    // The setting is written as soon as the item is switched, not when the window closes.
    EXPECT_EQ(store_.get_setting("winnable deals", ""), "True");
    // One ready number for each New Game below. Without this wait a New Game could deal a number
    // not yet checked, and the test would depend on the search's speed.
    ASSERT_TRUE(window().solver().deal_finder().wait_until_ready(
        2, std::chrono::milliseconds(testing::answer_wait_bound_ms)));
    for (int i = 0; i < 2; ++i) {
        window().mnuNew->trigger();
        EXPECT_TRUE(shown_deal_is_current()) << "deal " << g().current_deal;
        EXPECT_EQ(unchecked_note(), QString());
        // A separate solver judges the dealt table afresh, so the finder's own word is not taken
        // for it.
        solver::solver check(solver_panel::table_positions);
        EXPECT_EQ(check.solve(solver::position::from_tables(g().tables), testing::counted_search).result,
                  solver::verdict::winnable)
            << "deal " << g().current_deal;
    }
    window().mnuWinnable->setChecked(false);
    EXPECT_EQ(store_.get_setting("winnable deals", ""), "False");
}

// New Game never waits for the search: more New Games in a row than there
// are winnable numbers ready deal the number drawn at once, said to be not
// yet checked, and winnable numbers again as soon as they are ready.
TEST_F(SolverWindow, NewGameNeverWaitsForAWinnableNumber)
{
    auto numbers = std::make_shared<testing::deal_gate>();
    // The finder is replaced before the option is switched on, so the numbers dealt under it come
    // through the gate, where the test decides how many pass.
    window().solver().use_deal_finder(testing::deal_gate::finder(numbers));
    window().mnuWinnable->setChecked(true);
    numbers->let_through(static_cast<int>(solver::deal_finder::kept_ahead));
    ASSERT_TRUE(window().solver().deal_finder().wait_until_ready(solver::deal_finder::kept_ahead,
                                                                 std::chrono::seconds(30)));
    // Uses up exactly the numbers let through. The gate stays shut meanwhile, so the finder cannot
    // refill its stock.
    for (std::size_t i = 0; i < solver::deal_finder::kept_ahead; ++i) {
        window().mnuNew->trigger();
        EXPECT_TRUE(numbers->passed(g().current_deal)) << g().current_deal;
        EXPECT_TRUE(shown_deal_is_current());
        EXPECT_EQ(unchecked_note(), QString());
    }
    // None is ready now: the search is held at the gate. (Seen before the
    // events run: the solver's verdict on the deal, once it comes, speaks
    // for it in place of the note.)
    window().mnuNew->trigger();
    EXPECT_FALSE(numbers->passed(g().current_deal)) << g().current_deal;
    EXPECT_EQ(unchecked_note(), QStringLiteral("Not yet checked"));
    EXPECT_TRUE(window().solver().LblUnchecked->isVisible());
    // With the note showing, the score line reads from left to right: deal number, note, verdict,
    // none overlapping the next.
    EXPECT_GT(window().solver().LblSolver->x(), window().solver().LblUnchecked->geometry().right());
    EXPECT_GT(window().solver().LblUnchecked->x(), window().solver().LblDeal->geometry().right());
    EXPECT_TRUE(shown_deal_is_current());
    // Once the solver has decided the deal, its verdict speaks for it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer() != QStringLiteral("Thinking…"); },
                                testing::answer_wait_bound_ms));
    // A search can also end undecided, which leaves the answer empty. Then nothing speaks for the
    // deal and the note has to stay; with a verdict it goes.
    EXPECT_EQ(unchecked_note(), answer().isEmpty() ? QStringLiteral("Not yet checked") : QString());

    // A single number is enough to show that New Game returns to checked deals as soon as one is
    // ready.
    numbers->let_through(1);
    ASSERT_TRUE(window().solver().deal_finder().wait_until_ready(1, std::chrono::seconds(30)));
    window().mnuNew->trigger();
    EXPECT_TRUE(numbers->passed(g().current_deal)) << g().current_deal;
    EXPECT_TRUE(shown_deal_is_current());
    EXPECT_EQ(unchecked_note(), QString());
    EXPECT_FALSE(window().solver().LblUnchecked->isVisible());
    numbers->let_through(1'000'000); // until the window closes
}

// The first search waits for the window's first frame, but never for a
// frame that does not come: a window whose table is not drawn still gets
// its answer.
class SolverFirstSearch : public testing::empty_store_test { };

// Builds its own window because SolverWindow's SetUp shows it before a test's body runs, too late
// to hold back the first frame.
TEST_F(SolverFirstSearch, AWindowShownButNeverDrawnStillGetsItsAnswer)
{
    class swallow_paint : public QObject {
    protected:
        // Returning true stops the event from reaching the table. Only paint events are held back,
        // so showing and resizing go on as usual.
        bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::Paint; }
    };
    qt_settings_store store;
    frmcards window(store);
    window.solver().set_budget(testing::counted_search);
    swallow_paint no_frames;
    // Installed before show(), or a first frame could get through and start the search in the
    // ordinary way.
    window.table().installEventFilter(&no_frames);
    window.show();
    QAccessibleInterface* label = QAccessible::queryAccessibleInterface(window.solver().LblSolver);
    ASSERT_NE(label, nullptr);
    // The deal is not chosen here, so either verdict will do; what counts is that "Thinking…" does
    // not stand for good.
    EXPECT_TRUE(QTest::qWaitFor([&] { return label->text(QAccessible::Name) != QStringLiteral("Thinking…"); },
                                testing::answer_wait_bound_ms))
        << label->text(QAccessible::Name).toStdString();
}

} // namespace
} // namespace velanor
