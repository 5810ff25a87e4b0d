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

    // Marks for a moment the card to move and where, from the winning line
    // (answered winnable); or tells there is no win from here, or that none
    // was found in time.
    solver::verdict show_hint();
    void set_winnable_only(bool on);

    static constexpr int answer_budget_ms = 5000;
    static constexpr int hint_wait_ms = 1000;
    static constexpr int hint_shown_ms = 1500;
    static constexpr int deal_search_ms = 1000;
    static constexpr std::size_t table_positions = 1'500'000; // 16 MiB a search
    static constexpr int first_frame_wait_ms = 250;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ask_solver();
    void first_frame_out();
    void guarded_first_frame_out();
    void start_held_search();
    void take_answer(std::uint64_t ticket, const solver::answer& found);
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
    std::int32_t chosen_deal_ = 0;
    bool unchecked_ = false; // the deal on the table was drawn while no winnable number was ready
    // Last: their threads stop before anything they might call goes.
    std::unique_ptr<solver::deal_finder> finder_;
    std::unique_ptr<solver::background_solver> worker_;
};

} // namespace velanor
