#pragma once
// Finds winnable deal numbers in the background, a few ahead, so that New
// Game can deal one at once when the player asks for winnable deals only.

#include "solver/search_budget.h"

#include <chrono>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>

namespace velanor::solver {

class deal_finder {
public:
    // Each number drawn is searched within `budget`; numbers the search
    // does not win within it are passed over.
    deal_finder(const search_budget& budget, std::size_t table_positions);
    ~deal_finder();
    deal_finder(const deal_finder&) = delete;
    deal_finder& operator=(const deal_finder&) = delete;

    // Starts or stops the search for winnable numbers.
    void set_wanted(bool wanted);
    // A winnable number, waiting at most `patience` for one; 0 when none was found in time.
    std::int32_t take(std::chrono::milliseconds patience);
    // How many winnable numbers are found and waiting.
    std::size_t numbers_ready();

    static constexpr std::size_t kept_ahead = 3;

private:
    void run();

    const search_budget budget_;
    const std::size_t table_positions_;
    std::mutex lock_;
    std::condition_variable changed_;
    std::deque<std::int32_t> found_;
    std::atomic<bool> cancel_{false};
    bool wanted_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace velanor::solver
