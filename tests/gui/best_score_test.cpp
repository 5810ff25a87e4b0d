// The best scores dialog: the table and statistics as stored, the average,
// the highlight of a new entry, "Clear Score" and the ways it closes.
// Numbers are checked in the C locale, which the test run sets.

#include "dialogs/dialog_flow.h"
#include "dialogs/frm_best_score.h"
#include "gui/box_left_open.h"
#include "gui/dialog_fixture.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace velanor {
namespace {

// Tests prepare the store and the current game's new_high_score_place first and open the dialog
// afterwards, since its labels and frame are expected to be right as soon as open() returns.
class BestScores : public testing::dialog_test {
protected:
    frmBestScore* open() { return show_best_scores(window(), store()); }

    // Fills all five places, best first, with values that differ in each row, so a label wired to
    // the wrong place shows up. The key "average score" holds the sum of the scores, not their
    // average: 700 over 7 games has to be shown as 100.
    void fill_table()
    {
        const char* scores[] = {"190", "150", "120", "80", "5"};
        for (int i = 1; i <= 5; ++i) {
            set(keys::high_score(i), scores[i - 1]);
            set(keys::high_score_name(i), "player " + std::to_string(i));
            set(keys::high_score_date(i), std::string("0").append(std::to_string(i)).append("/02/2021"));
        }
        set("games played", "7");
        set("average score", "700");
        set("games won", "2");
    }
};

TEST_F(BestScores, EmptyStoreShowsZerosWithEmptyNamesAndNoAverage)
{
    // Nothing is stored yet, so each text checked below is the dialog's own fallback for a missing
    // key.
    frmBestScore* dialog = open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Scores"));
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(dialog->place_label[i]->text(), QString::number(i) + QLatin1Char('.'));
        EXPECT_EQ(dialog->lblHighScore[i]->text(), QStringLiteral("0"));
        EXPECT_EQ(dialog->lblHighScoreName[i]->text(), QString());
        EXPECT_EQ(dialog->lblHighScoreDate[i]->text(), QString());
    }
    EXPECT_EQ(dialog->lblGamesPlayed->text(), QStringLiteral("0"));
    EXPECT_EQ(dialog->lblGamesWon->text(), QStringLiteral("0"));
    // With no games played there is nothing to divide by, so the average stays blank instead of
    // showing 0.
    EXPECT_EQ(dialog->lblAverageScore->text(), QString());
    EXPECT_TRUE(dialog->shpBestSquare->isHidden());
    EXPECT_EQ(dialog->focusWidget(), dialog->cmdOK);
    // The main window is disabled while the scores are up, but the dialog opened over it has to
    // stay usable.
    EXPECT_FALSE(window().isEnabled());
    EXPECT_TRUE(dialog->isEnabled());
    // Reading never creates a key.
    EXPECT_EQ(stored("games played"), "<missing>");
}

TEST_F(BestScores, ShowsTheStoredTextsExactly)
{
    // The table is filled before the two odd values are set, or it would overwrite them. An empty
    // name stays empty, and a date in another format is shown as stored, not parsed and rewritten.
    fill_table();
    set(keys::high_score_name(2), "");
    set(keys::high_score_date(3), "2021-02-03");
    frmBestScore* dialog = open();
    EXPECT_EQ(dialog->lblHighScore[1]->text(), QStringLiteral("190"));
    EXPECT_EQ(dialog->lblHighScoreName[1]->text(), QStringLiteral("player 1"));
    EXPECT_EQ(dialog->lblHighScoreName[2]->text(), QString());
    EXPECT_EQ(dialog->lblHighScoreDate[3]->text(), QStringLiteral("2021-02-03"));
    EXPECT_EQ(dialog->lblHighScore[5]->text(), QStringLiteral("5"));
    EXPECT_EQ(dialog->lblGamesPlayed->text(), QStringLiteral("7"));
    EXPECT_EQ(dialog->lblGamesWon->text(), QStringLiteral("2"));
    EXPECT_EQ(dialog->lblAverageScore->text(), QStringLiteral("100"));
}

