#include "mainwindow/window_fit.h"

#include "display/geometry.h"

#include <algorithm>

namespace velanor {

namespace {

constexpr QSize designed_size{designed_table_width, 600};
// A narrow screen leaves 10 pixels round the window.
constexpr QSize narrow_screen_margin{10, 10};
// The score line's top lies this far above the window's outer bottom edge.
constexpr int score_line_rise = 70;

} // namespace

QSize designed_outer_size(QSize screen)
{
    return screen.width() < designed_table_width ? screen - narrow_screen_margin : designed_size;
}

QSize start_outer_size(QSize screen, QSize available)
{
    return designed_outer_size(screen).boundedTo(available);
}

QPoint inside_area(QRect outer, QRect available)
{
    const int left =
        std::max(available.left(), std::min(outer.left(), available.right() + 1 - outer.width()));
    const int top = std::max(available.top(), std::min(outer.top(), available.bottom() + 1 - outer.height()));
    return {left, top};
}

int score_line_top(int outer_height, int table_height, int line_height)
{
    return std::min(outer_height - score_line_rise, table_height - line_height);
}

} // namespace velanor
