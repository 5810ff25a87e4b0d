// What players type and what hand-edited store files hold: names of every
// kind come back from the file exactly and disturb no other key, and a file
// with junk in it still opens every dialog, unreadable values reading as
// their defaults.

#include "dialogs/dialog_flow.h"
#include "dialogs/frm_best_score.h"
#include "dialogs/frm_features.h"
#include "dialogs/frm_you_win.h"
#include "gui/dialog_fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>

#include <gtest/gtest.h>

namespace velanor {
namespace {

// Sends awkward names and damaged files through the settings store and the dialogs that read it,
// mostly with a reload from disk between writing and checking. StoreInput supplies that round
// trip: a test stores values directly or through a dialog, calls reopen_from_file(), then compares
// what the store or a newly opened dialog gives back. JunkStoreFile builds on it, starting each
// test on a file of mixed good and malformed lines. The tests call window() and store() afresh
// after a reopen instead of keeping references across it.
class StoreInput : public testing::dialog_test {
protected:
    // Closes the store and brings its file back as a new file, so that the
    // next store parses it from the disk rather than from memory.
    void reopen_from_file()
    {
        window().close();
        QFile file(store_file_name());
        // ASSERT_TRUE returns from the function when it fails, so this helper has to return void.
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray contents = file.readAll();
        file.close();
        open_window_on_file(contents);
    }

