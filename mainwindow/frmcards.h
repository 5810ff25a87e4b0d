#pragma once
// The main window: the card table, the score line, the menus and the three
// timers. It is also the toolkit layer through which the game procedures
// reach the windows.

#include "dialogs/main_window_link.h"
#include "engine/game.h"
#include "engine/toolkit.h"
#include "mainwindow/table_pause.h"
#include "table_events/keyboard_play.h"
#include "mainwindow/score_line.h"
#include "table_events/table_events.h"
#include "mainwindow/window_fit.h"

#include <QMainWindow>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>

class QAction;
class QIcon;
class QLabel;

namespace velanor {

class auto_finish;
class moves_and_time;
class frmError;
class help_viewer;
class solver_panel;
class table_view;

class frmcards final : public QMainWindow, public toolkit, public main_window_link {
    Q_OBJECT
public:
    explicit frmcards(settings_store& store);
    ~frmcards() override;

    game& current_game() override { return game_; }
    table_view& table() { return *view_; }
    keyboard_play& keyboard() { return keyboard_; }
    // Made when first needed: building a dialog costs the start-up time of
    // a few frames, and most games never fail.
    frmError& error_window();
    help_viewer* help() const { return help_.get(); }

    // The toolkit layer.
    void show_score(std::string_view text) override;
    void set_undo_visible(bool visible) override;
    void set_redo_visible(bool visible) override;
    bool timer_enabled(timer_id timer) const override;
    void set_timer_enabled(timer_id timer, bool enabled) override;
    int timer_interval(timer_id timer) const override;
    void set_timer_interval(timer_id timer, int milliseconds) override;
    bool message_box(std::string_view text, std::string_view title, message_buttons buttons) override;
    void show_error_window(std::string_view message) override;
    bool main_window_enabled() const override;
    void set_main_window_enabled(bool enabled) override;
    int window_width_twips() const override;
    int twips_per_pixel_x() const override;
    float table_area_bottom() const override;
    void show_win_dialog() override;
    std::int32_t deal_to_play(std::int32_t drawn) override;
    void table_changed() override;

    // What the dialogs need of the main window.
    QWidget* main_widget() override { return this; }
    void set_main_enabled(bool enabled) override { set_main_window_enabled(enabled); }
    void show_main_in_front() override;
    void apply_back_color(std::int32_t color) override;
    void apply_text_color(std::int32_t color) override;
    void refresh_table() override;

    // The controls, by the names the game gives them.
    score_label* LblScoreText;
    score_label* LblScore;
    score_label* LblScoreMax;
    QAction* mnuNew;
    QAction* mnuRestart;
    QAction* mnuScore;
    QAction* mnuExit;
    QAction* mnuUndo;
    QAction* mnuRedo;
    QAction* mnuSetings;
    QAction* mnuFullScreen;
    QAction* mnuAbout;
    QAction* mnuAboutBox;
    QAction* mnuSelectDeal;
    QAction* mnuHint;
    QAction* mnuWinnable;
    QAction* mnuUndoWinnable;
    QAction* mnuFinish;
    QAction* mnuMovesTime;
    solver_panel& solver() { return *solver_; }
    std::array<QTimer, 3> timers; // Timer1, Timer2, Timer3

    // The menu commands.
    void new_game_command();
    void restart_command();
    void best_score_command();
    void exit_command();
    void undo_command();
    void redo_command();
    void full_screen_command();
    void about_command();
    void settings_command();
    void help_command();
    // Where the Help command looks for the help file: by default beside the
    // program and in its data folder. Tests choose their own folders.
    void set_help_folders(const QStringList& folders);
    void select_deal_command();
    void hint_command();
    void undo_to_winnable_command();
    void send_up_command(int pile);
    auto_finish& finisher() { return *finish_; }
    moves_and_time& moves() { return *moves_; }
    QString win_summary() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override; // minimised: the game's clock pauses

private:
    void build_score_line();
    void build_menus();
    void build_timers();
    void connect_table();
    void connect_menus();
    void table_touched();
    // Keyboard play on the table; false for a key it does not take.
    bool play_key(const QKeyEvent& event);
    void after_keyboard_command(const keyboard_play::outcome& said, int focus_before);
    void show_held_cards();
    void flight_tick();
    void timer_tick(timer_id id, std::function<void()> tick);
    // Runs a window event handler: a failure is reported under its name, and
    // what the handler changed on the table is repainted.
    template <typename Body>
    void handle(std::string_view name, Body&& body);
    void load(const QIcon& icon);
    void place_score_line();
    // Plays what the player did on the table, then draws it again.
    template <typename Play>
    void touch_table(Play&& play);
    int score_line_top() const;
    void stay_until_no_window_is_left();
    QTimer& timer(timer_id id) { return timers[static_cast<std::size_t>(id) - 1]; }
    const QTimer& timer(timer_id id) const { return timers[static_cast<std::size_t>(id) - 1]; }

    settings_store& store_;
    game game_;
    table_events events_{game_};
    keyboard_play keyboard_{game_, events_};
    std::string last_message_; // the last message box's text, for the screen reader
    table_view* view_;
    std::unique_ptr<help_viewer> help_;
    std::unique_ptr<frmError> error_window_;
    first_window_fit first_fit_;
    // While the window is being built, and while a handler runs, the scores
    // shown follow one another unseen (a new deal shows eleven): the score
    // line is laid out once, when the outermost of them is done. A score
    // shown outside them is laid out at once.
    class score_batch {
    public:
        explicit score_batch(frmcards& window) : window_(window) { ++window_.score_batches_; }
        ~score_batch();
        score_batch(const score_batch&) = delete;
        score_batch& operator=(const score_batch&) = delete;

    private:
        frmcards& window_;
    };
    int score_batches_ = 0;
    bool score_line_stale_ = false;
    bool closing_ = false;
    table_pause pause_;                    // before the solver panel, which holds its timers' ticks by it
    std::unique_ptr<solver_panel> solver_; // after the game: it reads the game's tables
    std::unique_ptr<auto_finish> finish_;
    std::unique_ptr<moves_and_time> moves_;
};

} // namespace velanor
