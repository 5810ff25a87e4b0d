/*
 * Computes the window's outer size and place from plain sizes, then applies them to the real
 * window. Qt's resize() leaves the frame out, so the frame's margins are subtracted first.
 * first_window_fit expects shown() before moved(), which does nothing until then and stops fitting
 * once a frame has been counted.
 */
#include "mainwindow/window_fit.h"

#include "display/geometry.h"

#include <QScreen>
#include <QWidget>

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
    // QRect::right() is the last pixel inside, hence the + 1: in an area 1920 wide from 0, a
    // window 800 wide at 1500 moves to 1120. The area's left edge wins if the window is too wide.
    const int left =
        std::max(available.left(), std::min(outer.left(), available.right() + 1 - outer.width()));
    const int top = std::max(available.top(), std::min(outer.top(), available.bottom() + 1 - outer.height()));
    return {left, top};
}

namespace {

QSize frame_margins(const QWidget& window)
{
    return window.frameGeometry().size() - window.geometry().size();
}

} // namespace

void set_outer_size(QWidget& window, QSize outer)
{
    window.resize(outer - frame_margins(window));
}

void first_window_fit::shown(QWidget& window)
{
    if (!shown_)
        fit(window);
    shown_ = true;
}

void first_window_fit::moved(QWidget& window)
{
    if (shown_ && !framed_ && frame_margins(window) != margins_)
        fit(window);
}

void first_window_fit::fit(QWidget& window)
{
    // Returning before margins_ and framed_ are set lets a later move try the fit again.
    if (window.isMaximized() || window.isFullScreen())
        return;
    margins_ = frame_margins(window);
    framed_ = !margins_.isNull();
    if (window.frameGeometry().size() != outer_)
        velanor::set_outer_size(window, outer_);
    const QRect available = window.screen()->availableGeometry();
    const QRect outer(window.frameGeometry().topLeft(), outer_);
    if (!available.contains(outer))
        window.move(inside_area(outer, available));
}

int score_line_top(int outer_height, int table_height, int line_height)
{
    return std::min(outer_height - score_line_rise, table_height - line_height);
}

} // namespace velanor
