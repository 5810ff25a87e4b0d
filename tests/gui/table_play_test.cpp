// Playing in the real window: the mouse on the table, the space bar, the
// menu shortcuts and the window's size.

#include "gui/fire_timer.h"
#include "gui/window_fixture.h"
#include "support/position.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace velanor {
namespace {

// Drives the game through mouse and key events sent to the shown main window and its table view,
// then checks the game state, the labels and the count of rendered pictures. The fixture gives
// each test a new window on an empty store, so the events within one test build on each other but
// not on another test's. Clicks on sprites are aimed from the sprite's own rectangle, which
// follows the current layout and scale. Where exact cards matter, a written position is loaded and
// the columns are stretched before the first click is aimed.
class TablePlay : public testing::window_test {
protected:
    // The rectangle is read at the time of the call, so ask again after a card has moved or the
    // table has been rescaled. The result is in the table view's coordinates, rounded to whole
    // pixels for QTest.
    QPoint centre_of(int sprite)
    {
        return table_view::sprite_rect(g().sprites.image(sprite)).center().toPoint();
    }
};

TEST_F(TablePlay, AClickOnTheTabletTurnsItAndTheSpaceBarTurnsItAgain)
{
    QTest::mouseClick(&view(), Qt::LeftButton, {}, centre_of(tablet_sprite));
    // The index goes on by five with each turn: -1 before the first, then 4, 9, 14 and 19.
    EXPECT_EQ(g().tablet_current(), 4);
    EXPECT_TRUE(window_->mnuUndo->isVisible());
    QTest::keyClick(&view(), Qt::Key_Space);
    EXPECT_EQ(g().tablet_current(), 9);
    // Two quick clicks are two turns: the second press comes as a double-click.
    QTest::mouseClick(&view(), Qt::LeftButton, {}, centre_of(tablet_sprite));
    QTest::mouseDClick(&view(), Qt::LeftButton, {}, centre_of(tablet_sprite));
    QTest::mouseRelease(&view(), Qt::LeftButton, {}, centre_of(tablet_sprite));
    // From 9, two turns lead through 14 to 19. Had the double-click been ignored, the index would
    // stop at 14.
    EXPECT_EQ(g().tablet_current(), 19);
}

TEST_F(TablePlay, DraggingACardOntoAColumnMovesItAndUndoTakesItBack)
{
    testing::load_position(g(), "col 0: 9S\ncol 4: 8D\ncol 6: 5C");
    window_->current_game().stretch_cards();
    const std::string before = testing::print_position(g());
    // The sprite number is taken before the drag, while the eight still lies at column 4, row 0.
    // Once it has moved, that slot no longer leads to it.
    const int eight = g().tables.layout[4][0][lf_sprite];
    QTest::mousePress(&view(), Qt::LeftButton, {}, centre_of(eight));
    QTest::mouseMove(&view(), QPoint(60, 200));
    // The button is still down here, so a drag must be under way. The release over the nine ends
    // it and decides where the card lands.
    EXPECT_TRUE(view().drag().dragging());
    QTest::mouseRelease(&view(), Qt::LeftButton, {}, centre_of(g().tables.layout[0][0][lf_sprite]));
    // A column left empty drops out of the printed text, which is why column 4 is missing. The
    // move itself earns no points.
    EXPECT_EQ(testing::print_position(g()), "col 0: 9S 8D\ncol 6: 5C\nscore: 0\n");
    EXPECT_FALSE(view().drag().dragging());

    // The shortcut goes to the window, not the table view. Taking back the single move leaves
    // nothing to undo, so the menu entry is hidden again.
    QTest::keyClick(window_.get(), Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(testing::print_position(g()), before);
    EXPECT_FALSE(window_->mnuUndo->isVisible());
}

TEST_F(TablePlay, AClickOnAFaceUpCardSendsItToTheAces)
{
    // Set before the click, so that the position can be checked straight after it without waiting
    // for an animation.
    save_bool(*store_, keys::anamate, false);
    testing::load_position(g(), "col 3: 5H AD");
    window_->current_game().stretch_cards();
    // Row 1 is the last card of the column, the ace. The five under it stays where it is, and the
    // ace earns one point.
    QTest::mouseClick(&view(), Qt::LeftButton, {}, centre_of(g().tables.layout[3][1][lf_sprite]));
    EXPECT_EQ(testing::print_position(g()), "ace 0: AD\ncol 3: 5H\nscore: 1\n");
    EXPECT_EQ(window_->LblScore->text(), QStringLiteral("1"));
}

TEST_F(TablePlay, ADoubleClickOnAFaceDownCardShowsItsFaceUntilTheRevealEnds)
{
    const int back = back_sprite(6, 2);
    QTest::mouseDClick(&view(), Qt::LeftButton, {},
                       QPoint(centre_of(back).x(), int(g().sprites.image(back).top) + 5));
    EXPECT_EQ(g().sprites.image(back).pic.what, picture::kind::face);
    ASSERT_TRUE(window_->timers[1].isActive());
    EXPECT_EQ(window_->timers[1].interval(), reveal_ms);
    testing::fire(window_->timers[1]);
    EXPECT_EQ(g().sprites.image(back).pic.what, picture::kind::back);
}

TEST_F(TablePlay, At1200x900TheTableScalesByOneAndAHalfAndTheScoreLineMovesDown)
{
    window_->resize(QSize(1200, 900) - (window_->frameGeometry().size() - window_->size()));
    QApplication::processEvents();
    EXPECT_FLOAT_EQ(g().scale_x, 1.5f);
    EXPECT_FLOAT_EQ(g().scale_y, 1.5f);
    EXPECT_EQ(window_->LblScoreText->y(), 830);
    EXPECT_EQ(g().sprites.image(g().tables.layout[9][9][lf_sprite]).left, std::nearbyint(715 * 1.5f));
}

TEST_F(TablePlay, DraggingTheWindowsEdgeRendersNoArtworkUntilTheSizeSettles)
{
    view().grab(); // the first layout, drawn crisp
    const auto rendered = view().pictures().render_count();
    for (int width = 820; width < 900; width += 8) {
        window_->resize(width, 640);
        QApplication::processEvents();
        view().grab();
    }
    EXPECT_TRUE(view().resizing());
    EXPECT_EQ(view().pictures().render_count(), rendered);
    // The size settles on the settle timer's tick.
    ASSERT_TRUE(view().settle_timer().isActive());
    EXPECT_EQ(view().settle_timer().interval(), table_view::settle_delay_ms);
    testing::fire(view().settle_timer());
    EXPECT_FALSE(view().resizing());
    view().grab();
    EXPECT_GT(view().pictures().render_count(), rendered);
}

// Maximized or restored, the table is drawn crisp in its first frame at the
// new size: the cards are drawn as the settled size draws them. (The score
// line is left out: the solver's answer may arrive in between.)
TEST_F(TablePlay, AJumpInTheWindowsSizeIsDrawnCrispInItsFirstFrame)
{
    view().grab();
    for (const QSize size : {QSize(1200, 900), QSize(820, 620)}) {
        SCOPED_TRACE(size.width());
        window_->resize(size);
        QApplication::processEvents();
        const QRect cards(0, 0, view().width(), window_->LblScoreText->y());
        const QImage first = view().grab(cards).toImage();
        EXPECT_FALSE(view().resizing());
        // Nothing is left to settle: no later frame draws the cards anew.
        EXPECT_FALSE(view().settle_timer().isActive());
        QApplication::processEvents();
        EXPECT_EQ(first, view().grab(cards).toImage());
    }
}

TEST_F(TablePlay, TheMenuShortcutsRestartAndDealANewGame)
{
    // Turning the tablet first gives the restart something to take back: the index goes from 4 to
    // -1 and the undo count to 0.
    QTest::mouseClick(&view(), Qt::LeftButton, {}, centre_of(tablet_sprite));
    const auto dealt = g().tables.layout_start;
    QTest::keyClick(window_.get(), Qt::Key_F3);
    EXPECT_EQ(g().tablet_current(), -1);
    EXPECT_EQ(g().undo_count(), 0);
    EXPECT_TRUE(g().tables.layout == dealt);
    QTest::keyClick(window_.get(), Qt::Key_F2);
    EXPECT_FALSE(g().tables.layout_start == dealt);
    EXPECT_EQ(read_statistic(*store_, keys::games_played), 0); // a game of score 0 is not counted
}

TEST_F(TablePlay, BestScoreAndChangeSettingsLeaveTheTableUnusableUntilTheyClose)
{
    for (QAction* command : {window_->mnuScore, window_->mnuSetings}) {
        SCOPED_TRACE(command->text().toStdString());
        command->trigger();
        // trigger returns while the dialog is still open, so the test can go on; the table is kept
        // out of reach by disabling the main window.
        EXPECT_FALSE(window_->isEnabled());
        QWidget* dialog = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != window_.get() && w->isVisible() && w->isWindow() && qobject_cast<QDialog*>(w))
                dialog = w;
        ASSERT_NE(dialog, nullptr);
        // A click on the table does nothing while the dialog is open.
        QTest::mouseClick(&view(), Qt::LeftButton, {}, centre_of(tablet_sprite));
        EXPECT_EQ(g().tablet_current(), -1);
        dialog->close();
        QApplication::processEvents();
        EXPECT_TRUE(window_->isEnabled());
    }
}

TEST_F(TablePlay, ExitEndsTheGameAsTheCloseBoxDoesWithExitingAlreadySet)
{
    g().set_score(12);
    QTest::keyClick(window_.get(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(window_->isVisible());
    EXPECT_TRUE(g().exiting);
    // The store began empty, so one game with a score of 12 leaves exactly 1 and 12.
    EXPECT_EQ(read_statistic(*store_, keys::games_played), 1);
    EXPECT_EQ(read_statistic(*store_, keys::average_score), 12);
    // Twelve earns the first place: the win dialog asks for the name as the window goes.
    bool asking = false;
    for (QWidget* w : QApplication::topLevelWidgets())
        asking = asking || (w->isVisible() && qobject_cast<QDialog*>(w));
    EXPECT_TRUE(asking);
}

// The windows on show other than the main window.
int other_windows_shown(const QWidget* main)
{
    int shown = 0;
    // Hidden menus and closed dialogs can also be top-level widgets, so each one is counted only
    // while visible.
    for (QWidget* w : QApplication::topLevelWidgets())
        shown += w != main && w->isVisible();
    return shown;
}

TEST_F(TablePlay, F1WithNoHelpFileLeavesTheGameAsItWas)
{
    QTemporaryDir help_folder; // empty: no help file anywhere the game looks
    window_->set_help_folders({help_folder.path()});
    // A turned tablet makes the state differ from a fresh deal, so a restart or a lost undo step
    // would show below.
    QTest::mouseClick(&view(), Qt::LeftButton, {}, centre_of(tablet_sprite));
    const auto before = g().tables;
    const QImage drawn = view().grab().toImage();

    QTest::keyClick(window_.get(), Qt::Key_F1);
    EXPECT_TRUE(g().tables == before);
    EXPECT_TRUE(window_->isEnabled());
    EXPECT_EQ(other_windows_shown(window_.get()), 0);
    EXPECT_EQ(view().grab().toImage(), drawn);
    EXPECT_TRUE(window_->mnuUndo->isVisible());

    // The same key with the file in place does open it: F1 did look.
    QFile file(QDir(help_folder.path()).absoluteFilePath(QStringLiteral("Velanor.hlp")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<html><body><p>How to play</p></body></html>");
    // Closing writes the buffered text to disk before the game reads the file.
    file.close();
    QTest::keyClick(window_.get(), Qt::Key_F1);
    EXPECT_EQ(other_windows_shown(window_.get()), 1);
    EXPECT_TRUE(g().tables == before);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != window_.get())
            w->close();
}

} // namespace
} // namespace velanor
