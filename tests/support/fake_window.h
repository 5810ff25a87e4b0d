#pragma once
// A recording stand-in for the window toolkit, so that the game's rules run
// in tests without Qt, and a game dealt on it with an in-memory store.

#include "engine/game.h"
#include "support/memory_store.h"

#include <functional>
#include <string>
#include <vector>

namespace velanor::testing {

class fake_window : public toolkit {
public:
    struct timer {
        bool enabled = false;
        int interval = 0;
    };
    enum class error_choice { resume_next, close_box, close_game };

    std::string score_text;
    bool undo_visible = false;
    bool redo_visible = false;
    timer timers[4] = {{}, {true, 500}, {false, 1500}, {false, 30}};
    bool enabled = true;
    int width_twips = 800 * 15;
    float table_bottom = no_table_bottom; // the score line's top, when a test sets one
    int win_dialogs_shown = 0;

    std::vector<std::string> messages; // every message box text, in order
    bool message_answer = true;
    std::vector<std::string> errors; // every error window message, in order
    error_choice on_error = error_choice::close_box;
    game* owner = nullptr;            // receives "Resume Next"
    std::function<void()> close_game; // what "Close Game" does

    void show_score(std::string_view text) override { score_text = text; }
    void set_undo_visible(bool visible) override { undo_visible = visible; }
    void set_redo_visible(bool visible) override { redo_visible = visible; }
    bool timer_enabled(timer_id t) const override { return timers[static_cast<int>(t)].enabled; }
    void set_timer_enabled(timer_id t, bool on) override { timers[static_cast<int>(t)].enabled = on; }
    int timer_interval(timer_id t) const override { return timers[static_cast<int>(t)].interval; }
    void set_timer_interval(timer_id t, int ms) override { timers[static_cast<int>(t)].interval = ms; }
    bool message_box(std::string_view text, std::string_view, message_buttons) override
    {
        messages.emplace_back(text);
        return message_answer;
    }
    void show_error_window(std::string_view message) override
    {
        errors.emplace_back(message);
        if (on_error == error_choice::resume_next && owner)
            owner->resume_requested = true;
        if (on_error == error_choice::close_game && close_game)
            close_game();
    }
    bool main_window_enabled() const override { return enabled; }
    void set_main_window_enabled(bool on) override { enabled = on; }
    int window_width_twips() const override { return width_twips; }
    int twips_per_pixel_x() const override { return 15; }
    float table_area_bottom() const override { return table_bottom; }
    void show_win_dialog() override { ++win_dialogs_shown; }
};

// A game on a fake window and store, dealt from a fixed seed and laid out at
// scale 1 as the window's first resize would.
struct table_fixture {
    memory_store store;
    fake_window window;
    game g{window, store};

    explicit table_fixture(unsigned seed = 1)
    {
        window.owner = &g;
        g.random.fix_seed(seed);
        g.scale_x = 1;
        g.scale_y = 1;
        g.new_game();
        g.stretch_cards();
    }
};

} // namespace velanor::testing
