// The win dialog: the won and not-won lines, the count of games won, and the
// entry of a new high score, which shifts the table down and leads to the
// best scores.

#include "dialogs/dialog_flow.h"
#include "dialogs/frm_best_score.h"
#include "dialogs/frm_you_win.h"
#include "gui/dialog_fixture.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace velanor {
namespace {

// Plays the win dialog in the main window and checks both what it shows and what reaches the
// settings store. A test fills the store, opens the dialog for a score and a place with end_with,
// types a name or closes it, and compares the stored table with the expected rows. The dialog
// leads to the best scores, and the window stays disabled until that form is closed too, which
// also deals the next game. Forms that close are deleted later, so the tests run the deferred
// deletes before they look for a form again or expect a QPointer to be null.
struct entry {
    std::string score, name, date;
    friend bool operator==(const entry&, const entry&) = default;
    friend std::ostream& operator<<(std::ostream& out, const entry& e)
    {
        return out << '{' << e.score << ", \"" << e.name << "\", \"" << e.date << "\"}";
    }
};

class WinDialog : public testing::dialog_test {
protected:
    // What end_game does before it shows the dialog.
    frmyouwin* end_with(int score, int place)
    {
        // The score and the place have to be in the game before the dialog is made: they decide
        // which line shows and where the entry goes.
        current().set_score(score);
        current().new_high_score_place = static_cast<i16>(place);
        window().set_main_enabled(false);
        return show_win_dialog(window(), store());
    }

    // Texts kept exactly: an empty name, dates in other formats.
    const std::array<entry, 5> full_table{{
        {"190", "Ann", "2021-02-03"},
        {"150", "", "3.2.2021"},
        {"120", "Bo b", ""},
        {"80", "Cy", "Feb 3, 2021"},
        {"5", "Dee", "03/02/21"},
    }};

    void store_table(const std::array<entry, 5>& table)
    {
        // Places count from 1 and the array from 0, so place 3 is table[2].
        for (int i = 1; i <= 5; ++i) {
            set(keys::high_score(i), table[i - 1].score);
            set(keys::high_score_name(i), table[i - 1].name);
            set(keys::high_score_date(i), table[i - 1].date);
        }
    }

    // Reads the five places back in order; index 3 of the result is place 4.
    std::vector<entry> stored_table()
    {
        std::vector<entry> table;
        for (int i = 1; i <= 5; ++i)
            table.push_back({stored(keys::high_score(i)), stored(keys::high_score_name(i)),
                             stored(keys::high_score_date(i))});
        return table;
    }

    // The date text expected in a new entry: the system locale's short form, so the tests hold
    // under whatever locale they run.
    static std::string today()
    {
        return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat).toStdString();
    }

    // Null when the window has no such form. A closed one is still found until its deferred delete
    // has run.
    frmBestScore* best_scores() { return window().findChild<frmBestScore*>(); }
};

TEST_F(WinDialog, ShowsYouWonAndCountsTheWinOnlyForCompletePilesAtFirstPlace)
{
    // A win takes both conditions: complete piles at place 2 are no win, and neither is place 1
    // with incomplete piles.
    const struct {
        bool piles_complete;
        int place;
        bool won;
    } cases[] = {{true, 1, true}, {true, 2, false}, {false, 1, false}, {false, 4, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "complete " << c.piles_complete << ", place " << c.place);
        set("games won", "4");
        finish_piles(c.piles_complete);
        QPointer<frmyouwin> dialog = end_with(200, c.place);
        EXPECT_EQ(dialog->lblComgrats->text(), QStringLiteral("Congratulations"));
        EXPECT_EQ(dialog->lblYouWin->text(), QStringLiteral("You Won!"));
        // Both labels carry their text in every case; only their visibility tells a win from a
        // high score.
        EXPECT_EQ(dialog->lblNewHighScore->text(), QStringLiteral("You have a new high score!"));
        EXPECT_EQ(dialog->lblYouWin->isVisible(), c.won);
        EXPECT_EQ(dialog->lblNewHighScore->isVisible(), !c.won);
        // The win is counted as the dialog opens, before any name is entered: 4 becomes 5 in the
        // first case alone.
        EXPECT_EQ(stored("games won"), c.won ? "5" : "4");
        EXPECT_TRUE(dialog->txtYourName->text().isEmpty());
        EXPECT_FALSE(window().isEnabled());
        EXPECT_TRUE(dialog->isEnabled());
        // Leave the store as it was for the next case.
        dialog->close();
        // Closing the dialog has opened the best scores. Left alive, that form could be the one
        // best_scores finds in the next round.
        best_scores()->close();
        run_deferred_deletes();
    }
}

