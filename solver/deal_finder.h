#pragma once
// Finds winnable deal numbers in the background, a few ahead, so that New
// Game can deal one at once when the player asks for winnable deals only.
// Nothing here waits for the search: a number is ready or it is not.

#include "solver/solver.h"

#include "solver/search_budget.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace velanor::solver {

class deal_finder {
public:
    // What the search makes of a deal number; called on the finder's own
    // thread, it gives up early once `cancel` is set.
    using judge = std::function<verdict(std::int32_t deal, const std::atomic<bool>& cancel)>;

    // Each number drawn is searched within `budget`; only numbers the
    // search wins are kept: one it leaves undecided is passed over.
    deal_finder(const search_budget& budget, std::size_t table_positions);
    // Numbers judged by `judge_deal` instead of the solver: for tests.
    explicit deal_finder(judge judge_deal);
    ~deal_finder();
    deal_finder(const deal_finder&) = delete;
    deal_finder& operator=(const deal_finder&) = delete;

    // Starts or stops the search for winnable numbers.
    void set_wanted(bool wanted);
    // A winnable number if one is ready, else 0; never waits.
    std::int32_t take_ready();
    std::size_t ready() const;
    // Blocks until `count` numbers are ready or `limit` has passed; true
    // when they are. For tests, never for the window's thread.
    bool wait_until_ready(std::size_t count, std::chrono::milliseconds limit);

    static constexpr std::size_t kept_ahead = 3;

private:
    void run();

    const judge judge_;
    mutable std::mutex lock_;
    std::condition_variable changed_;
    std::deque<std::int32_t> found_;
    std::atomic<bool> cancel_{false};
    bool wanted_ = false;
    bool stopping_ = false;
    std::thread thread_; // last: it starts once everything above is ready
};

} // namespace velanor::solver
