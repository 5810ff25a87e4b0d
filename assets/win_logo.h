#pragma once

#include <QPainter>

namespace velanor::art {

// The win dialog's logo in its 256 x 256 design units: the King of Hearts
// and the Ace of Spades fanned out on a transparent ground.
void paint_win_logo(QPainter& painter);

} // namespace velanor::art
