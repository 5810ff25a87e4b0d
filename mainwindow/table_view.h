#pragma once
// The green table: paints the sprite model, outlines first, then the
// sprites from the backmost to the frontmost.

#include "assets/picture_cache.h"
#include "display/sprite_model.h"
#include "mainwindow/drag_controller.h"
#include "mainwindow/table_damage.h"

#include <QColor>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>

namespace velanor {

// The palette with the same colours whether its window is active or not:
// Qt repaints a whole window on activation when they differ, and the table
// looks the same either way.
QPalette alike_when_inactive(QPalette palette);

class table_view : public QWidget {
    Q_OBJECT
public:
    table_view(const sprite_model& sprites, QWidget* parent);

    void set_table_color(QColor color);

    // Repaints what changed in the sprite model since the last refresh, and
    // nothing at all when nothing did. Called after every event and tick
    // that may have changed the table.
    void refresh();
    // Repaints the whole table: a new size, a new colour.
    void repaint_all();

    // While the window's edge is being dragged, the pictures last drawn crisp
    // are scaled to the new card size; once the size has settled for a moment
    // they are rendered anew at that size, side by side. So a drag of the
    // edge renders no artwork at all, and a single resize is crisp a moment
    // after its first frame. The moment counts from the last scaled frame
    // and is shorter than a frame: a drag sends a new size every frame.
    static constexpr int settle_delay_ms = 12;
    void note_resize();
    bool resizing() const { return resizing_; }
    art::picture_cache& pictures() { return pictures_; }
    // Starts rendering the pictures the table shows now on a helper thread,
    // so that they are ready when the window is first painted.
    void render_ahead();

    // The sprite rectangle in widget pixels.
    static QRectF sprite_rect(const sprite& s);

    // Which sprites travel with a dragged one (it and the cards lying on it).
    using run_finder = std::function<int(int dragged, std::array<int, 23>& run)>;
    void set_run_finder(run_finder finder) { find_run_ = std::move(finder); }
    const drag_controller& drag() const { return drag_; }

signals:
    void sprite_clicked(int sprite);
    void sprite_double_clicked(int sprite);
    // The drop point lies x, y pixels inside the target sprite.
    void sprite_dropped(int target, int dragged, float x, float y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // The table shows neither focus nor activation: gaining or losing
    // either repaints nothing.
    void focusInEvent(QFocusEvent*) override {}
    void focusOutEvent(QFocusEvent*) override {}

private:
    void paint_outlines(QPainter& painter, const QRegion& region);
    void paint_sprites(QPainter& painter, const QRegion& region);
    void paint_sprite(QPainter& painter, const sprite& s, const QRectF& place);
    QSize crisp_picture_size(const sprite& s, const QRect& place) const;
    std::size_t wanted_pictures(const QRegion& region, std::array<art::picture_cache::request, sprite_slots>& wanted) const;
    void prepare_pictures(const QRegion& region);
    void paint_drag_ghost(QPainter& painter);
    void start_drag(QPointF at);
    // The ghost's rectangle now, and a repaint of where it was and where it is.
    QRect ghost_pixels() const;
    void move_ghost();

    const sprite_model& sprites_;
    art::picture_cache pictures_;
    drag_controller drag_;
    run_finder find_run_;
    std::array<int, 23> ghost_{};
    int ghost_count_ = 0;
    QRect ghost_area_; // where the ghost was last asked to be painted
    table_damage damage_;
    QTimer settle_timer_;
    bool resizing_ = false;
    bool scaled_frame_ = false; // the frame being painted scales the last crisp pictures
    QSize crisp_size_; // the scaled cards' size when last drawn crisp
};

} // namespace velanor
