#pragma once
// The solver on a thread of its own, for the game: it is handed a copy of
// the position after every move and answers while the player plays. A new
// position cancels the search under way; only the newest is answered.

#include "solver/solver.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace velanor::solver {

class background_solver {
public:
    // Called on the solver's thread with the ticket solve() gave the position.
    using reply = std::function<void(std::uint64_t ticket, const answer& found)>;

    background_solver(const search_budget& budget, std::size_t table_positions, reply on_answer);
    ~background_solver();
    background_solver(const background_solver&) = delete;
    background_solver& operator=(const background_solver&) = delete;

    // Cancels the search under way and searches this position; returns its
    // ticket. A budget given here stands for the one given at construction:
    // a position left undecided can be searched again for longer.
    std::uint64_t solve(const position& p, std::optional<search_budget> budget = std::nullopt);
    // Cancels the search under way without starting another.
    void cancel();

private:
    void run();

    const search_budget budget_;
    const std::size_t table_positions_;
    const reply on_answer_;
    std::mutex lock_;
    std::condition_variable wake_;
    std::optional<position> waiting_;
    search_budget waiting_budget_;
    std::uint64_t ticket_ = 0;
    std::atomic<bool> cancel_{false};
    bool stopping_ = false;
    std::thread thread_; // last: it starts once everything above is ready
};

} // namespace velanor::solver
