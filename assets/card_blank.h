#pragma once

#include <QPainter>
#include <QPainterPath>

namespace velanor::art {

// The rounded outline every card and back shares, in card design units.
const QPainterPath& card_outline();

// A white card with a thin black rounded border; the corners outside the
// rounding stay transparent.
void paint_blank_card(QPainter& painter);

} // namespace velanor::art
