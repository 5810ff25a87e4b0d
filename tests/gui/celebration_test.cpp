// The celebration of a won game: cards leaping from the ace piles for at
// most three seconds, skipped by any key or click, then the win dialog.

#include "dialogs/frm_you_win.h"
#include "gui/window_fixture.h"
#include "mainwindow/celebration.h"
#include "support/position.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace velanor {
namespace {

// Builds a full pile of 25 cards, the Ace once and every other rank twice. (n + 1) / 2 gives 0 for
// n = 0, 1 for n = 1 and 2, and 12, the King, for n = 23 and 24.
std::string full(char suit)
{
    static constexpr const char* ranks[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    std::string text;
    for (int n = 0; n < 25; ++n)
        text += std::string(" ") + ranks[(n + 1) / 2] + suit;
    return text;
}

class Celebration : public testing::window_test {
protected:
    void SetUp() override
    {
        // The base set-up comes first, as the steps below work on its game and view.
        window_test::SetUp();
        testing::load_position(g(),
                               "ace 0:" + full('H') + "\nace 1:" + full('S') + "\nace 2:" + full('D') +
                                   "\nace 3:" + full('C') + "\nscore: 200\n");
        // The won table is painted before a test grabs it, so later pixel differences come from
        // the celebration alone.
        view().refresh();
        QApplication::processEvents();
    }
    // The celebration reads its time from now_, so a test moves it on by raising now_ and calling
    // advance(), without real waiting. It deletes itself after ending, so callers must not delete
    // it.
    celebration* start(std::function<void()> done)
    {
        return new celebration(view(), g(), QRect(0, 0, view().width(), view().height() - 40),
                               QStringLiteral("Won deal 7"), std::move(done), [this] { return now_; });
    }
    // Pixels of the table under the celebration that it changes.
    int changed_pixels(const QImage& before)
    {
        // Every second pixel in both directions is compared, a quarter of the image, so a count of
        // 2000 stands for about 8000 pixels.
        const QImage after = view().grab().toImage();
        int n = 0;
        for (int y = 0; y < after.height(); y += 2)
            for (int x = 0; x < after.width(); x += 2)
                n += after.pixel(x, y) != before.pixel(x, y);
        return n;
    }
    frmyouwin* win_dialog() { return window_->findChild<frmyouwin*>(); }
    // Deferred deletes are flushed last, so that a later win_dialog() cannot find a dialog that is
    // already closed.
    void close_dialogs()
    {
        if (win_dialog())
            QTest::keyClick(win_dialog()->txtYourName, Qt::Key_Return);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != window_.get() && w->isVisible())
                w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Starts above zero, so the time has to be measured from the celebration's start and not read
    // off the clock directly.
    std::int64_t now_ = 5000;
};

TEST_F(Celebration, CardsLeapFromTheAcePilesAndItEndsWithinThreeSeconds)
{
    // Grabbed before the celebration exists, as the picture to compare with.
    const QImage table = view().grab().toImage();
    int done = 0;
    QPointer<celebration> party = start([&] { ++done; });
    now_ += 1000;
    party->advance();
    const int drawn = changed_pixels(table);
    EXPECT_GT(drawn, 2000); // the leaping cards and their trails, and the summary
    now_ += 1000;
    party->advance();
    EXPECT_GT(changed_pixels(table), drawn); // the trails grow
    EXPECT_EQ(done, 0);
    // 2000 ms have passed, so this step lands exactly on the limit, where it must already end.
    now_ += celebration::longest_ms - 2000;
    party->advance();
    EXPECT_EQ(done, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(party.isNull());
    EXPECT_EQ(changed_pixels(table), 0);
}

TEST_F(Celebration, AnyKeyOrClickEndsItAtOnceAndGoesNoFurther)
{
    for (const bool by_key : {true, false}) {
        int done = 0;
        celebration* party = start([&] { ++done; });
        now_ += 500;
        party->advance();
        // The key or click that ends the celebration must not also reach the game, so the tablet's
        // current card has to stay the same.
        const int turned = g().tablet_current();
        if (by_key)
            QTest::keyClick(&view(), Qt::Key_Space);
        else
            QTest::mouseClick(&view(), Qt::LeftButton, {}, view().rect().center());
        EXPECT_EQ(done, 1);
        EXPECT_EQ(g().tablet_current(), turned);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(Celebration, AWonGameIsCelebratedBeforeTheWinDialogUnlessCardsAreNotToMove)
{
    window_->set_main_enabled(false);
    g().new_high_score_place = 1;
    window_->show_win_dialog();
    auto* party = view().findChild<celebration*>();
    ASSERT_NE(party, nullptr);
    EXPECT_TRUE(party->isVisible());
    EXPECT_EQ(win_dialog(), nullptr);
    // The win dialog is expected as soon as finish() returns, with no event loop turn between.
    party->finish();
    ASSERT_NE(win_dialog(), nullptr);
    close_dialogs();

    // With this setting off there is no celebration, and the dialog must open within the call
    // itself.
    save_bool(*store_, keys::anamate, false);
    testing::load_position(g(),
                           "ace 0:" + full('H') + "\nace 1:" + full('S') + "\nace 2:" + full('D') +
                               "\nace 3:" + full('C') + "\nscore: 200\n");
    window_->set_main_enabled(false);
    g().new_high_score_place = 1;
    window_->show_win_dialog();
    EXPECT_EQ(view().findChild<celebration*>(), nullptr);
    EXPECT_NE(win_dialog(), nullptr);
    close_dialogs();
}

} // namespace
} // namespace velanor
