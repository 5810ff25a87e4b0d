#pragma once

#include <QPainter>

namespace velanor::art {

// One of the six backs, in card design units: the design inside a white
// margin, on the same rounded card as the faces.
void paint_back(QPainter& painter, int back);

} // namespace velanor::art
