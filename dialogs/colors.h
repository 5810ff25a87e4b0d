#pragma once
// Colours travel as red + 256 green + 65536 blue.

#include <QColor>

#include <cstdint>

namespace velanor {

inline QColor from_color_value(std::int32_t value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

inline std::int32_t to_color_value(const QColor& color)
{
    return color.red() + 256 * color.green() + 65536 * color.blue();
}

} // namespace velanor
