/*
 * Draws a card face in layers: the blank card, then the middle, then the corner indices, since the
 * paper would cover anything drawn before it. The rank counts from 0 and picks the middle.
 */
#include "assets/card_face.h"

#include "assets/card_art.h"
#include "assets/card_blank.h"
#include "assets/court_figure.h"
#include "assets/design_space.h"
#include "assets/ornamental_spade.h"
#include "assets/pip_layout.h"
#include "assets/rank_index.h"
#include "assets/suit_pips.h"

namespace velanor::art {

namespace {

constexpr int ace = 0;
constexpr int jack = 10;
constexpr qreal ace_pip_height = 30.0;

void paint_ace_centre(QPainter& painter, int suit)
{
    if (suit == spades)
        paint_ornamental_spade(painter);
    else
        paint_pip(painter, suit, card_centre, ace_pip_height);
}

void paint_number_pips(QPainter& painter, int suit, int rank)
{
    for (const pip_spot& spot : pip_spots(rank))
        paint_pip(painter, suit, spot.centre, number_pip_height, spot.upside_down);
}

} // namespace

void paint_face(QPainter& painter, int suit, int rank)
{
    paint_blank_card(painter);
    // Ranks 1 to 9 fall through to the pips. Nothing is checked here; paint_picture has already
    // limited the index, so 51 arrives as suit 3, rank 12.
    if (rank == ace)
        paint_ace_centre(painter, suit);
    else if (rank >= jack)
        paint_court_card(painter, suit, rank);
    else
        paint_number_pips(painter, suit, rank);
    paint_corner_indices(painter, suit, rank);
}

} // namespace velanor::art
