#include "assets/spin_frames.h"

#include "assets/card_art.h"
#include "assets/card_blank.h"
#include "assets/card_face.h"
#include "assets/ornamental_spade.h"
#include "assets/rank_index.h"

#include <cmath>
#include <numbers>

namespace velanor::art {

namespace {

constexpr int edge_on_frame = 4;
constexpr int resting_frame = spin_frame_count - 1;

// The spade turns a quarter circle in the first four steps and the second
// quarter in the last five; the width is what a projection of that turn shows.
qreal spin_angle(int frame)
{
    const qreal quarter = std::numbers::pi / 2.0;
    if (frame <= edge_on_frame)
        return quarter * frame / edge_on_frame;
    return quarter + quarter * (frame - edge_on_frame) / (resting_frame - edge_on_frame);
}

} // namespace

qreal spin_width_factor(int frame)
{
    if (frame == edge_on_frame)
        return 0.0; // exactly, so that rounding cannot leave a sliver of spade
    return std::abs(std::cos(spin_angle(frame)));
}

void paint_spin_frame(QPainter& painter, int frame)
{
    // At rest the frame must match the face exactly, so it is the face.
    if (frame == resting_frame) {
        paint_face(painter, spades, 0);
        return;
    }
    paint_blank_card(painter);
    paint_ornamental_spade(painter, spin_width_factor(frame));
    paint_corner_indices(painter, spades, 0);
}

} // namespace velanor::art
