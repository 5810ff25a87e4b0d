#pragma once
// Lifted cards are drawn above the whole window, menu bar included, so that
// a card carried to the top edge is never cut off under the menus. The
// overlay is a see-through widget exactly as large as the cards and their
// shadow: moving it with them repaints just the rectangle they left and the
// one they reach, and at rest it is hidden and costs nothing.

#include "mainwindow/soft_shadow.h"

#include <QWidget>

#include <array>
#include <functional>
#include <span>

namespace velanor {

class lift_overlay : public QWidget {
    Q_OBJECT
public:
    // Draws one card in a rectangle of the painter's coordinates.
    using card_painter = std::function<void(QPainter&, int sprite, const QRectF& place)>;

    lift_overlay(QWidget* window, card_painter paint_card);

    // Shows the sprites at their rectangles in `table` coordinates, with a
    // shadow of strength 0..1 under them; no sprites hides the overlay.
    void show_cards(const QWidget& table, std::span<const QRectF> rects, std::span<const int> sprites,
                    qreal shadow);

    // Draws sprites lifted, the shadow of their block first. Shared with
    // anything else that shows cards picked up, drawing into its own painter.
    static void paint_lifted(QPainter& painter, soft_shadow& shadow, const card_painter& paint_card,
                             std::span<const QRectF> rects, std::span<const int> sprites, qreal strength);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static constexpr int max_cards = 23;
    card_painter paint_card_;
    soft_shadow shadow_;
    std::array<QRectF, max_cards> rects_;
    std::array<int, max_cards> sprites_{};
    std::size_t count_ = 0;
    qreal strength_ = 0;
};

} // namespace velanor
