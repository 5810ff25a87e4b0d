#pragma once

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QString>

namespace velanor::art {

// The face the ranks are cut from: DejaVu Sans Bold, condensed.
QFont rank_index_font();

// "A", "2" .. "10", "J", "Q", "K".
QString rank_label(int rank);

// The rank as an outline of DejaVu Sans Bold, scaled so that its capital
// height is one unit, its cap line at y = 0 and its middle at x = 0.
// Outlines rather than text keep the index identical at every size.
const QPainterPath& rank_glyph(int rank);

// Fits a glyph into a box: capital height cap_height, centred on centre_x,
// cap line at top, squeezed sideways if it is wider than max_width.
void paint_glyph(QPainter& painter, const QPainterPath& glyph, const QColor& colour, qreal centre_x,
                 qreal top, qreal cap_height, qreal max_width);

// The rank and a small pip top left, and the same turned round bottom right;
// the suit once more top right (and bottom left), where a fanned card shows it.
void paint_corner_indices(QPainter& painter, int suit, int rank);

} // namespace velanor::art
