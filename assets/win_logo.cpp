#include "assets/win_logo.h"

#include "assets/card_art.h"
#include "assets/card_blank.h"
#include "assets/card_face.h"
#include "assets/design_space.h"

namespace velanor::art {

namespace {

constexpr int king = 12;
constexpr int ace = 0;
constexpr qreal card_scale = 1.8; // a card about 128 x 173
// The cards turn about a point below them, as a hand of cards is fanned.
const QPointF fan_pivot{128.0, 266.0};
constexpr qreal pivot_below_card = 22.0; // design units between card foot and pivot

void paint_fanned_card(QPainter& painter, int suit, int rank, qreal angle)
{
    painter.save();
    painter.translate(fan_pivot);
    painter.rotate(angle);
    painter.scale(card_scale, card_scale);
    painter.translate(-card_design_size.width() / 2.0, -card_design_size.height() - pivot_below_card);

    // A soft offset shadow lifts the cards off whatever the dialog shows.
    painter.save();
    painter.translate(1.2, 1.6);
    painter.fillPath(card_outline(), QColor(0, 0, 0, 60));
    painter.restore();

    paint_face(painter, suit, rank);
    painter.restore();
}

} // namespace

void paint_win_logo(QPainter& painter)
{
    paint_fanned_card(painter, hearts, king, -13.0);
    paint_fanned_card(painter, spades, ace, 13.0);
}

} // namespace velanor::art
