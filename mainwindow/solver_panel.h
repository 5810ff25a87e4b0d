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
#include <memory>
#include <vector>

class QLabel;
class QWidget;

namespace velanor {

class table_view;

class solver_panel : public QObject {
    Q_OBJECT
public:
    solver_panel(game& g, table_view& view, settings_store& store);
    ~solver_panel() override;

    QLabel* LblDeal;
    QLabel* LblSolver;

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

    // Marks for a moment the card to move and where, from the winning line
    // (answered winnable); or tells there is no win from here, or that none
    // was found in time.
    solver::verdict show_hint();
    void set_winnable_only(bool on);
    // For tests: the timer that ends the hint, and the winnable numbers found ahead.
    QTimer& hint_timer() { return hint_timer_; }
    std::size_t winnable_numbers_ready() const { return finder_->numbers_ready(); }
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
    static constexpr int hint_wait_ms = 1000;
    static constexpr int hint_shown_ms = 1500;
    static constexpr std::chrono::milliseconds deal_patience{1000};
    static constexpr std::size_t table_positions = 1'500'000; // 16 MiB a search
    static constexpr int first_frame_wait_ms = 250;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void start_solvers(const solver::search_budget& answers, const solver::search_budget& deals);
    void ask_solver();
    void first_frame_out();
    void start_held_search();
    void take_answer(std::uint64_t ticket, const solver::answer& found);
    void show_deal_number();
    void replace(); // again, after a change of text
    QRectF source_rect(solver::move m) const;
    QRectF target_rect(solver::move m) const;

    game& g_;
    table_view& view_;
    const QLabel* score_end_ = nullptr; // the score line's label the row takes its font and place from
    settings_store& store_;
    QTimer ask_soon_;
    QTimer hint_timer_;
    QTimer first_frame_late_;
    bool before_first_frame_ = true;
    bool search_held_ = false; // the position asked_ waits for the first frame
    std::uint64_t ticket_ = 0;
    std::uint64_t answered_ = 0; // the ticket of the answer kept below
    solver::answer answer_;
    solver::position asked_;
    std::int32_t chosen_deal_ = 0;
    // Last: their threads stop before anything they might call goes.
    std::unique_ptr<solver::deal_finder> finder_;
    std::unique_ptr<solver::background_solver> worker_;
};

} // namespace velanor
