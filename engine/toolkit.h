#pragma once
// What the game procedures need of the window toolkit. The Qt front end
// implements it on the real windows; the engine tests use a recording fake.

#include "display/column_fan.h"

#include <cstdint>
#include <string_view>

namespace velanor {

// The main window's three timers.
enum class timer_id { spin = 1, reveal = 2, flight = 3 };

// Their intervals in milliseconds. Timer1 starts at half a second, then
// waits a second between chances to spin and shows a frame every 30 ms.
inline constexpr int spin_first_wait_ms = 500;
inline constexpr int spin_wait_ms = 1000;
inline constexpr int spin_frame_ms = 30;
inline constexpr int reveal_ms = 1500;
inline constexpr int flight_step_ms = 30;

enum class message_buttons { ok, ok_cancel };

class toolkit {
public:
    virtual ~toolkit() = default;

    // The score label LblScore.
    virtual void show_score(std::string_view text) = 0;
    // The menu command Undo (mnuUndo).
    virtual void set_undo_visible(bool visible) = 0;
    // The menu command Redo, shown while an undone move can be made again.
    virtual void set_redo_visible(bool) { }

    virtual bool timer_enabled(timer_id timer) const = 0;
    virtual void set_timer_enabled(timer_id timer, bool enabled) = 0;
    virtual int timer_interval(timer_id timer) const = 0;
    virtual void set_timer_interval(timer_id timer, int milliseconds) = 0;

    // A modal message box with no icon; true when OK was pressed.
    virtual bool message_box(std::string_view text, std::string_view title, message_buttons buttons) = 0;
    // Shows the error window modally with this message; returns once it is closed.
    // Its "Resume Next" button sets the game's resume_requested.
    virtual void show_error_window(std::string_view message) = 0;

    // The main window: enabled flag, outer width and the screen's twips per pixel.
    virtual bool main_window_enabled() const = 0;
    virtual void set_main_window_enabled(bool enabled) = 0;
    virtual int window_width_twips() const = 0;
    virtual int twips_per_pixel_x() const = 0;
    // The bottom of the table's area in pixels (the top of the score line):
    // no column runs past it.
    virtual float table_area_bottom() const { return no_table_bottom; }

    // Shows the win dialog without waiting for it.
    virtual void show_win_dialog() = 0;

    // The number New Game deals: the one drawn, unless the window prefers another.
    virtual std::int32_t deal_to_play(std::int32_t drawn) { return drawn; }
    // The tables changed: a move, an undo, a new deal or a restart.
    virtual void table_changed() { }
};

} // namespace velanor
