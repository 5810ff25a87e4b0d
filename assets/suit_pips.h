#pragma once

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>

namespace velanor::art {

bool is_red_suit(int suit);
QColor suit_colour(int suit);

// The suit's outline, one unit tall and centred on the origin, with y down.
// Pips are paths rather than font glyphs so they look the same everywhere.
const QPainterPath& suit_shape(int suit);

// Paints a pip of the given height, its point or stem facing down unless
// upside_down.
void paint_pip(QPainter& painter, int suit, QPointF centre, qreal height, bool upside_down = false);

} // namespace velanor::art
