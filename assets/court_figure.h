#pragma once

#include <QPainter>

namespace velanor::art {

// The framed, double-ended figure of a Jack (rank 10), Queen (11) or King
// (12), with a pip beside it, in card design units.
void paint_court_card(QPainter& painter, int suit, int rank);

} // namespace velanor::art
