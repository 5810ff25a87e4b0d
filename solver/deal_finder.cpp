/*
 * Draws random deal numbers on a background thread, judges each one and queues the winnable ones
 * until kept_ahead are waiting. Callers switch the search on, take numbers from the front of the
 * queue and wake the thread through a condition variable. The mutex guards the queue and the
 * flags, but judging runs outside it, so taking a number does not wait for a search to end.
 */
#include "solver/deal_finder.h"

#include "engine/random.h"
#include "solver/deal.h"
#include "solver/low_priority.h"

#include <memory>
#include <random>

namespace velanor::solver {

namespace {

// The solver's table of positions is made on the first number searched:
// a player who never asks for winnable deals costs no memory.
deal_finder::judge solver_judge(const search_budget& budget, std::size_t table_positions)
{
    // std::function needs a copyable target, so the solver sits in a shared_ptr; mutable lets the
    // first call fill it for later ones.
    return [budget, table_positions, searcher = std::shared_ptr<solver>()](
               std::int32_t deal, const std::atomic<bool>& cancel) mutable {
        if (!searcher)
            searcher = std::make_shared<solver>(table_positions);
        return searcher->solve(position::from_tables(dealt_tables(deal)), budget, &cancel).result;
    };
}

} // namespace

deal_finder::deal_finder(const search_budget& budget, std::size_t table_positions)
    : deal_finder(solver_judge(budget, table_positions))
{
}

deal_finder::deal_finder(judge judge_deal) : judge_(std::move(judge_deal)), thread_([this] { run(); }) { }

deal_finder::~deal_finder()
{
    {
        const std::lock_guard<std::mutex> guard(lock_);
        stopping_ = true;
        // Without this the join below could last until the current search had used up its budget.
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
        // Numbers already found stay queued when the search is switched off.
        cancel_ = !wanted;
    }
    changed_.notify_all();
}

std::int32_t deal_finder::take_ready()
{
    std::int32_t deal = 0;
    {
        const std::lock_guard<std::mutex> guard(lock_);
        if (found_.empty())
            return 0;
        deal = found_.front();
        found_.pop_front();
    }
    changed_.notify_all(); // room for another
    return deal;
}

std::size_t deal_finder::ready() const
{
    const std::lock_guard<std::mutex> guard(lock_);
    return found_.size();
}

bool deal_finder::wait_until_ready(std::size_t count, std::chrono::milliseconds limit)
{
    std::unique_lock<std::mutex> guard(lock_);
    return changed_.wait_for(guard, limit, [&] { return found_.size() >= count; });
}

void deal_finder::run()
{
    give_way_to_the_game();
    std::mt19937 numbers{std::random_device{}()};
    std::uniform_int_distribution<std::int32_t> any_deal(1, last_deal_number);
    while (true) {
        {
            std::unique_lock<std::mutex> guard(lock_);
            changed_.wait(guard, [this] { return stopping_ || (wanted_ && found_.size() < kept_ahead); });
            if (stopping_)
                return;
            // Cleared under the same lock that saw wanted_ set, so a later withdrawal raises it
            // again and is not wiped out.
            cancel_ = false;
        }
        const std::int32_t deal = any_deal(numbers);
        if (judge_(deal, cancel_) != verdict::winnable)
            continue; // undecided is not winnable
        {
            const std::lock_guard<std::mutex> guard(lock_);
            // The search may have been switched off while the lock was free for judging, so the
            // conditions are checked again.
            if (!wanted_ || found_.size() >= kept_ahead)
                continue;
            found_.push_back(deal);
        }
        changed_.notify_all();
    }
}

} // namespace velanor::solver
