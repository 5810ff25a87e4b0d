// The count of cards left to turn, drawn on the tablet's corner.

#include "gui/window_fixture.h"
#include "mainwindow/tablet_count.h"

#include <gtest/gtest.h>

namespace velanor {
namespace {

class TabletCount : public testing::window_test {
protected:
    QImage badge()
    {
        view().refresh();
        const QRect place = tablet_count_rect(table_view::sprite_rect(g().sprites.image(tablet_sprite)));
        return view().grab().toImage().copy(place);
    }
    static int fill_pixels(const QImage& image)
    {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixel(x, y) == tablet_count_fill;
        return n;
    }
};

TEST_F(TabletCount, IsDrawnOnTheTabletAndChangesWithEveryTurn)
{
    const QImage dealt = badge();
    EXPECT_GT(fill_pixels(dealt), 20);
    g().next_tablet_card();
    const QImage turned = badge();
    EXPECT_GT(fill_pixels(turned), 20);
    EXPECT_NE(turned, dealt);
    // At the last card of a pass nothing is left to turn, and no count shows.
    while (g().tablet_current() != g().tablet_last())
        g().next_tablet_card();
    EXPECT_EQ(fill_pixels(badge()), 0);
}

} // namespace
} // namespace velanor
