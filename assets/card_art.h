#pragma once
// Placeholder artwork until the real card pictures land.

#include <QIcon>
#include <QPainter>
#include <QRectF>

namespace velanor::art {

enum class art_kind { face, back, spin, logo };

void paint_picture(QPainter& painter, const QRectF& target, art_kind kind, int index);
QIcon program_icon();
const char* back_name(int back);

} // namespace velanor::art
