// The desktop's habits: Ctrl+Z and Redo, F11, Help > About, and a help
// window that opens beside the game, closes with the usual keys and goes
// when the game goes.

#include "gui/window_fixture.h"
#include "mainwindow/help_viewer.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include <gtest/gtest.h>

namespace velanor {
namespace {

// Sends keys and menu actions to the game's window and checks what the player would then see: the
// tables, the Redo item, the window's state, the About box and the help window. Undo and redo are
// judged by comparing whole copies of the tables. The help tests first point the window at a
// temporary help folder, then move activation between the two windows, since both must answer
// keys. The placement test at the end needs no window and checks plain geometry.
class DesktopHabits : public testing::window_test {
protected:
    // The press goes to the main window itself; a key meant for the help window has to be sent to
    // that widget directly.
    void key(Qt::Key k, Qt::KeyboardModifiers mods = {}) { QTest::keyClick(window_.get(), k, mods); }
};

TEST_F(DesktopHabits, CtrlZUndoesAndBothRedoKeysMakeTheMoveAgainUntilANewMove)
{
    EXPECT_FALSE(window_->mnuRedo->isVisible());
    key(Qt::Key_Space);
    key(Qt::Key_Space);
    // A copy, not a reference, so the undos below leave it holding the position after both turns.
    const game_tables turned = g().tables;
    key(Qt::Key_Z, Qt::ControlModifier);
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(g().tablet_current(), -1);
    EXPECT_TRUE(window_->mnuRedo->isVisible());
    // One step is redone by each key, so the tables equal the copy only if both Ctrl+Shift+Z and
    // Ctrl+Y work.
    key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(g().tables == turned);
    EXPECT_FALSE(window_->mnuRedo->isVisible());

    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(window_->mnuRedo->isVisible());
    key(Qt::Key_Space); // a new move forgets the undone one
    EXPECT_FALSE(window_->mnuRedo->isVisible());
    const game_tables after_new_move = g().tables;
    // With nothing left to redo, the key must leave the tables exactly as the new move made them.
    key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(g().tables == after_new_move);
}

TEST_F(DesktopHabits, RedoSitsBesideUndoAndF11TogglesFullScreen)
{
    // The list stays empty if Undo sits in no menu, so the assertion below fails instead of
    // first() being called on an empty list.
    const QList<QAction*> items = window_->mnuUndo->associatedObjects().isEmpty()
        ? QList<QAction*>{}
        : qobject_cast<QWidget*>(window_->mnuUndo->associatedObjects().first())->actions();
    const qsizetype undo_at = items.indexOf(window_->mnuUndo);
    ASSERT_GE(undo_at, 0);
    EXPECT_EQ(items.value(undo_at + 1), window_->mnuRedo);
    EXPECT_EQ(window_->mnuRedo->text(), QStringLiteral("&Redo"));

    key(Qt::Key_F11);
    // The state is a set of flags, so only the full-screen bit is tested.
    EXPECT_TRUE(window_->windowState() & Qt::WindowFullScreen);
    key(Qt::Key_F11);
    EXPECT_FALSE(window_->windowState() & Qt::WindowFullScreen);
}

TEST_F(DesktopHabits, AboutShowsTheVersionTheLicenceAndTheIcon)
{
    window_->mnuAboutBox->trigger();
    // The box is looked up while still open, so triggering the action must return without waiting
    // for it to close.
    auto* box = window_->findChild<QMessageBox*>(QStringLiteral("aboutBox"));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_TRUE(box->text().contains(QStringLiteral(VELANOR_VERSION))) << box->text().toStdString();
    EXPECT_TRUE(box->informativeText().contains(QStringLiteral("Licence")));
    ASSERT_FALSE(box->iconPixmap().isNull());
    const QImage icon = box->iconPixmap().toImage();
    EXPECT_NE(icon.pixelColor(icon.width() / 2, icon.height() / 2).alpha(), 0); // something is drawn
    box->close();
}

// A help folder of the test's own, with a small help file in it.
struct help_folder {
    // Deletes the folder and its file when the struct goes, so it must outlive every opening of
    // the help.
    QTemporaryDir dir;
    help_folder()
    {
        QFile file(QDir(dir.path()).absoluteFilePath(QStringLiteral("Velanor.hlp")));
        if (file.open(QIODevice::WriteOnly))
            file.write("<html><body><p>How to play</p></body></html>");
    }
};

TEST_F(DesktopHabits, TheHelpWindowClosesWithEscapeAndCtrlWAndGoesWithTheGame)
{
    help_folder folder;
    window_->set_help_folders({folder.dir.path()});
    for (const QKeyCombination keys :
         {QKeyCombination(Qt::Key_Escape), QKeyCombination(Qt::CTRL, Qt::Key_W)}) {
        // The previous pass left the help window active, so the game is activated again before F1.
        window_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        key(Qt::Key_F1);
        QTextBrowser* help = window_->help()->window();
        ASSERT_NE(help, nullptr);
        ASSERT_TRUE(help->isVisible());
        help->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(help));
        QTest::keyClick(help, keys.key(), keys.keyboardModifiers());
        EXPECT_FALSE(help->isVisible());
    }
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    // Both passes closed the help, so it is opened once more to give Ctrl+Q a visible window to
    // take along.
    key(Qt::Key_F1);
    ASSERT_TRUE(window_->help()->window()->isVisible());
    key(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(window_->isVisible());
    EXPECT_FALSE(window_->help()->window()->isVisible());
}

TEST(HelpPlacement, TheHelpWindowOpensBesideTheGameInsideTheScreen)
{
    const QRect screen(0, 0, 1920, 1080);
    const QSize help(560, 620);
    // The expected places leave a gap of 8: on the right 100 + 800 + 8 = 908, on the left 1000 - 8
    // - 560 = 432. With no room on either side the help ends at the screen's right edge, 1920 -
    // 560 = 1360. A game at y 900 would push it off the bottom, so its top moves up to 1080 - 620
    // = 460.
    const struct {
        const char* where;
        QRect main;
        QPoint expected;
    } cases[] = {
        {"room on the right", QRect(100, 50, 800, 600), QPoint(908, 50)},
        {"room only on the left", QRect(1000, 50, 800, 600), QPoint(432, 50)},
        {"no room beside it", QRect(0, 0, 1920, 1080), QPoint(1360, 0)},
        {"low on the screen", QRect(100, 900, 800, 600), QPoint(908, 460)},
    };
    for (const auto& c : cases) {
        const QRect place = help_viewer::place_beside(c.main, help, screen);
        EXPECT_EQ(place.topLeft(), c.expected) << c.where;
        EXPECT_TRUE(screen.contains(place)) << c.where;
    }
    // A screen smaller than the help window gets all of it.
    EXPECT_EQ(help_viewer::place_beside(QRect(0, 0, 400, 300), help, QRect(0, 0, 500, 400)),
              QRect(0, 0, 500, 400));
}

} // namespace
} // namespace velanor
