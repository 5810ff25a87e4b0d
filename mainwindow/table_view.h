#pragma once
// The green table: paints the sprite model, outlines first, then the
// sprites from the backmost to the frontmost. Cards in motion are drawn
// where their motion has them: a flying card glides between the places its
// flight's ticks give it, and dragged cards are lifted above the window.

#include "assets/picture_cache.h"
#include "display/sprite_model.h"
#include "table_events/card_lift.h"
#include "table_events/drag_controller.h"
#include "table_events/flight_glides.h"
#include "table_events/keyboard_play.h"
#include "mainwindow/motion_clock.h"
#include "mainwindow/table_damage.h"

#include <QColor>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <string_view>

namespace velanor {

// The palette with the same colours whether its window is active or not:
// Qt repaints a whole window on activation when they differ, and the table
// looks the same either way.
QPalette alike_when_inactive(QPalette palette);

class lift_overlay;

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
    // edge renders no artwork at all, and a small resize is crisp a moment
    // after its first frame. The moment counts from the last scaled frame
    // and is shorter than a frame: a drag sends a new size every frame.
    static constexpr int settle_delay_ms = 12;
    // A jump in width or height by a fifth or more at once is no drag of the
    // edge but a maximize, a restore or a tiling key: it is drawn crisp at
    // once, with no scaled frame before it.
    static constexpr int jump_fraction = 5;
    void note_resize(QSize from, QSize to);
    bool resizing() const { return resizing_; }
    QTimer& settle_timer() { return settle_timer_; } // for tests: its tick ends a resize
    art::picture_cache& pictures() { return pictures_; }
    // Starts rendering the pictures the table shows now on a helper thread,
    // so that they are ready when the window is first painted.
    void render_ahead();

    // The Hint's marks: the card to move and the place it goes (empty for none).
    void show_hint(QRectF card, QRectF place);
    void clear_hint();
    bool hint_shown() const { return !hint_card_.isEmpty(); }
    QRectF hint_card() const { return hint_card_; }
    // Sky blue in a dark rim: apart from the keyboard's yellow frame, seen on any table colour.
    static constexpr QRgb hint_color = 0xff38c8ff;

    // The sprite rectangle in widget pixels.
    static QRectF sprite_rect(const sprite& s);
    // Draws a sprite's picture into a rectangle of the painter's coordinates.
    void paint_sprite(QPainter& painter, const sprite& s, const QRectF& place);

    // What a drag of a sprite lifts with it, and what its pile shows meanwhile.
    using lift_finder = std::function<lifted_cards(int dragged)>;
    void set_lift_finder(lift_finder finder) { find_lift_ = std::move(finder); }
    // Whether the player wants cards to move, read when cards are let go.
    void set_animation_wanted(std::function<bool()> wanted) { animation_wanted_ = std::move(wanted); }
    // Runs each of the table's event handlers and timers, so that what one
    // raises is reported under its name rather than passed into Qt.
    using handler_guard = std::function<void(std::string_view name, const std::function<void()>& body)>;
    void set_handler_guard(handler_guard guard) { guard_ = std::move(guard); }
    const drag_controller& drag() const { return drag_; }
    // While cards are dragged, the place that would take them is marked:
    // the finder gives its rectangle for a drop over `target`, x pixels into
    // it, or an empty one.
    using drop_finder = std::function<QRectF(int target, int dragged, float x)>;
    void set_drop_finder(drop_finder finder) { find_drop_ = std::move(finder); }
    QRectF drop_place() const { return drop_place_; }
    // How long the cards hover over a place before it is marked.
    static constexpr int drop_dwell_ms = 150;
    void set_drop_dwell_ms(int ms) { drop_dwell_.setInterval(ms); }
    // A light green apart from the hint's sky blue and the focus's yellow.
    static constexpr QRgb drop_color = 0xff9cf27a;
    // How many cards are left to turn in the tablet, drawn on its corner.
    void set_tablet_count(std::function<int()> count) { tablet_count_ = std::move(count); }
    const card_lift& lift() const { return lift_; }

    // Cards picked up without the mouse: shows `sprite`, with the cards lying
    // on it, lifted with its top-left corner at `top_left`; called again, it
    // carries them there. put_down() lets them settle wherever the game has
    // them then, as a mouse drag's cards do once let go.
    void show_lifted(int sprite, QPointF top_left);
    void put_down();

