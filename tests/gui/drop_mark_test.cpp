// While cards are dragged, the pile that would take them is marked.

#include "gui/window_fixture.h"
#include "table_events/table_places.h"
#include "support/position.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace velanor {
namespace {

class DropMark : public testing::window_test {
protected:
    QPoint centre_of(int sprite) { return sprite_pixels(g().sprites.image(sprite)).center(); }
    int marked_pixels()
    {
        const QImage shot = view().grab().toImage();
        int n = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                n += shot.pixel(x, y) == table_view::drop_color;
        return n;
    }
};

TEST_F(DropMark, ThePileThatWouldTakeTheCardsIsMarkedUntilTheyAreLetGo)
{
    testing::load_position(g(), "col 0: 9S\ncol 4: 8D\ncol 6: 5C\ntablet: 2C [3D]");
    view().refresh();
    view().set_drop_dwell_ms(0); // the mark follows the next turn of the event loop
    const int eight = g().tables.layout[4][0][lf_sprite];
    const int nine = g().tables.layout[0][0][lf_sprite];
    const int five = g().tables.layout[6][0][lf_sprite];
    QTest::mousePress(&view(), Qt::LeftButton, {}, centre_of(eight));
    QTest::mouseMove(&view(), centre_of(eight) + QPoint(0, 30));
    EXPECT_EQ(marked_pixels(), 0) << "over its own pile";
    QTest::mouseMove(&view(), centre_of(five));
    QApplication::processEvents();
    EXPECT_EQ(marked_pixels(), 0) << "over a pile that refuses it";
    QTest::mouseMove(&view(), centre_of(nine));
    EXPECT_EQ(marked_pixels(), 0) << "not before the dwell is over";
    QApplication::processEvents();
    EXPECT_GT(marked_pixels(), 200);
    // Away from it, the mark goes at once.
    QTest::mouseMove(&view(), centre_of(five));
    EXPECT_EQ(marked_pixels(), 0);
    QTest::mouseMove(&view(), centre_of(nine));
    QApplication::processEvents();
    // The mark lies round the nine's column, outside its card.
    const QRectF mark = view().drop_place();
    EXPECT_TRUE(mark.contains(table_view::sprite_rect(g().sprites.image(nine))));
    QTest::mouseRelease(&view(), Qt::LeftButton, {}, centre_of(nine));
    EXPECT_EQ(g().top_index(4), -1); // the drop was made
    EXPECT_EQ(marked_pixels(), 0);
}

} // namespace
} // namespace velanor

namespace velanor {
namespace {

// The keyboard's yellow frame, seen where its middle line runs.
bool frame_drawn(table_view& view, int place)
{
    const QRect frame = view.focus_frame_rect(place);
    return view.grab().toImage().pixelColor(frame.left() + 3, frame.center().y()) == QColor(255, 214, 0);
}

TEST_F(DropMark, CardsTakenWithTheMouseHideTheKeyboardsFrameUntilTheNextKey)
{
    ASSERT_TRUE(view().hasFocus());
    ASSERT_TRUE(frame_drawn(view(), place_tablet));
    testing::load_position(g(), "col 0: 9S\ncol 4: 8D\ntablet: 2C [3D]");
    view().refresh();
    const int eight = g().tables.layout[4][0][lf_sprite];
    QTest::mousePress(&view(), Qt::LeftButton, {}, centre_of(eight));
    EXPECT_FALSE(view().focus_frame_shown());
    EXPECT_FALSE(frame_drawn(view(), place_tablet));
    QTest::mouseRelease(&view(), Qt::LeftButton, {}, centre_of(eight));
    EXPECT_FALSE(frame_drawn(view(), place_tablet));
    QTest::keyClick(&view(), Qt::Key_Right);
    EXPECT_TRUE(view().focus_frame_shown());
    EXPECT_TRUE(frame_drawn(view(), view().keyboard()->focus()));
}

} // namespace
} // namespace velanor
