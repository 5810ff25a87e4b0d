#pragma once
// What the dialogs need of the main window: the game it plays, its enabled
// flag, and the looks the settings dialog changes at once.

#include "engine/game.h"

#include <cstdint>

class QWidget;

namespace velanor {

class main_window_link {
public:
    virtual ~main_window_link() = default;

    virtual game& current_game() = 0;
    virtual QWidget* main_widget() = 0;
    // Enables (or disables) the main window; a disabled window stays visible and takes no input.
    virtual void set_main_enabled(bool enabled) = 0;
    // Shows the main window and brings it to the front.
    virtual void show_main_in_front() = 0;
    // The table's background (window and score labels) and the text colour
    // (score labels and the fifteen pile outlines), red + 256 green + 65536 blue.
    virtual void apply_back_color(std::int32_t color) = 0;
    virtual void apply_text_color(std::int32_t color) = 0;
    // Repaints the table after the sprite model changed.
    virtual void refresh_table() = 0;
};

} // namespace velanor
