#pragma once
// A judge for the search for winnable numbers that lets the numbers through
// one at a time, each judged winnable, so that a test knows exactly how
// many are ready and which.

#include "solver/deal_finder.h"

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>

namespace velanor::testing {

class deal_gate {
public:
    void let_through(int n)
    {
        {
            const std::lock_guard<std::mutex> guard(lock_);
            passes_ += n;
        }
        opened_.notify_all();
    }
    bool passed(std::int32_t deal)
    {
        const std::lock_guard<std::mutex> guard(lock_);
        return passed_.count(deal) > 0;
    }
    // A finder whose numbers wait at this gate.
    static std::unique_ptr<solver::deal_finder> finder(const std::shared_ptr<deal_gate>& gate)
    {
        return std::make_unique<solver::deal_finder>(
            [gate](std::int32_t deal, const std::atomic<bool>&) { return gate->judge(deal); });
    }

private:
    solver::verdict judge(std::int32_t deal)
    {
        std::unique_lock<std::mutex> guard(lock_);
        opened_.wait(guard, [&] { return passes_ > 0; });
        --passes_;
        passed_.insert(deal);
        return solver::verdict::winnable;
    }

    std::mutex lock_;
    std::condition_variable opened_;
    int passes_ = 0;
    std::set<std::int32_t> passed_;
};

} // namespace velanor::testing