TEST_F(BestScores, AverageIsRoundedToOneDecimalHalvesToEvenWithoutTrailingZeros)
{
    // The expected texts use a decimal point; a locale with a decimal comma would fail them for a
    // reason unrelated to rounding.
    ASSERT_EQ(QLocale::system().language(), QLocale::C) << "the tests run in the C locale";
    // The halves are the telling cases: 349 / 4 = 87.25 goes down to 87.2 and 351 / 4 = 87.75 up
    // to 87.8, each to the even digit. 701 / 8 = 87.625 is past no half and gives 87.6. 1 / 40 =
    // 0.025 rounds to a plain 0, and a sum with zero games gives no text at all.
    const struct {
        const char* played;
        const char* sum;
        const char* shown;
    } cases[] = {
        {"3", "250", "83.3"}, {"3", "300", "100"},  {"4", "349", "87.2"},
        {"4", "351", "87.8"}, {"2", "175", "87.5"}, {"8", "701", "87.6"},
        {"1", "0", "0"},      {"0", "250", ""},     {"40", "1", "0"},
    };
    for (const auto& c : cases) {
        set("games played", c.played);
        set("average score", c.sum);
        // QPointer turns null when the dialog is destroyed, which lets the end of the loop check
        // that closing deletes it.
        QPointer<frmBestScore> dialog = open();
        EXPECT_EQ(dialog->lblAverageScore->text(), QString::fromLatin1(c.shown))
            << c.sum << " / " << c.played;
        dialog->close();
        // Closing only schedules the deletion, so the pending deletes have to run before the
        // pointer can be null and the next case opens its own dialog.
        run_deferred_deletes();
        EXPECT_TRUE(dialog.isNull());
    }
}

TEST_F(BestScores, HighlightFramesTheRowOfTheNewEntryAndIsConsumed)
{
    for (int place = 1; place <= 5; ++place) {
        current().new_high_score_place = static_cast<i16>(place);
        frmBestScore* dialog = open();
        EXPECT_FALSE(dialog->shpBestSquare->isHidden());
        // The offsets are in fifteenths of a pixel: place 1 lies at 480 / 15 = 32 pixels, and each
        // further row 360 / 15 = 24 pixels lower, so place 5 is at 128.
        EXPECT_EQ(dialog->shpBestSquare->y() * 15, 480 + 360 * (place - 1)) << place;
        // The frame lies around the row's labels.
        EXPECT_TRUE(
            dialog->shpBestSquare->geometry().contains(dialog->lblHighScore[place]->geometry().center()));
        // Opening the dialog resets the place to 99, which stands for no new entry, so the same
        // entry is not framed a second time.
        EXPECT_EQ(current().new_high_score_place, 99);
        dialog->close();
        run_deferred_deletes();
    }
    // A place outside 1 to 5 has no row and must leave the frame hidden.
    current().new_high_score_place = 7;
    EXPECT_TRUE(open()->shpBestSquare->isHidden());
}

TEST_F(BestScores, ClearScoreWithOkEmptiesTheTableButKeepsGamesWon)
{
    fill_table();
    // Set before opening so that the frame is visible, which lets the test see further down that
    // clearing leaves it in place.
    current().new_high_score_place = 2;
    frmBestScore* dialog = open();
    // The click handler has to return with the box still open. If it waited for the answer, the
    // helper would close the box and return null, and the assertion below would stop the test
    // before the pointer is used.
    auto* box =
        qobject_cast<QMessageBox*>(testing::box_left_open_by([&] { dialog->cmdClearScore->click(); }));
    ASSERT_NE(box, nullptr);
    // The box is modal to the scores, and nothing is cleared before its answer.
    EXPECT_EQ(box->parentWidget(), dialog);
    EXPECT_EQ(box->windowModality(), Qt::WindowModal);
    EXPECT_EQ(stored(keys::high_score(1)), "190");
    EXPECT_EQ(dialog->lblHighScore[1]->text(), QStringLiteral("190"));
    EXPECT_EQ(box->text(), QStringLiteral("Are you sure you want to clear the high scores?"));
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Clear Scores?"));
    EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
    EXPECT_EQ(box->buttons().size(), 2);
    box->button(QMessageBox::Ok)->click();

    // The entries are overwritten, not removed: scores become "0" and names and dates empty texts,
    // in the labels and in the store alike.
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(dialog->lblHighScore[i]->text(), QStringLiteral("0"));
        EXPECT_EQ(dialog->lblHighScoreName[i]->text(), QString());
        EXPECT_EQ(dialog->lblHighScoreDate[i]->text(), QString());
        EXPECT_EQ(stored(keys::high_score(i)), "0");
        EXPECT_EQ(stored(keys::high_score_name(i)), "");
        EXPECT_EQ(stored(keys::high_score_date(i)), "");
    }
    // Right after clearing the label is blank although the store already holds "0"; the zero
    // appears only when the dialog is opened again, as checked at the end.
    EXPECT_EQ(dialog->lblGamesPlayed->text(), QString());
    EXPECT_EQ(dialog->lblAverageScore->text(), QString());
    EXPECT_EQ(stored("games played"), "0");
    EXPECT_EQ(stored("average score"), "0");
    EXPECT_EQ(dialog->lblGamesWon->text(), QStringLiteral("2"));
    EXPECT_EQ(stored("games won"), "2");
    EXPECT_FALSE(dialog->shpBestSquare->isHidden());

    dialog->close();
    run_deferred_deletes();
    frmBestScore* reopened = open();
    EXPECT_EQ(reopened->lblGamesPlayed->text(), QStringLiteral("0"));
    EXPECT_EQ(reopened->lblAverageScore->text(), QString());
}