    static QStringList keys_in_file()
    {
        QSettings file(store_file_name(), QSettings::IniFormat);
        return file.allKeys();
    }
};

TEST_F(StoreInput, AnyNameComesBackFromTheFileExactlyAndLeavesTheOtherKeysAlone)
{
    // Each name strains a different part of the INI format: blanks at the ends, separators,
    // comment marks, a section header, quotes, line breaks, backslashes, list commas, non-ASCII
    // text and the @ prefix QSettings uses for encoded values.
    const std::string names[] = {
        "Ann  Lee",
        "  spaced out  ",
        "a=b",
        "a;b # not a comment",
        "[setting]",
        "\"quoted\" and 'single'",
        "line one\nline two\r\nthree",
        std::string(2000, 'x') + "end",
        "Zoë Ωμέγα 佐藤 مرحبا",
        "@Variant(junk)",
        "a,b, c",
        "back\\slash\\",
        "",
    };
    for (const std::string& name : names) {
        // Keeps the trace short: one of the names is 2003 bytes long.
        SCOPED_TRACE(name.substr(0, 40));
        set("games won", "3");
        set(keys::high_score(2), "150");
        set(keys::high_score_name(1), "before");
        set(keys::high_score_name(2), name);
        set(keys::high_score_date(2), name);
        set(keys::high_score_name(3), "after");
        reopen_from_file();
        EXPECT_EQ(stored(keys::high_score_name(2)), name);
        EXPECT_EQ(stored(keys::high_score_date(2)), name);
        EXPECT_EQ(stored("games won"), "3");
        EXPECT_EQ(stored(keys::high_score(2)), "150");
        EXPECT_EQ(stored(keys::high_score_name(1)), "before");
        EXPECT_EQ(stored(keys::high_score_name(3)), "after");
        // Each round overwrites the same six keys, so the count stays 6 throughout. A name whose
        // line break or = was taken for a new entry would raise it.
        EXPECT_EQ(keys_in_file().size(), 6);
    }
}

TEST_F(StoreInput, ANameEnteredInTheWinDialogIsShownBackUnchanged)
{
    const QString name = QStringLiteral("=; [setting] \"Zoë\" 佐藤 ") + QString(2000, QLatin1Char('y'));
    // No game is played out here, so the score, the place and the disabled main window are set by
    // hand.
    current().set_score(120);
    current().new_high_score_place = 1;
    window().set_main_enabled(false);
    frmyouwin* dialog = show_win_dialog(window(), store());
    dialog->txtYourName->setText(name);
    QTest::keyClick(dialog->txtYourName, Qt::Key_Return);
    // Return in the win dialog leads on to the best scores, which are closed before the window
    // itself is closed for the reload.
    window().findChild<frmBestScore*>()->close();
    reopen_from_file();
    frmBestScore* scores = show_best_scores(window(), store());
    EXPECT_EQ(scores->lblHighScoreName[1]->text(), name);
    EXPECT_EQ(scores->lblHighScore[1]->text(), QStringLiteral("120"));
    EXPECT_EQ(scores->lblHighScoreName[2]->text(), QString());
}

class JunkStoreFile : public StoreInput {
protected:
    void SetUp() override
    {
        StoreInput::SetUp();
        // The readable values among the junk matter too: 250, False, 150 and the date must survive
        // their neighbours. When editing, note that a hex escape takes in every hex digit that
        // follows it; those here end at a backslash.
        open_window_on_file("this line is junk\n"
                            "[setting]\n"
                            "games played=lots\n"
                            "average score=250\n"
                            "card back=9\n"
                            "back color=green\n"
                            "text color=-5\n"
                            "anamate=maybe\n"
                            "scale cards=\n"
                            "show message=False\n"
                            "games won=\xff\xfe\n"
                            "high score 1=150\n"
                            "high score name 1=Caf\xe9\n"
                            "high score date 1=01/02/2020\n"
                            "=orphan\n"
                            "[[broken\n");
        // Registered on the store open now, so a test has to check told_player before it calls
        // reopen_from_file().
        store().on_write_failure([this](const QString& message) { told_player = message; });
    }
    QString told_player;
};

TEST_F(JunkStoreFile, TheSettingsDialogOpensWithDefaultsWhereValuesAreUnreadable)
{
    // The colour chooser is replaced by one that answers at once with no colour.
    frmFeatures* dialog = show_settings(
        window(), store(), [](QWidget*, std::int32_t, const color_chosen& chosen) { chosen(std::nullopt); });
    EXPECT_TRUE(dialog->optCardBack[0]->isChecked());
    EXPECT_TRUE(dialog->chkAnamate->isChecked());
    EXPECT_TRUE(dialog->chkScaleCards->isChecked());
    // The one readable setting among these, so it keeps its stored False while "maybe" and the
    // blank value both give a ticked box.
    EXPECT_FALSE(dialog->chkDisplayMes->isChecked());
    EXPECT_EQ(dialog->txtBackColor->color(), 32768);
    EXPECT_EQ(dialog->txtTextColor->color(), 0);
    QTest::mouseClick(dialog->cmdOk, Qt::LeftButton);
    // OK saves what the dialog shows, so the unusable 9 is replaced in the store by 0.
    EXPECT_EQ(stored("card back"), "0");
    EXPECT_EQ(stored("back color"), "32768");
    EXPECT_TRUE(told_player.isEmpty()) << told_player.toStdString();
    EXPECT_TRUE(window().isEnabled());
}

TEST_F(JunkStoreFile, TheBestScoresShowTheStoredTextsAndNoAverageForUnreadableGames)
{
    frmBestScore* dialog = show_best_scores(window(), store());
    EXPECT_EQ(dialog->lblGamesPlayed->text(), QStringLiteral("lots"));
    // The sum of 250 is readable, but "lots" gives no number of games to divide it by, so the
    // label stays blank.
    EXPECT_EQ(dialog->lblAverageScore->text(), QString());
    EXPECT_EQ(dialog->lblHighScore[1]->text(), QStringLiteral("150"));
    // The byte that is no UTF-8 is dropped or replaced by the reader; the rest stays.
    EXPECT_TRUE(dialog->lblHighScoreName[1]->text().startsWith(QStringLiteral("Caf")));
    EXPECT_EQ(dialog->lblHighScoreName[1]->text(), QString::fromStdString(stored(keys::high_score_name(1))));
    EXPECT_EQ(dialog->lblHighScore[2]->text(), QStringLiteral("0"));
}

TEST_F(JunkStoreFile, AWinIsCountedAndEnteredOverUnreadableValues)
{
    finish_piles(true);
    current().set_score(200);
    current().new_high_score_place = 1;
    window().set_main_enabled(false);
    frmyouwin* dialog = show_win_dialog(window(), store());
    // The unreadable count is taken as 0, and this win makes it 1.
    EXPECT_EQ(stored("games won"), "1");
    QTest::keyClicks(dialog->txtYourName, QStringLiteral("Max"));
    QTest::keyClick(dialog->txtYourName, Qt::Key_Return);
    window().findChild<frmBestScore*>()->close();
    EXPECT_TRUE(told_player.isEmpty()) << told_player.toStdString();
    reopen_from_file();
    EXPECT_EQ(stored(keys::high_score(1)), "200");
    EXPECT_EQ(stored(keys::high_score_name(1)), "Max");
    // The new 200 takes first place and pushes the old 150 down to second, together with its date.
    EXPECT_EQ(stored(keys::high_score(2)), "150");
    EXPECT_EQ(stored(keys::high_score_date(2)), "01/02/2020");
    // Entering a win leaves this key alone, so its unreadable text is still there after the
    // reload.
    EXPECT_EQ(stored("games played"), "lots");
    EXPECT_EQ(stored("games won"), "1");
}

} // namespace
} // namespace velanor
