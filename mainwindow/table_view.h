#pragma once
// The green table: paints the sprite model, outlines first, then the
// sprites from the backmost to the frontmost.

#include "assets/picture_cache.h"
#include "display/sprite_model.h"

#include <QColor>
#include <QWidget>

namespace velanor {

class table_view : public QWidget {
    Q_OBJECT
public:
    table_view(const sprite_model& sprites, QWidget* parent);

    void set_table_color(QColor color);
    art::picture_cache& pictures() { return pictures_; }

    // The sprite rectangle in widget pixels.
    static QRectF sprite_rect(const sprite& s);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paint_outlines(QPainter& painter);
    void paint_sprite(QPainter& painter, const sprite& s);

    const sprite_model& sprites_;
    art::picture_cache pictures_;
};

} // namespace velanor
