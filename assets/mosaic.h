#pragma once

#include <QPolygonF>
#include <QRectF>

#include <cstdint>
#include <functional>

namespace velanor::art {

// A fixed, repeatable "random" number in [0, 1) for a grid cell, so that the
// mosaics look hand-laid yet every render is identical.
qreal cell_noise(int column, int row, std::uint32_t salt = 0);

// Lays irregular four-sided tiles over area, cell_size across, and hands
// each tile with its column and row to lay_tile.
void lay_mosaic(const QRectF& area, qreal cell_size, qreal jitter,
                const std::function<void(const QPolygonF& tile, int column, int row)>& lay_tile);

} // namespace velanor::art
