#include "solver/deal_finder.h"

#include "engine/random.h"
#include "solver/deal.h"
#include "solver/low_priority.h"
#include "solver/solver.h"

#include <optional>
#include <random>

namespace velanor::solver {

deal_finder::deal_finder(const search_budget& budget, std::size_t table_positions)
    : budget_(budget), table_positions_(table_positions), thread_([this] { run(); })
{
}

deal_finder::~deal_finder()
{
    {
        const std::lock_guard<std::mutex> guard(lock_);
        stopping_ = true;
        cancel_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void deal_finder::set_wanted(bool wanted)
{
    {
        const std::lock_guard<std::mutex> guard(lock_);
        wanted_ = wanted;
        cancel_ = !wanted;
    }
    changed_.notify_all();
}

std::int32_t deal_finder::take(std::chrono::milliseconds patience)
{
    std::unique_lock<std::mutex> guard(lock_);
    if (!changed_.wait_for(guard, patience, [this] { return !found_.empty(); }))
        return 0;
    const std::int32_t deal = found_.front();
    found_.pop_front();
    changed_.notify_all(); // room for another
    return deal;
}

void deal_finder::run()
{
    give_way_to_the_game();
    std::mt19937 numbers{std::random_device{}()};
    std::uniform_int_distribution<std::int32_t> any_deal(1, last_deal_number);
    std::optional<solver> searcher;
    while (true) {
        {
            std::unique_lock<std::mutex> guard(lock_);
            changed_.wait(guard, [this] { return stopping_ || (wanted_ && found_.size() < kept_ahead); });
            if (stopping_)
                return;
            cancel_ = false;
        }
        if (!searcher)
            searcher.emplace(table_positions_);
        const std::int32_t deal = any_deal(numbers);
        const answer found = searcher->solve(position::from_tables(dealt_tables(deal)), budget_, &cancel_);
        if (found.result != verdict::winnable)
            continue;
        {
            const std::lock_guard<std::mutex> guard(lock_);
            if (!wanted_)
                continue;
            found_.push_back(deal);
        }
        changed_.notify_all();
    }
}

std::size_t deal_finder::numbers_ready()
{
    const std::lock_guard<std::mutex> guard(lock_);
    return found_.size();
}

} // namespace velanor::solver
