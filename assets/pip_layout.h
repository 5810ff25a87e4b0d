#pragma once

#include <QPointF>

#include <vector>

namespace velanor::art {

struct pip_spot {
    QPointF centre;   // in card design units
    bool upside_down; // pips in the lower half face the other way
};

// The traditional arrangement of pips for ranks 1 .. 9 (the cards 2 to 10).
std::vector<pip_spot> pip_spots(int rank);

// Height of a pip on the number cards, in card design units.
inline constexpr qreal number_pip_height = 14.0;

} // namespace velanor::art
