/*
 * Covers an area with slightly crooked tiles that come out the same on every run. lay_mosaic()
 * walks the grid row by row, grid_point() shifts each corner by an amount from cell_noise(), and
 * the caller's function receives the finished tile.
 */
#include "assets/mosaic.h"

#include <cmath>

namespace velanor::art {

qreal cell_noise(int column, int row, std::uint32_t salt)
{
    // A small integer hash; std::rand would differ between runs and libraries.
    std::uint32_t h = static_cast<std::uint32_t>(column) * 0x8da6b343u ^
        static_cast<std::uint32_t>(row) * 0xd8163841u ^ salt * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // Keeps 24 bits and divides by 2 to the 24th, so the largest result, 16777215 / 16777216,
    // stays below 1.
    return static_cast<qreal>(h & 0xffffffu) / static_cast<qreal>(0x1000000u);
}

namespace {

// Depends only on the grid position, so neighbouring tiles get identical shared corners and leave
// no gaps. A corner moves by at most half of jitter * cell each way.
QPointF grid_point(const QRectF& area, qreal cell, qreal jitter, int column, int row)
{
    const qreal dx = (cell_noise(column, row, 1) - 0.5) * jitter * cell;
    const qreal dy = (cell_noise(column, row, 2) - 0.5) * jitter * cell;
    return {area.left() + column * cell + dx, area.top() + row * cell + dy};
}

} // namespace

void lay_mosaic(const QRectF& area, qreal cell_size, qreal jitter,
                const std::function<void(const QPolygonF& tile, int column, int row)>& lay_tile)
{
    // One extra ring of tiles round the edge, so the clip never shows a gap.
    const int columns = static_cast<int>(std::ceil(area.width() / cell_size)) + 1;
    // A height of 10 with cells of 4 gives 3 + 1 = 4, so rows run from -1 to 3.
    const int rows = static_cast<int>(std::ceil(area.height() / cell_size)) + 1;
    for (int row = -1; row < rows; ++row) {
        for (int column = -1; column < columns; ++column) {
            const QPolygonF tile{grid_point(area, cell_size, jitter, column, row),
                                 grid_point(area, cell_size, jitter, column + 1, row),
                                 grid_point(area, cell_size, jitter, column + 1, row + 1),
                                 grid_point(area, cell_size, jitter, column, row + 1)};
            lay_tile(tile, column, row);
        }
    }
}

} // namespace velanor::art
