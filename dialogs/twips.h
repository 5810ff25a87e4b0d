#pragma once
// Dialogs are designed in twips; the screen has 15 twips to a pixel.

#include <QRect>
#include <QSize>

namespace velanor::twips {

inline constexpr int per_pixel = 15;

inline int to_pixels(int twips)
{
    return (twips + per_pixel / 2) / per_pixel;
}
inline QSize size(int width, int height)
{
    return {to_pixels(width), to_pixels(height)};
}
inline QRect rect(int left, int top, int width, int height)
{
    return {to_pixels(left), to_pixels(top), to_pixels(width), to_pixels(height)};
}

} // namespace velanor::twips