TEST_F(WinDialog, AWinCountsFromAnEmptyOrUnreadableStore)
{
    for (const char* before : {"", "many"}) {
        // In the first round the key is never written, so the store lacks it. In the second,
        // "many" replaces the "1" left by the first. Either way the count starts from 0.
        if (*before)
            set("games won", before);
        finish_piles(true);
        end_with(200, 1)->close();
        EXPECT_EQ(stored("games won"), "1") << before;
        best_scores()->close();
        run_deferred_deletes();
    }
}

TEST_F(WinDialog, EnterShiftsTheLowerPlacesDownWithTheirTextsAndStoresTheNewEntry)
{
    const auto& t = full_table;
    const entry fresh{"new", "", ""};
    // Place 3 turns the scores 190, 150, 120, 80, 5 into 190, 150, 133, 120, 80, and the row of 5
    // drops out. The place is the one the game holds, not one worked out from the score: 133 also
    // goes in above 190.
    const struct {
        int place;
        std::vector<entry> after; // with "new" standing for the new entry
    } cases[] = {
        {1, {fresh, t[0], t[1], t[2], t[3]}},
        {3, {t[0], t[1], fresh, t[2], t[3]}},
        {5, {t[0], t[1], t[2], t[3], fresh}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "place " << c.place);
        store_table(full_table);
        frmyouwin* dialog = end_with(133, c.place);
        QTest::keyClicks(dialog->txtYourName, QStringLiteral("Zoe Q"));
        dialog->txtYourName->insert(QStringLiteral(" Zoë 佐藤")); // beyond what QTest can type
        EXPECT_EQ(stored_table()[0], full_table[0]) << "nothing is stored before Enter";
        QTest::keyClick(dialog->txtYourName, Qt::Key_Return);

        std::vector<entry> expected = c.after;
        for (entry& e : expected)
            if (e.score == "new")
                e = {"133", "Zoe Q Zoë 佐藤", today()};
        EXPECT_EQ(stored_table(), expected);

        frmBestScore* scores = best_scores();
        ASSERT_NE(scores, nullptr);
        EXPECT_TRUE(scores->isVisible());
        // The square stands at y 32 for place 1 and 24 lower for each further place: place 3 gives
        // 1200 / 15 = 80.
        EXPECT_EQ(scores->shpBestSquare->y() * 15, 480 + 360 * (c.place - 1));
        EXPECT_EQ(scores->lblHighScoreName[c.place]->text(), QStringLiteral("Zoe Q Zoë 佐藤"));
        EXPECT_FALSE(window().isEnabled());
        scores->close();
        run_deferred_deletes();
    }
}

TEST_F(WinDialog, OtherKeysStoreNothingAndAnEmptyNameIsStoredEmpty)
{
    store_table(full_table);
    QPointer<frmyouwin> dialog = end_with(150, 2);
    QTest::keyClicks(dialog->txtYourName, QStringLiteral("abc"));
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_Backspace,
                              Qt::Key_Space, Qt::Key_F2, Qt::Key_Delete})
        QTest::keyClick(dialog->txtYourName, key);
    // Takes out whatever the keys left in the field, so that the name stored below is certainly
    // empty.
    dialog->txtYourName->clear();
    // Had one of the keys closed the dialog, it would be deleted here and the null check would
    // catch it.
    run_deferred_deletes();
    ASSERT_FALSE(dialog.isNull());
    EXPECT_EQ(stored(keys::high_score(2)), "150");
    EXPECT_EQ(stored(keys::high_score_name(2)), "");
    // The old row 2 already has the score 150 and an empty name, so those two checks cannot show a
    // store by themselves. An entry would have moved that empty name to place 3, over "Bo b".
    EXPECT_EQ(stored(keys::high_score_name(3)), "Bo b");
    EXPECT_EQ(best_scores(), nullptr);

    QTest::keyClick(dialog->txtYourName, Qt::Key_Enter); // the keypad's Enter
    // Only the date tells this entry from the old row 2, which now stands at place 3.
    EXPECT_EQ(stored_table()[1], (entry{"150", "", today()}));
    EXPECT_EQ(stored_table()[2], full_table[1]);
}

