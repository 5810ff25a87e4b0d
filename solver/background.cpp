/*
 * Hands positions to one worker thread through a single slot guarded by lock_: a newer position
 * overwrites one not yet taken, so nothing queues up. solve() and cancel() both raise the ticket,
 * and run() drops an answer whose ticket is no longer current when its search returns.
 */
#include "solver/background.h"

#include "solver/low_priority.h"

namespace velanor::solver {

background_solver::background_solver(const search_budget& budget, std::size_t table_positions,
                                     reply on_answer)
    : budget_(budget),
      table_positions_(table_positions),
      on_answer_(std::move(on_answer)),
      thread_([this] { run(); })
{
}

background_solver::~background_solver()
{
    {
        const std::lock_guard<std::mutex> guard(lock_);
        stopping_ = true;
        cancel_ = true;
    }
    wake_.notify_one();
    // Waits for a reply in progress too, so the destructor must not run on the solver's thread.
    thread_.join();
}

std::uint64_t background_solver::solve(const position& p, std::optional<search_budget> budget)
{
    std::uint64_t ticket = 0;
    {
        const std::lock_guard<std::mutex> guard(lock_);
        waiting_ = p;
        waiting_budget_ = budget.value_or(budget_);
        ticket = ++ticket_;
        cancel_ = true;
    }
    wake_.notify_one();
    return ticket;
}

void background_solver::cancel()
{
    const std::lock_guard<std::mutex> guard(lock_);
    waiting_.reset();
    ++ticket_;
    cancel_ = true;
}

// The table of positions is made on the first position, not before: a
// player who never asks costs no memory.
void background_solver::run()
{
    give_way_to_the_game();
    std::optional<solver> searcher;
    while (true) {
        position p;
        std::uint64_t ticket = 0;
        search_budget budget = budget_;
        {
            std::unique_lock<std::mutex> guard(lock_);
            wake_.wait(guard, [this] { return stopping_ || waiting_.has_value(); });
            if (stopping_)
                return;
            p = *waiting_;
            waiting_.reset();
            ticket = ticket_;
            budget = waiting_budget_;
            // Cleared under the same lock that takes the position, so a later solve() or cancel()
            // sets it again and its request is not lost.
            cancel_ = false;
        }
        if (!searcher)
            searcher.emplace(table_positions_);
        const answer found = searcher->solve(p, budget, &cancel_);
        {
            const std::lock_guard<std::mutex> guard(lock_);
            if (ticket != ticket_ || stopping_)
                continue; // a newer position is waiting, or nobody is
        }
        // Called with the lock released, so the reply may itself call solve() or cancel().
        on_answer_(ticket, found);
    }
}

} // namespace velanor::solver