TEST_F(BestScores, ClearScoreWithCancelChangesNothing)
{
    fill_table();
    frmBestScore* dialog = open();
    auto* box =
        qobject_cast<QMessageBox*>(testing::box_left_open_by([&] { dialog->cmdClearScore->click(); }));
    ASSERT_NE(box, nullptr);
    // The labels and the store are both checked after the refusal, since either could have been
    // cleared without the other.
    box->button(QMessageBox::Cancel)->click();
    EXPECT_EQ(dialog->lblHighScore[1]->text(), QStringLiteral("190"));
    EXPECT_EQ(dialog->lblHighScoreName[4]->text(), QStringLiteral("player 4"));
    EXPECT_EQ(dialog->lblGamesPlayed->text(), QStringLiteral("7"));
    EXPECT_EQ(dialog->lblAverageScore->text(), QStringLiteral("100"));
    EXPECT_EQ(stored(keys::high_score(1)), "190");
    EXPECT_EQ(stored(keys::high_score_date(5)), "05/02/2021");
    EXPECT_EQ(stored("games played"), "7");
    EXPECT_EQ(stored("average score"), "700");
}

// Each way of closing, opened from the menu and opened after a new high score.
TEST_F(BestScores, EveryWayOfClosingEnablesTheMainWindowAndDealsOnlyAfterANewEntry)
{
    const struct {
        const char* way;
        std::function<void(frmBestScore*)> close;
    } ways[] = {
        {"OK", [](frmBestScore* d) { QTest::mouseClick(d->cmdOK, Qt::LeftButton); }},
        {"Enter", [](frmBestScore* d) { QTest::keyClick(d, Qt::Key_Return); }},
        {"background click",
         [](frmBestScore* d) {
             // Three pixels in from the bottom right corner the click reaches the dialog itself,
             // not one of its labels, which would not close it.
             QTest::mouseClick(d, Qt::LeftButton, {}, QPoint(d->width() - 3, d->height() - 3));
         }},
        {"close box", [](frmBestScore* d) { d->close(); }},
        {"Escape", [](frmBestScore* d) { QTest::keyClick(d, Qt::Key_Escape); }},
    };
    for (const auto& way : ways) {
        for (const bool after_entry : {false, true}) {
            SCOPED_TRACE(std::string(way.way) + (after_entry ? " after a new entry" : " from the menu"));
            // The score of 37 is a marker: a new deal sets it to 0, so finding 37 afterwards shows
            // that the game in play was left alone.
            current().set_score(37);
            current().new_high_score_place = after_entry ? 3 : 99;
            // Read before the dialog opens, because a deal made on closing raises the number by
            // exactly one.
            const auto deal = current().deal_number;
            QPointer<frmBestScore> dialog = open();
            ASSERT_FALSE(window().isEnabled());
            way.close(dialog);
            run_deferred_deletes();
            EXPECT_TRUE(dialog.isNull());
            EXPECT_TRUE(window().isEnabled());
            EXPECT_EQ(current().deal_number, after_entry ? deal + 1 : deal);
            EXPECT_EQ(current().score, after_entry ? 0 : 37);
        }
    }
}

TEST_F(BestScores, AClickOnALabelDoesNotClose)
{
    // If a click did close the dialog, running the deferred deletes below would destroy it and
    // turn this pointer null.
    QPointer<frmBestScore> dialog = open();
    QTest::mouseClick(dialog->lblGamesPlayedText, Qt::LeftButton);
    QTest::mouseClick(dialog->lblHighScoreName[2], Qt::LeftButton);
    run_deferred_deletes();
    ASSERT_FALSE(dialog.isNull());
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(BestScores, ClosingWhileTheProgramExitsDealsNothingAndLeavesTheWindowAlone)
{
    // A new entry would normally bring a new deal on closing, so an unchanged deal number here can
    // only come from the exiting flag.
    current().new_high_score_place = 1;
    frmBestScore* dialog = open();
    // Raised after opening and before closing, as the flag has to be seen by the closing itself.
    current().exiting = true;
    const auto deal = current().deal_number;
    dialog->close();
    EXPECT_EQ(current().deal_number, deal);
    EXPECT_FALSE(window().isEnabled());
}

} // namespace
} // namespace velanor
