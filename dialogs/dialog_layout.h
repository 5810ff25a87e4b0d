#pragma once
// Spacing the dialogs share, so that they look alike: a frame's title
// clear of the dialog's top edge, an even margin round the contents, and
// captions a little way from the box they name.

#include <QSize>

class QLabel;
class QWidget;

namespace velanor {

inline constexpr int frame_title_margin = 8; // above a frame whose title would touch the top edge
inline constexpr int edge_margin = 10;       // round the contents
inline constexpr int caption_gap = 6;        // between a caption and its box

// Moves every control of the dialog down, making room above a frame's title.
void lower_contents(QWidget* dialog, int by);

// The dialog's inside size that holds its controls with margin to the right
// and below, so that no empty band is left.
QSize size_around_contents(const QWidget* dialog, int margin = edge_margin);

// The narrowest width at which a word-wrapped label still takes no more
// lines than at max_width: its lines then come out of even length
// ("You have a new / high score!") rather than one word left alone.
int balanced_wrap_width(const QLabel* label, int max_width);

// Puts a caption beside the box it names: ending caption_gap before the
// box, at the box's height, its text centred on the box's text.
void place_caption_before(QLabel* caption, const QWidget* box);

} // namespace velanor
