#pragma once
// The green table: paints the sprite model, outlines first, then the
// sprites from the backmost to the frontmost.

#include "assets/picture_cache.h"
#include "display/sprite_model.h"
#include "mainwindow/drag_controller.h"
#include "mainwindow/keyboard_play.h"

#include <QColor>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>

namespace velanor {

class table_view : public QWidget {
    Q_OBJECT
public:
    table_view(const sprite_model& sprites, QWidget* parent);

    void set_table_color(QColor color);

    // While the window's edge is being dragged, the pictures last drawn crisp
    // are scaled to the new card size; once the size has settled for a moment
    // they are rendered anew at that size. So a drag of the edge renders no
    // artwork at all.
    void note_resize();
    bool resizing() const { return resizing_; }
    art::picture_cache& pictures() { return pictures_; }

    // The sprite rectangle in widget pixels.
    static QRectF sprite_rect(const sprite& s);

    // Which sprites travel with a dragged one (it and the cards lying on it).
    using run_finder = std::function<int(int dragged, std::array<int, 23>& run)>;
    void set_run_finder(run_finder finder) { find_run_ = std::move(finder); }
    const drag_controller& drag() const { return drag_; }

    // Keyboard play: its focus frame is drawn round the focused place while
    // the table has the keyboard, and the card it holds is drawn lifted.
    void set_keyboard(keyboard_play* keyboard) { keyboard_ = keyboard; }
    const keyboard_play* keyboard() const { return keyboard_; }
    // Moves the keyboard focus to a place, as the arrow keys would.
    void focus_place(int place);
    // The focus frame's rectangle for a place, in widget pixels.
    QRect focus_frame_rect(int place) const;
    // Repaints only what the focus frame covers at these places.
    void update_focus_frames(int old_place, int new_place);
    // How far a held card is lifted, in pixels.
    int lift() const;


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
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void paint_outlines(QPainter& painter);
    void paint_sprite(QPainter& painter, const sprite& s, const QRectF& place);
    void paint_drag_ghost(QPainter& painter);
    void paint_lifted(QPainter& painter);
    void paint_focus_frame(QPainter& painter);
    bool is_lifted(int sprite) const;
    void start_drag(QPointF at);

    const sprite_model& sprites_;
    art::picture_cache pictures_;
    drag_controller drag_;
    run_finder find_run_;
    std::array<int, 23> ghost_{};
    int ghost_count_ = 0;
    keyboard_play* keyboard_ = nullptr;
    std::array<int, 23> lifted_{};
    int lifted_count_ = 0;
    QTimer settle_timer_;
    bool resizing_ = false;
    QSize crisp_size_; // the scaled cards' size when last drawn crisp
};

} // namespace velanor
