#pragma once
// The main window inside the screen, and its score line inside the window.
//
// The window opens at its designed outer size: 800 x 600 pixels, or 10
// pixels less than the screen each way on a screen narrower than 800. Where
// that would not fit the screen's available area (the screen less its
// panels) with the window's frame, it opens at the largest size that fits.
// All sizes are in the toolkit's pixels, which a device pixel ratio scales.

#include <QRect>
#include <QSize>

class QWidget;

namespace velanor {

// The designed outer size on a screen of this size.
QSize designed_outer_size(QSize screen);
// The outer size the window opens at: the designed size, no larger than
// the available area.
QSize start_outer_size(QSize screen, QSize available);
// Where a window of this outer size stands once inside the available area:
// where it is, if it fits there.
QPoint inside_area(QRect outer, QRect available);

// Sizes a window by its outer frame, as the player's screen measures it.
void set_outer_size(QWidget& window, QSize outer);

// Keeps the first window at its start size, its frame included, and the
// whole of it inside the screen's available area. A window manager frames
// a window only once it is shown, and then moves it into the frame: the
// window is fitted when shown and again when the frame arrives, and left
// alone after that.
class first_window_fit {
public:
    void set_outer_size(QSize outer) { outer_ = outer; }
    QSize outer_size() const { return outer_; }
    void shown(QWidget& window);
    void moved(QWidget& window);

private:
    void fit(QWidget& window);

    QSize outer_;
    bool shown_ = false;
    bool framed_ = false; // the frame was in the size fitted
    QSize margins_;       // the frame's margins when last fitted
};

// The score line's top edge in the table: 70 pixels above the window's
// outer bottom edge, and never so low that a line `line_height` tall would
// run out of the table's `table_height`.
int score_line_top(int outer_height, int table_height, int line_height);

} // namespace velanor