    // Keyboard play: its focus frame is drawn round the focused place while
    // the table has the keyboard and the keyboard is in use: cards taken in
    // hand with the mouse hide it, the next key shows it again. The card it holds is
    // shown with show_lifted.
    void set_keyboard(keyboard_play* keyboard) { keyboard_ = keyboard; }
    const keyboard_play* keyboard() const { return keyboard_; }
    // Moves the keyboard focus to a place, as the arrow keys would.
    void focus_place(int place);
    // The focus frame's rectangle round a place, in widget pixels.
    QRect focus_frame_rect(int place) const;
    // Repaints only what the focus frame covers at these places.
    void update_focus_frames(int old_place, int new_place);
    bool focus_frame_shown() const { return !shown_focus_frame().isEmpty(); }

    // A flight tick has moved `sprite` from `before`, with `steps` steps to
    // go before the tick: it is drawn gliding on from where it is drawn now.
    void glide_flight_tick(int sprite, glide_point before, int steps, int tick_ms);
    // Where a sprite is drawn now.
    QRectF drawn_rect(int index) const;
    // True while something moves, and the frames run.
    bool in_motion() const { return frame_timer_.isActive(); }
    // For tests: the clock motion is timed by, set at rest, and the timer whose
    // tick draws the next frame.
    void set_motion_clock(motion_clock clock) { clock_ = std::move(clock); }
    QTimer& frame_timer() { return frame_timer_; }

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
    void keyPressEvent(QKeyEvent* event) override;
    // The table shows no activation, and focus only by the keyboard's frame:
    // gaining or losing it repaints that frame alone.
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void paint_outlines(QPainter& painter, const QRegion& region);
    void paint_sprites(QPainter& painter, const QRegion& region);
    void paint_left_behind(QPainter& painter);
    void paint_focus_frame(QPainter& painter);
    void use_keyboard(bool in_use);
    // The focus frame as it is to be drawn now, an empty rectangle for none.
    QRect shown_focus_frame() const;
    QSize crisp_picture_size(const sprite& s, const QRect& place) const;
    std::size_t wanted_pictures(const QRegion& region,
                                std::array<art::picture_cache::request, sprite_slots>& wanted) const;
    void prepare_pictures(const QRegion& region);
    void paint_hint(QPainter& painter);
    void paint_drop_place(QPainter& painter);
    void mark_drop_place(QRectF place);
    void aim_at(QRectF place);
    QRect drop_mark_area(const QRectF& place) const;
    void update_hint_area();
    void start_drag(QPointF at);
    void lift_cards(int dragged);
    void carry_lift_to(QPointF top_left);
    void let_go(float now);
    void cancel_drag();
    void end_lift_now();

    float now_ms();
    void run_frames();
    void next_frame();
    bool next_flight_frame(float now);
    bool next_lift_frame(float now);
    void show_lift();
    void damage(const QRectF& area);
    void damage_lift(const card_lift& lift);
    static QRectF rect_at(const sprite& s, glide_point at);

    const sprite_model& sprites_;
    art::picture_cache pictures_;
    drag_controller drag_;
    lift_finder find_lift_;
    std::function<bool()> animation_wanted_;
    handler_guard guard_;
    void guarded(std::string_view name, const std::function<void()>& body);
    card_lift lift_;
    flight_glides flights_;
    lift_overlay* overlay_ = nullptr;
    keyboard_play* keyboard_ = nullptr;
    motion_clock clock_ = steady_clock_us;
    std::int64_t motion_start_us_ = 0;
    QTimer frame_timer_;
    table_damage damage_;
    QRect focus_frame_shown_;     // where the focus frame was last asked to be painted
    bool keyboard_in_use_ = true; // the table takes the keyboard at start
    QTimer settle_timer_;
    bool resizing_ = false;
    bool scaled_frame_ = false; // the frame being painted scales the last crisp pictures
    QSize crisp_size_;          // the scaled cards' size when last drawn crisp
    QRectF hint_card_;
    QRectF hint_place_;
    std::function<int()> tablet_count_;
    drop_finder find_drop_;
    QRectF drop_place_;
    QRectF aimed_place_; // marked once the dwell is over
    QTimer drop_dwell_;
    int tablet_count_shown_ = -1;
};

} // namespace velanor
