#pragma once
// What the solver adds to the main window: the deal's number and the
// solver's answer at the right end of the score line, the Hint, and the
// winnable numbers that New Game deals when the player asks for them.
//
// The solver works on a copy of the position on a thread of its own; it is
// given the new position after every move, undo, deal and restart, and its
// answers come back to the window's thread as queued calls, the stale ones
// dropped. The game's tables and sprites are never touched from there.

#include "engine/game.h"
#include "solver/background.h"
#include "solver/deal_finder.h"

#include <QObject>
#include <QRectF>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class QAction;
class QLabel;
class QWidget;

namespace velanor {

class table_pause;
class table_view;

class solver_panel : public QObject {
    Q_OBJECT
public:
    // Its timers wait while `pause` says a modal box waits inside a procedure.
    solver_panel(game& g, table_view& view, settings_store& store, table_pause& pause);
    ~solver_panel() override;

    QLabel* LblDeal;
    QLabel* LblUnchecked; // "Not yet checked": a drawn number dealt while no winnable one was ready
    QLabel* LblSolver;
    QLabel* LblMoves; // the moves and the time, left of the deal's number
    void show_moves(const QString& text);

    // The labels' row: in the score line's font, at its top and height,
    // ending a word's gap before the table's right edge; score_end is the
    // score line's last label.
    void place(const QLabel& score_end, int table_width);
    void set_colors(const QPalette& palette);

    // The game's tables changed: forget the answer, ask anew once the event is done.
    void table_changed();
    // The number New Game deals: one chosen with Select Deal, or a known
    // winnable one when the player wants only those, or the one drawn.
    std::int32_t deal_to_play(std::int32_t drawn);
    void choose_next_deal(std::int32_t deal) { chosen_deal_ = deal; }
    // The search for winnable numbers; tests give it their own judge.
    solver::deal_finder& deal_finder() { return *finder_; }
    void use_deal_finder(std::unique_ptr<solver::deal_finder> finder);

    // The status at the score line's right end: the solver's answer, the
    // Hint in words, why no win is left, the summary of a win. Every text
    // shown there goes through here.
    void show_status(const QString& text);
    QString status() const;

    // The Hint: the move in words on the status, the card to move and the
    // place it goes marked for a moment. Asked before the solver has
    // answered, the status says "Thinking…" and the Hint follows the answer.
    // A move from the winning line where there is one; where none was found
    // yet, the most promising move, marked as not proven to win; where no
    // win is left, says so.
    void show_hint();
    bool hint_waiting() const { return hint_wanted_; }
    void set_winnable_only(bool on);
    // For tests: the timer that ends the hint, and the winnable numbers found ahead.
    QTimer& hint_timer() { return hint_timer_; }
    std::size_t winnable_numbers_ready() const { return finder_->ready(); }
    // For tests, before the first search: the searches from now on are
    // bounded by `budget` instead of the game's own.
    void set_budget(const solver::search_budget& budget);

    // The searches for the answer and for winnable numbers stop after the
    // same count of positions, so that a position gets the same answer on
    // every machine: about a second of a slow machine's thread, taken as a
    // quarter of one here (2.5 to 4.3 million positions a second on the
    // deals that spend their whole budget, as busy as the machine is). A
    // machine too slow for that gives up after 5 s, undecided.
    static constexpr solver::search_budget answer_budget{1'000'000, 5000};
    static constexpr solver::search_budget deal_search_budget = answer_budget;
    // The answer for the table as it stands, undecided while none is in.
    solver::verdict verdict_now() const;
    // Undo to Last Winnable Position: takes moves back with undo_one, one
    // at a time as the answers come, until the solver proves the position
    // on the table winnable, or the deal's start is reached.
    void undo_to_winnable(std::function<void()> undo_one);
    bool undoing_to_winnable() const { return rewinding_; }
    // The command is enabled only while it has something to do.
    void set_rewind_command(QAction* command);
    // What the status says once the game is won.
    void set_win_summary(std::function<QString()> summary) { win_summary_ = std::move(summary); }

    // The first search's budget from the next position on; tests make it short.
    void set_search_budget(solver::search_budget budget) { budget_ = budget; }
    int longer_searches_made() const { return search_round_; }
    // A position left undecided is searched again, each time with twice the
    // budget, this many times more.
    static constexpr int longer_searches = 3;
    static constexpr int hint_shown_ms = 1500;
    static constexpr std::size_t table_positions = 1'500'000; // 16 MiB a search
    static constexpr int first_frame_wait_ms = 250;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void start_solvers(const solver::search_budget& answers, const solver::search_budget& deals);
    void ask_solver();
    void first_frame_out();
    void guarded_first_frame_out();
    void start_held_search();
    void take_answer(std::uint64_t ticket, const solver::answer& found);
    void search_longer();
    void show_answer();
    void give_hint();
    void mark_hint(solver::move m, bool proven);
    QString no_win_words() const;
    void rewind_step();
    void update_rewind_command();
    void show_deal_number();
    void show_unchecked();
    void replace(); // again, after a change of text
    QRectF source_rect(solver::move m) const;
    QRectF target_rect(solver::move m) const;

    game& g_;
    table_view& view_;
    const QLabel* score_end_ = nullptr; // the score line's label the row takes its font and place from
    settings_store& store_;
    table_pause& pause_;
    QTimer ask_soon_;
    QTimer hint_timer_;
    QTimer first_frame_late_;
    bool before_first_frame_ = true;
    bool search_held_ = false;
    // The table changed and the solver is not yet asked about it: its timer
    // is due, or its tick waits for a modal box to close.
    bool ask_pending_ = false; // the position asked_ waits for the first frame
    std::uint64_t ticket_ = 0;
    std::uint64_t answered_ = 0; // the ticket of the answer kept below
    solver::answer answer_;
    solver::position asked_;
    int search_round_ = 0; // how many times asked_ was searched again for longer
    solver::search_budget budget_ = answer_budget;
    bool hint_wanted_ = false; // Hint was asked before the answer came
    // What the solver has proven of the positions it was asked, by key: a
    // position seen again is answered at once.
    std::unordered_map<std::uint64_t, solver::verdict> proven_;
    bool rewinding_ = false;
    bool rewind_undoing_ = false; // the table changes by the rewind's own undo
    std::function<void()> undo_one_;
    QAction* rewind_command_ = nullptr;
    std::function<QString()> win_summary_;
    std::int32_t chosen_deal_ = 0;
    bool unchecked_ = false; // the deal on the table was drawn while no winnable number was ready
    // Last: their threads stop before anything they might call goes.
    std::unique_ptr<solver::deal_finder> finder_;
    std::unique_ptr<solver::background_solver> worker_;
};

} // namespace velanor
