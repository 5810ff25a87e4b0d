// The settings dialog: what it loads, what OK saves and applies at once,
// the colour picker (scripted here), and the main window enabled again
// however the dialog closes.

#include "dialogs/art_picture.h"
#include "dialogs/colors.h"
#include "dialogs/dialog_flow.h"
#include "dialogs/frm_features.h"
#include "gui/box_left_open.h"
#include "gui/dialog_fixture.h"
#include "mainwindow/table_view.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <deque>

namespace velanor {
namespace {

// Opens the settings dialog over the main window, works its controls and reads the outcome in
// three places: the dialog, the store and the table. Most tests replace the colour picker by a
// script that takes its replies from a queue, while one uses Qt's own dialog. Stored values must
// be set before the dialog opens, because it loads them then. A picked colour reaches the store at
// once, but the table changes only on OK, so the tests check store and table separately.
class SettingsDialog : public testing::dialog_test {
protected:
    // The player's answers to the colour picker, in order; nothing means Cancel.
    std::deque<std::optional<std::int32_t>> answers;
    // Gets one entry for each opening of the scripted picker, cancelled or not, so it also shows
    // how often the picker was opened.
    std::vector<std::int32_t> picker_started_on;

    frmFeatures* open()
    {
        // The script calls back before it returns, so a test can check the store and swatch
        // straight after the click that opened the picker.
        return show_settings(window(), store(),
                             [this](QWidget*, std::int32_t start, const color_chosen& chosen) {
                                 picker_started_on.push_back(start);
                                 // The reply is copied out before it is popped, and an empty queue
                                 // gives an empty optional, which stands for Cancel.
                                 auto answer = answers.empty() ? std::nullopt : answers.front();
                                 if (!answers.empty())
                                     answers.pop_front();
                                 chosen(answer);
                             });
    }

