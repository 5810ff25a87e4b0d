// The table as a screen reader reads it through Qt's accessibility
// interfaces, and as a player sees keyboard play: the focus frame and the
// lifted card are drawn, the places are named, the focused one carries the
// focused state, and what happens is announced as a notification in the
// window's status bar. (The events themselves reach only a real
// accessibility bus: the AT-SPI test hears what Orca makes of them.)

#include "gui/dialog_fixture.h"
#include "mainwindow/announcer.h"
#include "table_events/table_places.h"
#include "mainwindow/table_view.h"
#include "support/position.h"

#include <QAccessible>
#include <QLabel>
#include <QMessageBox>

#include <gtest/gtest.h>

namespace velanor {
namespace {

class TableAccessibility : public testing::active_table_test {
protected:
    QAccessibleInterface* table() { return QAccessible::queryAccessibleInterface(&window().table()); }
    QAccessibleInterface* place(int p) { return table()->child(p); }
    QString name_of(int p) { return place(p)->text(QAccessible::Name); }
    void key(Qt::Key k) { QTest::keyClick(&window().table(), k); }
    spoken_status* status() { return window().findChild<spoken_status*>(); }
    QString announcement() { return status()->last_announcement(); }
    QImage drawn() { return window().table().grab().toImage(); }
};

TEST_F(TableAccessibility, TheTableIsAListOfTheSixteenPlacesAndTheScoreLine)
{
    load("tablet: 5H [8S] 9D\nace 1: AS 2S 2S 3S 3S 4S 4S 5S 5S 6S 6S 7S\n"
         "col 2: ## ## QC JH\ncol 5: KD\nscore: 17");
    ASSERT_NE(table(), nullptr);
    EXPECT_EQ(table()->role(), QAccessible::List);
    // As many children as the items a screen reader counts.
    ASSERT_EQ(table()->childCount(), place_count);
    const QStringList expected = {
        "Tablet: 1 card",
        "Turned card: 8 of Spades",
        "Ace pile 1: empty",
        "Ace pile 2: Spades, 12 cards, up to the first 7",
        "Ace pile 3: empty",
        "Ace pile 4: empty",
        "Column 1: empty",
        "Column 2: empty",
        "Column 3: 2 face down, Queen of Clubs, Jack of Hearts",
        "Column 4: empty",
        "Column 5: empty",
        "Column 6: King of Diamonds",
        "Column 7: empty",
        "Column 8: empty",
        "Column 9: empty",
        "Column 10: empty",
    };
    for (int p = 0; p < place_count; ++p) {
        EXPECT_EQ(name_of(p), expected[p]);
        EXPECT_EQ(place(p)->role(), QAccessible::ListItem);
        EXPECT_EQ(place(p)->parent(), table());
        EXPECT_EQ(table()->indexOfChild(place(p)), p);
        // Each sits where its pile is drawn, so a screen reader's pointer finds it.
        EXPECT_TRUE(place(p)->rect().isValid());
        const QPoint middle = place(p)->rect().center();
        EXPECT_EQ(table()->childAt(middle.x(), middle.y()), place(p)) << expected[p].toStdString();
    }
    // The score line is one sentence in the window's status bar, with the
    // deal's number and the solver's answer; its caption labels are not
    // read apart.
    QAccessibleInterface* score = QAccessible::queryAccessibleInterface(status());
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->role(), QAccessible::StatusBar);
    EXPECT_EQ(score->parent(), QAccessible::queryAccessibleInterface(&window()));
    EXPECT_TRUE(score->text(QAccessible::Name).startsWith(QStringLiteral("Score 17 of 200. Deal ")));
    current().set_score(18);
    EXPECT_TRUE(score->text(QAccessible::Name).startsWith(QStringLiteral("Score 18 of 200. Deal ")));
    for (int i = 0; i < table()->childCount(); ++i)
        EXPECT_FALSE(table()->child(i)->text(QAccessible::Name).startsWith(QStringLiteral("/200")));
    // The newest announcement is a notification in the status bar.
    announce(QStringLiteral("Deal 7"));
    ASSERT_EQ(score->childCount(), 1);
    EXPECT_EQ(score->child(0)->role(), QAccessible::Notification);
    EXPECT_EQ(score->child(0)->text(QAccessible::Name), QStringLiteral("Deal 7"));
    EXPECT_EQ(score->child(0)->parent(), score);
}

TEST_F(TableAccessibility, TheFocusedPlaceCarriesTheFocusedStateAndItsFrameIsDrawn)
{
    ASSERT_TRUE(window().table().hasFocus()); // the table has the keyboard from the start
    EXPECT_TRUE(place(place_tablet)->state().focused);
    EXPECT_EQ(table()->focusChild(), place(place_tablet));
    const QRect tablet_frame = window().table().focus_frame_rect(place_tablet);
    const QRect column_frame = window().table().focus_frame_rect(column_place(0));
    const QColor frame_colour(255, 214, 0);
    // The frame's middle line runs 5 pixels outside the card, on its left edge.
    auto frame_drawn_at = [&](const QImage& image, const QRect& frame) {
        return image.pixelColor(frame.left() + 3, frame.center().y()) == frame_colour;
    };
    EXPECT_TRUE(frame_drawn_at(drawn(), tablet_frame));
    EXPECT_FALSE(frame_drawn_at(drawn(), column_frame));

    key(Qt::Key_Down);
    EXPECT_FALSE(place(place_tablet)->state().focused);
    EXPECT_TRUE(place(column_place(0))->state().focused);
    EXPECT_EQ(table()->focusChild(), place(column_place(0)));
    const QImage after = drawn();
    EXPECT_FALSE(frame_drawn_at(after, tablet_frame));
    EXPECT_TRUE(frame_drawn_at(after, column_frame));
}

TEST_F(TableAccessibility, APickUpAndADropAreAnnouncedAndTheHeldCardIsDrawnLifted)
{
    load("tablet: 5H [8S] 9D\ncol 2: 9H\nscore: 4");
    key(Qt::Key_Right);
    // The lifted cards are drawn above the whole window.
    const QRectF resting =
        table_view::sprite_rect(current().sprites.image(current().tablet_current_sprite()));
    const QPoint above_card =
        window().table().mapTo(&window(),
                               QPoint(static_cast<int>(resting.center().x()),
                                      static_cast<int>(resting.top()) - 8)); // clear of the focus frame
    auto window_drawn = [&] { return window().grab().toImage(); };
    const QColor table_colour = window_drawn().pixelColor(above_card);
    key(Qt::Key_Return);
    EXPECT_EQ(announcement(), QStringLiteral("Picked up 8 of Spades"));
    EXPECT_TRUE(place(place_turned_card)->state().selected);
    // Lifted, the card covers the table just above where it lay.
    EXPECT_NE(window_drawn().pixelColor(above_card), table_colour);
    // Carried over another pile with the focus, it leaves its place.
    key(Qt::Key_Down);
    EXPECT_EQ(window_drawn().pixelColor(above_card), table_colour);

    key(Qt::Key_Right);
    key(Qt::Key_Return);
    EXPECT_EQ(announcement(), QStringLiteral("8 of Spades to Column 3"));
    // News is never kept on the places, where it would be read again stale.
    EXPECT_EQ(place(column_place(2))->text(QAccessible::Description), QString());
    EXPECT_EQ(table()->text(QAccessible::Description), QString());
    EXPECT_EQ(name_of(column_place(2)), QStringLiteral("Column 3: 9 of Hearts, 8 of Spades"));
    EXPECT_TRUE(place(column_place(2))->state().focused);
    EXPECT_FALSE(place(place_turned_card)->state().selected);
    EXPECT_EQ(current().score, 5);
}

TEST_F(TableAccessibility, AMoveByOtherMeansLetsGoOfTheHeldCards)
{
    key(Qt::Key_Space); // the tablet turned, so that there is a move to undo
    key(Qt::Key_Right);
    key(Qt::Key_Return);
    ASSERT_EQ(window().table().lift().state(), card_lift::phase::lifted);
    QTest::keyClick(&window(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_NE(window().table().lift().state(), card_lift::phase::lifted);
    EXPECT_FALSE(place(place_turned_card)->state().selected);
    EXPECT_EQ(name_of(place_turned_card), QStringLiteral("Turned card: empty"));
}

TEST_F(TableAccessibility, ARefusedDropOnAnAcePileIsAnnouncedByTheGamesHint)
{
    load("tablet: 5H [8S] 9D\nscore: 4");
    key(Qt::Key_Right);
    key(Qt::Key_Return);
    key(Qt::Key_Right);
    QString shown;
    answer_next_modal([&](QWidget* box) {
        if (auto* message = qobject_cast<QMessageBox*>(box)) {
            shown = message->text();
            message->accept();
        }
    });
    key(Qt::Key_Return);
    EXPECT_EQ(shown, QStringLiteral("Place a Ace at the bottom of the pile first"));
    EXPECT_EQ(announcement(), shown);
    key(Qt::Key_Escape);
    EXPECT_EQ(announcement(), QStringLiteral("8 of Spades put back on Turned card"));
    EXPECT_FALSE(place(place_turned_card)->state().selected);
}

} // namespace
} // namespace velanor
