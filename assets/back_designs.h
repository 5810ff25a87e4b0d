#pragma once

#include <QPainter>
#include <QRectF>

// The six back designs, each filling the area inside the back's white
// margin (card design units; the painter is already clipped to the area).
namespace velanor::art {

void paint_misty(QPainter& painter, const QRectF& area);     // grey and black ornament
void paint_rose(QPainter& painter, const QRectF& area);      // a pink rose on white
void paint_mid_earth(QPainter& painter, const QRectF& area); // red and gold ornament
void paint_roman(QPainter& painter, const QRectF& area);     // small purple and grey repeat
void paint_pedal(QPainter& painter, const QRectF& area);     // yellow mosaic, red flower
void paint_stained(QPainter& painter, const QRectF& area);   // white mosaic, blue and gold swirl

} // namespace velanor::art
