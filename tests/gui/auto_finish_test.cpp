// The game that finishes itself: once no card is left to uncover, the cards
// go up by themselves, scored as by hand, and the win follows.

#include "dialogs/frm_you_win.h"
#include "gui/window_fixture.h"
#include "mainwindow/auto_finish.h"
#include "mainwindow/celebration.h"
#include "mainwindow/solver_panel.h"
#include "support/position.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace velanor {
namespace {

std::string pile(char suit, int cards)
{
    static constexpr const char* ranks[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    std::string text;
    for (int n = 0; n < cards; ++n)
        text += std::string(" ") + ranks[(n + 1) / 2] + suit;
    return text;
}

// Six cards left, every one face up, the tablet empty, the score as play
// by hand would have made it.
std::string six_cards_left(const std::string& columns = "col 0: KS QH\ncol 1: KS QH\ncol 2: KH\ncol 4: KH\n",
                           int score = 194)
{
    return "ace 0:" + pile('H', 21) + "\nace 1:" + pile('S', 23) + "\nace 2:" + pile('D', 25) +
        "\nace 3:" + pile('C', 25) + "\n" + columns + "score: " + std::to_string(score) + "\n";
}

class AutoFinish : public testing::window_test {
protected:
    bool all_up() const { return all_ace_piles_complete(window_->current_game().tables.aces); }
    frmyouwin* win_dialog() { return window_->findChild<frmyouwin*>(); }
    bool celebrating()
    {
        auto* party = view().findChild<celebration*>();
        return party && !party->finished();
    }
};

TEST_F(AutoFinish, SendsTheRestUpScoredAsByHandAndTheWinFollows)
{
    for (const bool animate : {true, false}) {
        SCOPED_TRACE(animate ? "with flights" : "without flights");
        save_bool(*store_, keys::anamate, animate);
        testing::load_position(g(), six_cards_left());
        window_->finisher().player_moved();
        ASSERT_TRUE(window_->finisher().running());
        // The win is celebrated first when cards are to move: a key skips it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return win_dialog() != nullptr || celebrating(); }, 8000));
        EXPECT_EQ(celebrating(), animate);
        if (celebrating())
            QTest::keyClick(&view(), Qt::Key_Space);
        ASSERT_NE(win_dialog(), nullptr);
        EXPECT_TRUE(all_up());
        EXPECT_EQ(g().score, 200);
        EXPECT_EQ(g().undo_count(), 6); // one record a card, as by hand
        EXPECT_TRUE(QTest::qWaitFor([&] { return !window_->finisher().running(); }, 1000));
        EXPECT_TRUE(win_dialog()->lblYouWin->isVisible());
        // The status says the deal is won, and what it took.
        const QString won = QStringLiteral("Won deal %1: score 200, 6 moves, ").arg(g().current_deal);
        EXPECT_TRUE(QTest::qWaitFor([&] { return window_->solver().status().startsWith(won); }, 2000))
            << window_->solver().status().toStdString();
        QTest::keyClick(win_dialog()->txtYourName, Qt::Key_Return);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != window_.get() && w->isVisible())
                w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(window_->isEnabled());
    }
}

TEST_F(AutoFinish, AKeyOrAClickEndsItAndUndoTakesBackWhatWentUp)
{
    testing::load_position(g(), six_cards_left());
    const std::string before = testing::print_position(g());
    window_->finisher().player_moved();
    ASSERT_TRUE(QTest::qWaitFor([&] { return g().undo_count() >= 1; }, 4000));
    QTest::mouseClick(&view(), Qt::LeftButton, {}, QPoint(5, view().height() / 2));
    EXPECT_FALSE(window_->finisher().running());
    const int made = g().undo_count();
    QTest::qWait(3 * auto_finish::step_ms); // nothing more goes up
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window_->timer_enabled(timer_id::flight); }, 2000));
    EXPECT_EQ(g().undo_count(), made);
    EXPECT_FALSE(all_up());
    for (int i = 0; i < made; ++i)
        window_->mnuUndo->trigger();
    EXPECT_EQ(g().score, 194);
    EXPECT_EQ(testing::print_position(g()), before);
    // An undo does not start it again.
    QTest::qWait(3 * auto_finish::step_ms);
    EXPECT_EQ(g().undo_count(), 0);
}

TEST_F(AutoFinish, StartsEarlierWhereSendingCardsUpInOrderIsSureToWin)
{
    // A card face down and one in the tablet, each sent up in its turn.
    testing::load_position(
        g(), six_cards_left("col 0: KS\ncol 1: KS\ncol 2: #KH QH\ncol 4: KH\ntablet: [QH]\n", 192));
    EXPECT_TRUE(auto_finish::sending_up_wins(g()));
    save_bool(*store_, keys::anamate, false);
    window_->finisher().player_moved();
    EXPECT_TRUE(window_->finisher().running());
    EXPECT_TRUE(QTest::qWaitFor([&] { return win_dialog() != nullptr; }, 8000));
    EXPECT_EQ(g().score, 200); // the card turned up and the tablet's card scored as by hand
    QTest::keyClick(win_dialog()->txtYourName, Qt::Key_Return);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != window_.get() && w->isVisible())
            w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(AutoFinish, WaitsWhileSendingUpCouldStickAndIsOffWhenTheSettingIs)
{
    // The second Queen of Hearts lies under a King: sent up in order, the
    // cards stick.
    testing::load_position(g(), six_cards_left("col 0: KS QH\ncol 1: KS\ncol 2: #QH KH\ncol 4: KH\n"));
    EXPECT_FALSE(auto_finish::sending_up_wins(g()));
    window_->finisher().player_moved();
    EXPECT_FALSE(window_->finisher().running());
    EXPECT_TRUE(window_->mnuFinish->isChecked());
    window_->mnuFinish->setChecked(false);
    EXPECT_EQ(store_->get_setting("finish automatically", ""), "False");
    testing::load_position(g(), six_cards_left());
    window_->finisher().player_moved();
    EXPECT_FALSE(window_->finisher().running());
}

} // namespace
} // namespace velanor
