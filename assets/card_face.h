#pragma once

#include <QPainter>

namespace velanor::art {

// One of the 52 faces, in card design units (71 x 96).
void paint_face(QPainter& painter, int suit, int rank);

} // namespace velanor::art
