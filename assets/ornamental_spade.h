#pragma once

#include <QPainter>

namespace velanor::art {

// The large decorated spade of the Ace of Spades, in card design units.
// width_factor squeezes it about its vertical axis: 1 is the spade facing
// the player, 0 is the spade seen edge-on, drawn as a thin upright line.
void paint_ornamental_spade(QPainter& painter, qreal width_factor = 1.0);

} // namespace velanor::art
