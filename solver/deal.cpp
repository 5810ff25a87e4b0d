/*
 * Deals a numbered game by running the game's own new-game procedure against a window and a
 * settings store that do nothing, then returns the tables it leaves. The two classes ignore what
 * they are told and answer queries with fixed values, so nothing is shown or saved through them.
 */
#include "solver/deal.h"

#include "engine/game.h"

#include <string>

namespace velanor::solver {

namespace {

// A window that shows nothing and a store that holds nothing: dealing needs
// neither, but the game procedures are written against both.
class no_window : public toolkit {
public:
    void show_score(std::string_view) override { }
    void set_undo_visible(bool) override { }
    bool timer_enabled(timer_id) const override { return false; }
    void set_timer_enabled(timer_id, bool) override { }
    int timer_interval(timer_id) const override { return 0; }
    void set_timer_interval(timer_id, int) override { }
    bool message_box(std::string_view, std::string_view, message_buttons) override { return true; }
    void show_error_window(std::string_view) override { }
    bool main_window_enabled() const override { return true; }
    void set_main_window_enabled(bool) override { }
    int window_width_twips() const override { return 800 * 15; }
    int twips_per_pixel_x() const override { return 15; }
    void show_win_dialog() override { }
};

class no_store : public settings_store {
public:
    std::string get_setting(std::string_view, std::string_view fallback) const override
    {
        // The caller's default comes back for every key, so no saved setting can alter the deal
        // through this store.
        return std::string(fallback);
    }
    void save_setting(std::string_view, std::string_view) override { }
};

} // namespace

game_tables dealt_tables(std::int32_t deal)
{
    // Declared before the game, both outlive it: locals are destroyed in reverse order.
    no_window window;
    no_store store;
    game g(window, store);
    g.new_game(deal);
    return g.tables;
}

} // namespace velanor::solver
