// The main window as the player first sees it.

#include "dialogs/colors.h"
#include "dialogs/frm_error.h"
#include "gui/store_fixture.h"
#include "mainwindow/frmcards.h"
#include "mainwindow/table_view.h"

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace velanor {
namespace {

// Builds a real main window on a settings store and compares its public labels, menu items, timers
// and sprites with fixed values. Two tests look at a window nothing was stored for, one stores
// colours and a card back before the window is built, and the last drives the error window through
// both of its buttons. The window takes its settings while it is constructed, so anything a test
// stores must be written before that.
class MainWindow : public testing::empty_store_test { };

TEST_F(MainWindow, OpensAt800x600WithTheScoreLineAndAFreshDeal)
{
    // Declared ahead of the window, so it is destroyed after it.
    qt_settings_store store;
    frmcards window(store);
    window.show();
    EXPECT_EQ(window.frameGeometry().size(), QSize(800, 600));
    EXPECT_EQ(window.current_game().scale_x, 1.0f);
    EXPECT_TRUE(window.windowTitle().startsWith(QStringLiteral("Velanor at ")));
    EXPECT_EQ(window.LblScoreText->text(), QStringLiteral("Score:"));
    EXPECT_EQ(window.LblScore->text(), QStringLiteral("0"));
    EXPECT_EQ(window.LblScoreMax->text(), QStringLiteral("/200"));
    // The window is 600 high and the scale is 1, so the score line sits at 530.
    EXPECT_EQ(window.LblScore->y(), 600 - 70);
    EXPECT_FALSE(window.mnuUndo->isVisible());
    EXPECT_EQ(window.timers[0].interval(), 500);
    EXPECT_TRUE(window.timers[0].isActive());
    // This timer steps a card in flight; it is idle because the deal leaves no card flying.
    EXPECT_FALSE(window.timers[2].isActive());
    // Green table, black text and outlines, the first card back.
    EXPECT_EQ(window.table().palette().color(QPalette::Window), QColor(0, 128, 0));
    EXPECT_EQ(window.LblScore->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    EXPECT_EQ(window.current_game().sprites.image(tablet_sprite).pic, picture::back(0));
    // The second 7 of Clubs shows the picture of the first.
    EXPECT_EQ(window.current_game().sprites.image(293).pic, window.current_game().sprites.image(281).pic);
}

TEST_F(MainWindow, TheMenusCarryTheirCaptionsAndShortcuts)
{
    qt_settings_store store;
    frmcards window(store);
    const struct {
        QAction* item;
        const char* caption;
        QKeySequence shortcut;
    } items[] = {
        {window.mnuNew, "&New Game", QKeySequence(Qt::Key_F2)},
        {window.mnuRestart, "&Restart Game", QKeySequence(Qt::Key_F3)},
        {window.mnuScore, "&Best Score", QKeySequence()},
        {window.mnuExit, "&Exit", QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {window.mnuUndo, "&Undo", QKeySequence(Qt::CTRL | Qt::Key_U)},
        {window.mnuSetings, "&Change Settings", QKeySequence()},
        {window.mnuAbout, "&Help", QKeySequence(Qt::Key_F1)},
    };
    for (const auto& i : items) {
        EXPECT_EQ(i.item->text(), QString::fromLatin1(i.caption));
        // The caption is printed on a mismatch because several rows share an empty shortcut, which
        // alone would not tell which item failed.
        EXPECT_EQ(i.item->shortcut(), i.shortcut) << i.caption;
    }
    QStringList menus;
    for (QAction* menu : window.menuBar()->actions())
        menus << menu->text();
    // The lists are compared in order, so a moved or added menu fails too. The extra parentheses
    // keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(menus, (QStringList{"&File", "&Settings", "&Help"}));
}

TEST_F(MainWindow, StoredColoursAndBackAreAppliedAtLoad)
{
    {
        // This store is gone before the next one is made, so the window reads the values through a
        // different object from the one that wrote them.
        qt_settings_store store;
        store.save_setting("back color", std::to_string(to_color_value(QColor(10, 20, 200))));
        // A stored colour keeps red in its lowest byte: 255 comes back below as QColor(255, 0, 0).
        store.save_setting("text color", "255");
        store.save_setting("card back", "4");
    }
    qt_settings_store store;
    frmcards window(store);
    EXPECT_EQ(window.table().palette().color(QPalette::Window), QColor(10, 20, 200));
    EXPECT_EQ(window.LblScoreMax->palette().color(QPalette::Window), QColor(10, 20, 200));
    EXPECT_EQ(window.LblScoreText->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    // The outlines follow the text colour, and the shape holds the stored number itself, not a
    // QColor.
    EXPECT_EQ(window.current_game().sprites.shape(14).border_color, 255);
    EXPECT_EQ(window.current_game().sprites.image(back_sprite(9, 0)).pic, picture::back(4));
}

TEST_F(MainWindow, TheErrorWindowOffersResumeNextAndCloseGame)
{
    qt_settings_store store;
    frmcards window(store);
    window.show();
    frmError& error = window.error_window();
    EXPECT_EQ(error.windowTitle(), QStringLiteral("Error"));
    EXPECT_EQ(error.Command1->text(), QStringLiteral("Resume Next"));
    EXPECT_EQ(error.Command2->text(), QStringLiteral("Close Game"));

    // Resume Next: the window closes and the choice is pending.
    QTimer::singleShot(0, [&] {
        EXPECT_EQ(error.message(), QStringLiteral("Fatel Error in Subroutine to_ace"));
        // A second report while it is open only replaces the message.
        window.current_game().report_error("next_tablet_card");
        EXPECT_EQ(error.message(), QStringLiteral("Fatel Error in Subroutine next_tablet_card"));
        error.Command1->click();
    });
    window.current_game().report_error("to_ace");
    EXPECT_TRUE(window.current_game().resume_requested);
    EXPECT_FALSE(error.isVisible());

    // Close Game: the main window closes as by its close box, ending the
    // game in progress, which is counted.
    window.current_game().resume_requested = false;
    // The pending choice was cleared just above, so the later check shows that Close Game does not
    // set it again.
    window.current_game().set_score(5);
    QTimer::singleShot(0, [&] { error.Command2->click(); });
    window.current_game().report_error("layout_to_ace");
    EXPECT_TRUE(window.current_game().exiting);
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(window.current_game().resume_requested);
    // A total of one also shows that the earlier Resume Next did not count a game.
    EXPECT_EQ(read_statistic(store, keys::games_played), 1);
}

} // namespace
} // namespace velanor
