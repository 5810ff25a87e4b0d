#include "assets/pip_layout.h"

#include "assets/design_space.h"

#include <stdexcept>

namespace velanor::art {

namespace {

// Three columns and rows measured from the card's middle; the outer rows
// leave room for the corner indices.
constexpr qreal left = 22.5;
constexpr qreal middle = 35.5;
constexpr qreal right = 48.5;
constexpr qreal top = 19.0;
constexpr qreal bottom = 77.0;
constexpr qreal centre = 48.0;

constexpr qreal between(qreal a, qreal b, qreal t)
{
    return a + (b - a) * t;
}

// Rows of the four-row layouts of the 9 and the 10.
constexpr qreal upper_quarter = between(top, bottom, 1.0 / 3.0);
constexpr qreal lower_quarter = between(top, bottom, 2.0 / 3.0);

std::vector<QPointF> pip_centres(int rank)
{
    const qreal raised = between(top, centre, 0.5); // the extra pip of the 7 and 8
    const qreal lowered = between(centre, bottom, 0.5);
    const qreal tenth_upper = between(top, upper_quarter, 0.5);
    const qreal tenth_lower = between(lower_quarter, bottom, 0.5);

    // Every layout starts from the four corners, then the side pips, then the middle ones.
    const QPointF top_left{left, top}, top_right{right, top}, bottom_left{left, bottom},
        bottom_right{right, bottom};
    const QPointF centre_left{left, centre}, centre_right{right, centre};
    const QPointF upper_left{left, upper_quarter}, upper_right{right, upper_quarter};
    const QPointF lower_left{left, lower_quarter}, lower_right{right, lower_quarter};

    switch (rank + 1) {
    case 2: return {{middle, top}, {middle, bottom}};
    case 3: return {{middle, top}, {middle, centre}, {middle, bottom}};
    case 4: return {top_left, top_right, bottom_left, bottom_right};
    case 5: return {top_left, top_right, bottom_left, bottom_right, {middle, centre}};
    case 6: return {top_left, top_right, bottom_left, bottom_right, centre_left, centre_right};
    case 7:
        return {top_left, top_right, bottom_left, bottom_right, centre_left, centre_right, {middle, raised}};
    case 8:
        return {top_left,    top_right,    bottom_left,      bottom_right,
                centre_left, centre_right, {middle, raised}, {middle, lowered}};
    case 9:
        return {top_left,    top_right,  bottom_left, bottom_right,    upper_left,
                upper_right, lower_left, lower_right, {middle, centre}};
    case 10:
        return {top_left,    top_right,  bottom_left, bottom_right,          upper_left,
                upper_right, lower_left, lower_right, {middle, tenth_upper}, {middle, tenth_lower}};
    default: throw std::out_of_range("pip_spots: rank without a pip layout");
    }
}

} // namespace

std::vector<pip_spot> pip_spots(int rank)
{
    std::vector<pip_spot> spots;
    for (const QPointF& c : pip_centres(rank))
        spots.push_back({c, c.y() > card_centre.y()});
    return spots;
}

} // namespace velanor::art
