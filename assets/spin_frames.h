#pragma once

#include <QPainter>

namespace velanor::art {

// How wide the large spade appears in each spin frame: 1 facing the
// player, 0 edge-on (frame 4), then widening back to rest at frame 9.
qreal spin_width_factor(int frame);

// One frame of the Ace of Spades turning about its vertical axis, in card
// design units. The last frame is the Ace of Spades face itself.
void paint_spin_frame(QPainter& painter, int frame);

} // namespace velanor::art
