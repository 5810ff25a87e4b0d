/*
 * Maps design units onto a target rectangle, stretching each axis on its own.
 */
#include "assets/design_space.h"

namespace velanor::art {

void map_design_onto(QPainter& painter, QSizeF design, const QRectF& target)
{
    painter.translate(target.topLeft());
    painter.scale(target.width() / design.width(), target.height() / design.height());
}

} // namespace velanor::art