    // Gives the index of the framed picture, or -1 if none is framed. Only -1 can turn into an
    // index, so a second frame gives -2 and a third keeps it there; a result from 0 to 5 therefore
    // proves that exactly one picture is framed.
    static int framed_back(const frmFeatures* dialog)
    {
        int framed = -1;
        for (int i = 0; i < 6; ++i)
            if (dialog->ImgCardBacks[i]->framed())
                framed = framed == -1 ? i : -2; // -2: more than one
        return framed;
    }
    // Reads the colour from the palette's Base role, the background of the field, and turns it
    // into the number form used in the store.
    static std::int32_t swatch_shown(const color_swatch* swatch)
    {
        return to_color_value(swatch->palette().color(QPalette::Base));
    }
    QColor table_color() { return window().table().palette().color(QPalette::Window); }
    const sprite& tablet() { return current().sprites.image(tablet_sprite); }
};

TEST_F(SettingsDialog, OpensOnTheDefaultsOfAnEmptyStore)
{
    frmFeatures* dialog = open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Select Settings"));
    EXPECT_EQ(dialog->Frame1->title(), QStringLiteral("Card Back"));
    const char* names[] = {"Misty", "Rose", "Mid-Earth", "Roman", "Pedal", "Stained"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(dialog->optCardBack[i]->text(), QString::fromLatin1(names[i]));
    EXPECT_TRUE(dialog->optCardBack[0]->isChecked());
    EXPECT_EQ(framed_back(dialog), 0);
    EXPECT_TRUE(dialog->chkAnamate->isChecked());
    EXPECT_TRUE(dialog->chkScaleCards->isChecked());
    EXPECT_TRUE(dialog->chkDisplayMes->isChecked());
    // Colour values hold red in the lowest byte, then green, then blue: 32768 is 128 * 256, the
    // green QColor(0, 128, 0) checked below.
    EXPECT_EQ(swatch_shown(dialog->txtBackColor), 32768);
    EXPECT_EQ(swatch_shown(dialog->txtTextColor), 0);
    // Text typed into a swatch stays invisible.
    EXPECT_EQ(dialog->txtBackColor->palette().color(QPalette::Text), QColor(0, 128, 0));
    EXPECT_EQ(dialog->chkScaleCards->text(), QStringLiteral("Scale Cards To Fit Window"));
    // Columns start at 18 and stand 90 apart, so back 4 is at x 108 and back 5 at x 198. The
    // pictures of that row end at 170 + 96 = 266, which leaves 14 pixels above the buttons at 280.
    EXPECT_EQ(dialog->optCardBack[4]->geometry(), QRect(18 + 90, 280, 85, 21));
    EXPECT_EQ(dialog->ImgCardBacks[5]->geometry(), QRect(18 + 180, 170, 71, 96));
    EXPECT_FALSE(window().isEnabled());
    // The dialog must stay usable although the main window is disabled.
    EXPECT_TRUE(dialog->isEnabled());
}

TEST_F(SettingsDialog, OpensOnTheStoredSettings)
{
    set("card back", "4");
    set("anamate", "False");
    set("scale cards", "False");
    set("show message", "True");
    set("back color", "255");
    set("text color", std::to_string(65536 * 200));
    // All but "show message" were stored with values other than the defaults, so a dialog that
    // ignored the store would fail here.
    frmFeatures* dialog = open();
    EXPECT_TRUE(dialog->optCardBack[4]->isChecked());
    EXPECT_EQ(framed_back(dialog), 4);
    EXPECT_FALSE(dialog->chkAnamate->isChecked());
    EXPECT_FALSE(dialog->chkScaleCards->isChecked());
    EXPECT_TRUE(dialog->chkDisplayMes->isChecked());
    EXPECT_EQ(swatch_shown(dialog->txtBackColor), 255);
    // 65536 * 200 is blue 200 alone, as 255 above is full red, so swapped colour bytes would show.
    EXPECT_EQ(swatch_shown(dialog->txtTextColor), 65536 * 200);
}

TEST_F(SettingsDialog, APictureOrAnOptionChoosesTheBackWhichOnlyOkSaves)
{
    // The back is chosen in three ways, by picture, by mouse on an option and by the Space key,
    // and after each one the frame must have moved to the new choice alone.
    frmFeatures* dialog = open();
    QTest::mouseClick(dialog->ImgCardBacks[3], Qt::LeftButton);
    EXPECT_TRUE(dialog->optCardBack[3]->isChecked());
    EXPECT_EQ(framed_back(dialog), 3);
    QTest::mouseClick(dialog->optCardBack[1], Qt::LeftButton);
    EXPECT_EQ(framed_back(dialog), 1);
    dialog->optCardBack[5]->setFocus();
    QTest::keyClick(dialog->optCardBack[5], Qt::Key_Space);
    EXPECT_EQ(framed_back(dialog), 5);
    QTest::mouseClick(dialog->cmdCancel, Qt::LeftButton);
    // The key was never written, so stored() gives its fallback text; the tablet likewise still
    // shows back 0.
    EXPECT_EQ(stored("card back"), "<missing>");
    EXPECT_EQ(tablet().pic, picture::back(0));
}

TEST_F(SettingsDialog, OkSavesEverySettingAndAppliesBackAndColoursAtOnce)
{
    frmFeatures* dialog = open();
    // The replies are used in the order of the clicks below: the first goes to the back colour,
    // the second to the text colour.
    answers = {to_color_value(QColor(10, 20, 30)), to_color_value(QColor(200, 0, 100))};
    QTest::mouseClick(dialog->ImgCardBacks[2], Qt::LeftButton);
    QTest::mouseClick(dialog->txtBackColor, Qt::LeftButton);
    QTest::mouseClick(dialog->txtTextColor, Qt::LeftButton);
    dialog->chkAnamate->setChecked(false);
    dialog->chkDisplayMes->setChecked(false);
    QTest::mouseClick(dialog->cmdOk, Qt::LeftButton);

    EXPECT_EQ(stored("card back"), "2");
    EXPECT_EQ(stored("back color"), std::to_string(to_color_value(QColor(10, 20, 30))));
    EXPECT_EQ(stored("text color"), std::to_string(to_color_value(QColor(200, 0, 100))));
    EXPECT_EQ(stored("anamate"), "False");
    EXPECT_EQ(stored("show message"), "False");
    EXPECT_EQ(tablet().pic, picture::back(2));
    EXPECT_EQ(table_color(), QColor(10, 20, 30));
    // The labels have palettes of their own, so both colours are checked on each one and not only
    // on the table.
    for (QLabel* label : {window().LblScoreText, window().LblScore, window().LblScoreMax}) {
        EXPECT_EQ(label->palette().color(QPalette::Window), QColor(10, 20, 30));
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(200, 0, 100));
    }
    // The outlines take the text colour, not the back colour.
    for (int i = 0; i < outline_count; ++i)
        EXPECT_EQ(current().sprites.shape(i).border_color, to_color_value(QColor(200, 0, 100))) << i;
    EXPECT_TRUE(window().isEnabled());

    // The booleans are written at every OK, "True" as well as "False".
    dialog = open();
    dialog->chkAnamate->setChecked(true);
    QTest::mouseClick(dialog->cmdOk, Qt::LeftButton);
    EXPECT_EQ(stored("anamate"), "True");
    EXPECT_EQ(stored("show message"), "False");
}

TEST_F(SettingsDialog, OkRescalesTheCardsOnlyWhenTheScalingBoxChanged)
{
    window().resize(1200, 900);
    // Kept for the last step: the window is not resized again, so ticking the box must bring back
    // this same scale.
    const float scale = current().scale_x;
    // The scale has to be well away from 1, or the scaled and unscaled widths compared below could
    // not be told apart.
    ASSERT_GT(scale, 1.4f);
    ASSERT_FLOAT_EQ(tablet().width, 71 * scale);

    // Unchanged: nothing is saved and the cards are left as they are (a
    // marked size shows whether they were laid out again).
    frmFeatures* dialog = open();
    current().sprites.image(tablet_sprite).width = 1;
    QTest::mouseClick(dialog->cmdOk, Qt::LeftButton);
    EXPECT_EQ(stored("scale cards"), "<missing>");
    EXPECT_EQ(tablet().width, 1);

    // Cleared: saved and rescaled to the cards' own size at once.
    dialog = open();
    dialog->chkScaleCards->setChecked(false);
    QTest::mouseClick(dialog->cmdOk, Qt::LeftButton);
    EXPECT_EQ(stored("scale cards"), "False");
    // The width was left at 1 by the step above, so 71 shows that the cards really were laid out
    // again.
    EXPECT_FLOAT_EQ(tablet().width, 71);
    EXPECT_FLOAT_EQ(current().scale_y, 1);

    // Ticked again.
    dialog = open();
    EXPECT_FALSE(dialog->chkScaleCards->isChecked());
    dialog->chkScaleCards->setChecked(true);
    QTest::mouseClick(dialog->cmdOk, Qt::LeftButton);
    EXPECT_EQ(stored("scale cards"), "True");
    EXPECT_FLOAT_EQ(tablet().width, 71 * scale);
}

TEST_F(SettingsDialog, APickedColourIsSavedAtOnceAndCancelDoesNotTakeItBack)
{
    frmFeatures* dialog = open();
    answers = {to_color_value(QColor(1, 2, 3))};
    QTest::mouseClick(dialog->txtBackColor, Qt::LeftButton);
    EXPECT_EQ(picker_started_on, std::vector<std::int32_t>{32768})
        << "the picker starts on the swatch's colour";
    // Checked before any button is pressed: the picker's answer itself writes the store.
    EXPECT_EQ(stored("back color"), std::to_string(to_color_value(QColor(1, 2, 3))));
    EXPECT_EQ(swatch_shown(dialog->txtBackColor), to_color_value(QColor(1, 2, 3)));
    QTest::mouseClick(dialog->cmdCancel, Qt::LeftButton);
    // Cancel leaves the table in its old green while the store keeps the new colour.
    EXPECT_EQ(table_color(), QColor(0, 128, 0));
    EXPECT_EQ(stored("back color"), std::to_string(to_color_value(QColor(1, 2, 3))));
    // These two are written only by OK, unlike the colours.
    EXPECT_EQ(stored("card back"), "<missing>");
    EXPECT_EQ(stored("anamate"), "<missing>");
    EXPECT_TRUE(window().isEnabled());
}

TEST_F(SettingsDialog, ACancelledPickerChangesNothingAndTypingOpensThePicker)
{
    set("text color", "255");
    frmFeatures* dialog = open();
    QTest::mouseClick(dialog->txtTextColor, Qt::LeftButton); // answered with Cancel
    EXPECT_EQ(stored("text color"), "255");
    EXPECT_EQ(swatch_shown(dialog->txtTextColor), 255);

    // 65280 is 255 * 256, full green with no red or blue.
    answers = {65280};
    QTest::keyClick(dialog->txtTextColor, Qt::Key_X);
    // Two entries for two openings, both 255, since the cancelled first one left the swatch red.
    EXPECT_EQ(picker_started_on, (std::vector<std::int32_t>{255, 255}));
    EXPECT_EQ(stored("text color"), "65280");
    EXPECT_EQ(swatch_shown(dialog->txtTextColor), 65280);
    // The text colour follows the new background, so the typed letter stays unseen.
    EXPECT_EQ(dialog->txtTextColor->palette().color(QPalette::Text), QColor(0, 255, 0));
}

// Qt's own picker: modal to the dialog, not waited for, and answered later.
TEST_F(SettingsDialog, TheColourDialogIsNotWaitedForAndItsAnswerComesBackLater)
{
    set("text color", "255");
    // No picker is passed here, so the dialog uses Qt's own.
    frmFeatures* dialog = show_settings(window(), store());
    // The order matters: Cancel leaves 255 in place, so the second pass again starts on red. With
    // OK first, the next picker would start on green and the check of its starting colour would
    // fail.
    const struct {
        const char* way;
        QDialogButtonBox::StandardButton button;
        const char* stored;
    } answers[] = {{"Cancel", QDialogButtonBox::Cancel, "255"}, {"OK", QDialogButtonBox::Ok, "65280"}};
    for (const auto& answer : answers) {
        SCOPED_TRACE(answer.way);
        // A QPointer turns null when its dialog is deleted, which the last check of each pass
        // relies on.
        QPointer<QColorDialog> picker = qobject_cast<QColorDialog*>(
            testing::box_left_open_by([&] { QTest::mouseClick(dialog->txtTextColor, Qt::LeftButton); }));
        ASSERT_FALSE(picker.isNull());
        EXPECT_EQ(picker->parentWidget(), dialog);
        EXPECT_EQ(picker->windowModality(), Qt::WindowModal);
        EXPECT_EQ(picker->currentColor(), QColor(255, 0, 0)) << "it starts on the swatch's colour";
        // Typing that reaches the swatch meanwhile opens no second picker.
        QTest::keyClick(dialog->txtTextColor, Qt::Key_X);
        EXPECT_EQ(dialog->findChildren<QColorDialog*>().size(), 1);
        EXPECT_EQ(stored("text color"), "255") << "nothing is saved before the answer";

        // Green is set in both passes, so the Cancel pass shows that a colour merely selected in
        // the picker is not saved.
        picker->setCurrentColor(QColor(0, 255, 0));
        picker->findChild<QDialogButtonBox*>()->button(answer.button)->click();
        EXPECT_EQ(stored("text color"), answer.stored);
        EXPECT_EQ(swatch_shown(dialog->txtTextColor), std::stoi(answer.stored));
        // The picker is deleted through the event loop, so the pending deletion has to be run
        // before the pointer is checked.
        run_deferred_deletes();
        EXPECT_TRUE(picker.isNull()) << "an answered picker is gone";
    }
}

TEST_F(SettingsDialog, EveryWayOfClosingEnablesTheMainWindow)
{
    const struct {
        const char* way;
        std::function<void(frmFeatures*)> close;
    } ways[] = {
        {"OK", [](frmFeatures* d) { QTest::mouseClick(d->cmdOk, Qt::LeftButton); }},
        {"Cancel", [](frmFeatures* d) { QTest::mouseClick(d->cmdCancel, Qt::LeftButton); }},
        {"close box", [](frmFeatures* d) { d->close(); }},
        {"Escape", [](frmFeatures* d) { QTest::keyClick(d, Qt::Key_Escape); }},
    };
    for (const auto& way : ways) {
        // Each pass opens a fresh dialog, as the one before was deleted on closing; the QPointer
        // allows that to be checked without touching a dead object.
        QPointer<frmFeatures> dialog = open();
        // Without this check, a window that was never disabled would pass the test for being
        // enabled again.
        ASSERT_FALSE(window().isEnabled()) << way.way;
        way.close(dialog);
        run_deferred_deletes();
        EXPECT_TRUE(dialog.isNull()) << way.way;
        EXPECT_TRUE(window().isEnabled()) << way.way;
    }
}

} // namespace
} // namespace velanor
