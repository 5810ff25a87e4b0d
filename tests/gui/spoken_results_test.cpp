// What a screen reader is told of each key and menu command beyond the
// places' names. (Qt sends accessibility events only while a screen reader
// listens: the score line's news, the name changes and the focus after a
// message are checked in the AT-SPI tests, where Orca itself is heard.)

#include "gui/counted_search.h"
#include "gui/dialog_fixture.h"
#include "mainwindow/announcer.h"
#include "mainwindow/shortcuts_menu.h"
#include "mainwindow/solver_panel.h"
#include "table_events/table_places.h"
#include "mainwindow/table_view.h"
#include "support/position.h"

#include <QAccessible>
#include <QApplication>
#include <QMenu>

#include <gtest/gtest.h>

namespace velanor {
namespace {

class SpokenResults : public testing::active_table_test {
protected:
    void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(&window().table(), static_cast<Qt::Key>(k), mods);
        QCoreApplication::processEvents(); // the score line's news follows its event
    }
    QString said() { return window().findChild<spoken_status*>()->last_announcement(); }
    int focus() { return window().keyboard().focus(); }
    QString name_of(int place)
    {
        return QAccessible::queryAccessibleInterface(&window().table())
            ->child(place)
            ->text(QAccessible::Name);
    }
};

TEST_F(SpokenResults, EveryKeyOnTheTableIsAnnounced)
{
    load("tablet: 5H 6C 7D 8S 9H 10C [JD] QS\ncol 2: ## 9H\ncol 6: KD\nscore: 4");
    key(Qt::Key_Space);
    EXPECT_EQ(said(), QStringLiteral("Turned card: Queen of Spades. Tablet: 0 cards, 8 in the next pass"));
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(said(), QStringLiteral("Undo: Tablet: 1 card; Turned card: Jack of Diamonds"));
    key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(said(),
              QStringLiteral("Redo: Tablet: 0 cards, 8 in the next pass; Turned card: Queen of Spades"));

    // Jump keys: the columns by their digits, T the tablet then its card, A the ace piles in turn.
    const struct {
        int key;
        int place;
    } jumps[] = {
        {Qt::Key_3, column_place(2)}, {Qt::Key_0, column_place(9)},   {Qt::Key_1, column_place(0)},
        {Qt::Key_T, place_tablet},    {Qt::Key_T, place_turned_card}, {Qt::Key_A, ace_place(0)},
        {Qt::Key_A, ace_place(1)},    {Qt::Key_A, ace_place(2)},      {Qt::Key_A, ace_place(3)},
        {Qt::Key_A, ace_place(0)},    {Qt::Key_9, column_place(8)},
    };
    for (const auto& j : jumps) {
        key(j.key);
        EXPECT_EQ(focus(), j.place) << place_title(j.place);
    }
    // A jump to where the focus is says where it is; an arrow at the edge says so.
    key(Qt::Key_9);
    EXPECT_EQ(said(), QStringLiteral("Column 9: empty"));
    key(Qt::Key_1);
    key(Qt::Key_Left);
    EXPECT_EQ(said(), QStringLiteral("Left edge"));
    key(Qt::Key_0);
    key(Qt::Key_Right);
    EXPECT_EQ(said(), QStringLiteral("Right edge"));
    key(Qt::Key_Down);
    EXPECT_EQ(said(), QStringLiteral("Bottom edge"));
    key(Qt::Key_T);
    key(Qt::Key_Up);
    EXPECT_EQ(said(), QStringLiteral("Top edge"));

    // A run's drop names its first and last card and how many.
    load("col 1: KS QH JC\nscore: 0");
    key(Qt::Key_2);
    key(Qt::Key_Return);
    EXPECT_EQ(said(), QStringLiteral("Picked up King of Spades, Queen of Hearts, Jack of Clubs"));
    key(Qt::Key_5);
    key(Qt::Key_Return);
    EXPECT_EQ(said(), QStringLiteral("King of Spades through Jack of Clubs, 3 cards, to Column 5"));

    window().restart_command();
    EXPECT_EQ(said(), QStringLiteral("Deal %1").arg(current().current_deal));
}

// A hint asked again leaves the score line as it was, and is said again.
TEST_F(SpokenResults, AHintAskedAgainIsSaidAgain)
{
    solver_panel& panel = window().solver();
    panel.set_budget(testing::counted_search);
    window().table_changed();
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel.status() == QStringLiteral("Can be won"); },
                                testing::answer_wait_bound_ms))
        << panel.status().toStdString();
    key(Qt::Key_H);
    const QString hint = panel.status();
    ASSERT_TRUE(hint.startsWith(QStringLiteral("Hint: "))) << hint.toStdString();
    announce(QStringLiteral("something else"));
    key(Qt::Key_H);
    EXPECT_EQ(panel.status(), hint);
    EXPECT_EQ(said(), hint);
}

// The table takes the keyboard back when nothing has it, but never from an
// open menu: the menu would close under the player's keys.
TEST_F(SpokenResults, AnOpenMenuKeepsTheKeyboard)
{
    QMenu* settings = window().findChild<shortcuts_menu*>();
    ASSERT_NE(settings, nullptr);
    settings->popup(window().mapToGlobal(QPoint(20, 20)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(settings));
    ASSERT_EQ(QApplication::activePopupWidget(), settings);
    // As the popup takes over, the focus can pass through nobody.
    if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();
    ASSERT_TRUE(window().isActiveWindow());
    emit qApp->focusChanged(&window().table(), nullptr);
    QCoreApplication::processEvents();
    EXPECT_TRUE(settings->isVisible());
    EXPECT_EQ(QApplication::activePopupWidget(), settings);
    EXPECT_FALSE(window().table().hasFocus()) << "the table took the keyboard from the open menu";
    settings->close();
}

} // namespace
} // namespace velanor