// Closed by the windowing system, the dialog stores the entry as typed, as
// Enter does, so that the main window never stays disabled.
TEST_F(WinDialog, ClosingItThroughTheWindowSystemStoresTheEntryAndLeadsBackToTheTable)
{
    store_table(full_table);
    QPointer<frmyouwin> dialog = end_with(100, 4);
    QTest::keyClicks(dialog->txtYourName, QStringLiteral("Eve"));
    dialog->close();
    run_deferred_deletes();
    EXPECT_TRUE(dialog.isNull());
    EXPECT_EQ(stored_table()[3], (entry{"100", "Eve", today()}));
    EXPECT_EQ(stored_table()[4], full_table[3]);
    frmBestScore* scores = best_scores();
    ASSERT_NE(scores, nullptr);
    // Taken before the best scores close, because closing them is what deals the next game.
    const auto deal = current().deal_number;
    scores->close();
    run_deferred_deletes();
    EXPECT_TRUE(window().isEnabled());
    EXPECT_EQ(current().deal_number, deal + 1);
    EXPECT_EQ(current().new_high_score_place, 99);
}

// Escape is a key like the others: it neither closes the dialog nor stores
// anything; Enter still does both afterwards.
TEST_F(WinDialog, EscapeLeavesTheDialogOpenAndStoresNothing)
{
    store_table(full_table);
    QPointer<frmyouwin> dialog = end_with(100, 4);
    QTest::keyClicks(dialog->txtYourName, QStringLiteral("Eve"));
    QTest::keyClick(dialog->txtYourName, Qt::Key_Escape);
    // Sent to the dialog itself as well, since a key may be handled by the field before it gets
    // that far.
    QTest::keyClick(dialog, Qt::Key_Escape);
    run_deferred_deletes();
    ASSERT_FALSE(dialog.isNull());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(stored_table(), std::vector<entry>(full_table.begin(), full_table.end()));
    EXPECT_EQ(best_scores(), nullptr);
    EXPECT_FALSE(window().isEnabled());

    QTest::keyClick(dialog->txtYourName, Qt::Key_Return);
    run_deferred_deletes();
    EXPECT_TRUE(dialog.isNull());
    EXPECT_EQ(stored_table()[3], (entry{"100", "Eve", today()}));
}

TEST_F(WinDialog, TheWholeWayFromTheEndOfAGameToTheNextDeal)
{
    // No table and no count are stored first, so this win makes the count 1 and the score of 200
    // heads the table.
    finish_piles(true);
    const auto deal = current().deal_number;
    frmyouwin* dialog = end_with(200, 1);
    QTest::keyClicks(dialog->txtYourName, QStringLiteral("Winner"));
    QTest::keyClick(dialog->txtYourName, Qt::Key_Return);
    run_deferred_deletes();
    EXPECT_EQ(window().findChild<frmyouwin*>(), nullptr);
    frmBestScore* scores = best_scores();
    ASSERT_NE(scores, nullptr);
    EXPECT_EQ(scores->lblGamesWon->text(), QStringLiteral("1"));
    EXPECT_EQ(scores->lblHighScore[1]->text(), QStringLiteral("200"));
    // Entering the name does not deal yet; the number goes up only after OK on the best scores.
    EXPECT_EQ(current().deal_number, deal);
    QTest::mouseClick(scores->cmdOK, Qt::LeftButton);
    run_deferred_deletes();
    EXPECT_EQ(best_scores(), nullptr);
    EXPECT_TRUE(window().isEnabled());
    EXPECT_EQ(current().deal_number, deal + 1);
    EXPECT_EQ(current().score, 0);
    EXPECT_EQ(window().LblScore->text(), QStringLiteral("0"));
}

} // namespace
} // namespace velanor
