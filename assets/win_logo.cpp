#include "assets/win_logo.h"

#include "assets/card_art.h"
#include "assets/card_blank.h"
#include "assets/card_face.h"
#include "assets/design_space.h"

namespace velanor::art {

namespace {

constexpr int king = 12;
constexpr int ace = 0;
constexpr qreal card_scale = 1.95;          // a card about 140 x 187
const QPointF fan_pivot{128.0, 236.0};      // where the two cards cross

void paint_fanned_card(QPainter& painter, int suit, int rank, qreal angle)
{
    painter.save();
    painter.translate(fan_pivot);
    painter.rotate(angle);
    painter.scale(card_scale, card_scale);
    painter.translate(-card_design_size.width() / 2.0, -card_design_size.height() + 8.0);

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
    paint_fanned_card(painter, hearts, king, -14.0);
    paint_fanned_card(painter, spades, ace, 12.0);
}

} // namespace velanor::art
