#include "solver/batch.h"

#include "solver/deal.h"
#include "solver/notation.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

namespace velanor::solver {

void solve_deals(const std::vector<std::int32_t>& deals, const search_budget& budget, int threads,
                 const std::function<void(const deal_result&)>& report)
{
    std::vector<deal_result> results(deals.size());
    std::vector<char> done(deals.size(), 0);
    std::atomic<std::size_t> next{0};
    std::mutex lock;
    std::condition_variable finished;

    auto work = [&] {
        solver s;
        for (std::size_t i = next++; i < deals.size(); i = next++) {
            deal_result r;
            r.deal = deals[i];
            r.start = position::from_tables(dealt_tables(r.deal));
            r.found = s.solve(r.start, budget);
            const std::lock_guard<std::mutex> guard(lock);
            results[i] = std::move(r);
            done[i] = 1;
            finished.notify_one();
        }
    };
    std::vector<std::thread> workers;
    const auto count = static_cast<std::size_t>(std::max(1, threads));
    for (std::size_t t = 0; t < std::min(count, deals.size()); ++t)
        workers.emplace_back(work);
    for (std::size_t i = 0; i < deals.size(); ++i) {
        std::unique_lock<std::mutex> guard(lock);
        finished.wait(guard, [&] { return done[i] != 0; });
        deal_result r = std::move(results[i]);
        guard.unlock();
        report(r);
    }
    for (std::thread& w : workers)
        w.join();
}

namespace {

std::string ms(double milliseconds)
{
    return std::to_string(std::llround(milliseconds)) + " ms";
}

std::string percent(double share)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f %%", 100 * share);
    return text;
}

} // namespace

std::string result_line(const deal_result& r)
{
    const std::string head = "deal " + std::to_string(r.deal) + ": ";
    switch (r.found.result) {
    case verdict::winnable:
        return head + "winnable, " + std::to_string(r.found.moves.size()) + " moves, " +
            ms(r.found.milliseconds);
    case verdict::not_winnable: return head + "not winnable, " + ms(r.found.milliseconds);
    case verdict::undecided: break;
    }
    return head + "undecided after " + ms(r.found.milliseconds);
}

std::string move_lines(const deal_result& r)
{
    std::string text;
    position p = r.start;
    for (const move m : r.found.moves) {
        text += describe(p, m) + "\n";
        p.play(m);
    }
    return text;
}

void tally::add(const deal_result& r)
{
    milliseconds_.push_back(r.found.milliseconds);
    positions_ += r.found.positions;
    switch (r.found.result) {
    case verdict::winnable: ++won_; break;
    case verdict::not_winnable: ++lost_; break;
    case verdict::undecided: ++open_; break;
    }
}

std::string tally::summary() const
{
    std::vector<double> sorted = milliseconds_;
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted.empty() ? 0 : sorted[sorted.size() / 2];
    const double slowest = sorted.empty() ? 0 : sorted.back();
    return std::to_string(sorted.size()) + " deals: " + std::to_string(won_) + " winnable, " +
        std::to_string(lost_) + " not winnable, " + std::to_string(open_) + " undecided; median " +
        ms(median) + ", slowest " + ms(slowest);
}

// The Wilson score interval: sound even when the share is near 0 or 1.
std::string tally::share() const
{
    const double n = static_cast<double>(milliseconds_.size());
    if (n == 0)
        return "no deals";
    const double p = static_cast<double>(won_) / n;
    const double z = 1.959964;
    const double centre = (p + z * z / (2 * n)) / (1 + z * z / n);
    const double half = z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / (1 + z * z / n);
    return "winnable " + percent(p) + " (95 % interval " + percent(centre - half) + " to " +
        percent(centre + half) + "), undecided " + percent(static_cast<double>(open_) / n);
}

std::string tally::speed() const
{
    double total = 0;
    for (const double m : milliseconds_)
        total += m;
    const double per_second = total > 0 ? static_cast<double>(positions_) / (total / 1000) : 0;
    return "positions searched: " + std::to_string(positions_) + ", " +
        std::to_string(std::llround(per_second)) + " a second per thread";
}

} // namespace velanor::solver
