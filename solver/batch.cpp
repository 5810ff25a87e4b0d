#include "solver/batch.h"

#include "engine/random.h"
#include "solver/deal.h"
#include "solver/notation.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <exception>
#include <mutex>
#include <thread>

namespace velanor::solver {

namespace {

// The deals under way and the results waiting for an earlier deal's: a ring
// of `window` slots. Deal number k of the run (from 0) goes in slot
// k % window; a thread takes a new deal only while fewer than `window` are
// started and not yet reported, so no slot is ever wanted twice.
class reorder_window {
public:
    reorder_window(deal_list::walk deals, std::size_t window) : deals_(deals), slots_(window) { }

    // For a searching thread: the next deal and its place in the run, once
    // there is room for its result; false when the deals are all taken or
    // the run has stopped.
    bool take(std::int32_t& deal, std::uint64_t& place)
    {
        std::unique_lock<std::mutex> guard(lock_);
        room_.wait(guard, [&] { return stopped_ || started_ - reported_ < slots_.size(); });
        if (stopped_ || all_taken_ || !deals_.next(deal)) {
            all_taken_ = true;
            ready_.notify_all();
            return false;
        }
        place = started_++;
        most_held_ = std::max<std::size_t>(most_held_, started_ - reported_);
        return true;
    }

    void put(std::uint64_t place, deal_result&& r)
    {
        const std::lock_guard<std::mutex> guard(lock_);
        slots_[place % slots_.size()] = std::move(r);
        ready_.notify_all();
    }

    // For the reporting thread: the next result in the run's order, or false
    // when the run is over.
    bool next(deal_result& r)
    {
        std::unique_lock<std::mutex> guard(lock_);
        std::optional<deal_result>& slot = slots_[reported_ % slots_.size()];
        ready_.wait(guard,
                    [&] { return stopped_ || slot.has_value() || (all_taken_ && reported_ == started_); });
        if (stopped_ || !slot.has_value())
            return false;
        r = std::move(*slot);
        slot.reset();
        ++reported_;
        room_.notify_all();
        return true;
    }

    void stop(std::exception_ptr fault = nullptr)
    {
        const std::lock_guard<std::mutex> guard(lock_);
        if (fault && !fault_)
            fault_ = fault;
        stopped_ = true;
        room_.notify_all();
        ready_.notify_all();
    }

    std::exception_ptr fault() const { return fault_; }
    batch_figures figures() const { return {slots_.size(), most_held_}; }

private:
    std::mutex lock_;
    std::condition_variable room_;
    std::condition_variable ready_;
    deal_list::walk deals_;
    std::vector<std::optional<deal_result>> slots_;
    std::uint64_t started_ = 0;
    std::uint64_t reported_ = 0;
    std::size_t most_held_ = 0;
    bool all_taken_ = false;
    bool stopped_ = false;
    std::exception_ptr fault_;
};

void search_deals(reorder_window& window, const solve_function& solve)
{
    try {
        solver s;
        std::int32_t deal = 0;
        std::uint64_t place = 0;
        while (window.take(deal, place)) {
            deal_result r;
            r.deal = deal;
            r.start = position::from_tables(dealt_tables(deal));
            r.found = solve(s, r.start);
            window.put(place, std::move(r));
        }
    } catch (...) {
        window.stop(std::current_exception());
    }
}

} // namespace

batch_figures solve_deals(deal_list::walk deals, int threads, const solve_function& solve,
                          const std::function<bool(const deal_result&)>& report, std::size_t window)
{
    const auto count = static_cast<std::size_t>(std::max(1, threads));
    reorder_window results(deals, window > 0 ? window : 256 * count);
    std::vector<std::thread> workers;
    try {
        for (std::size_t t = 0; t < count; ++t)
            workers.emplace_back([&] { search_deals(results, solve); });
        deal_result r;
        while (results.next(r))
            if (!report(r))
                break;
        results.stop();
    } catch (...) {
        results.stop(std::current_exception());
    }
    for (std::thread& w : workers)
        w.join();
    if (results.fault())
        std::rethrow_exception(results.fault());
    return results.figures();
}

void solve_deals(const std::vector<std::int32_t>& deals, const search_budget& budget, int threads,
                 const std::function<void(const deal_result&)>& report)
{
    deal_list list;
    for (const std::int32_t d : deals)
        list.add({d, d});
    solve_deals(
        deal_list::walk(list),
        std::min<int>(threads, static_cast<int>(std::max<std::size_t>(deals.size(), 1))),
        [budget](solver& s, const position& start) { return s.solve(start, budget); },
        [&](const deal_result& r) {
            report(r);
            return true;
        });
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

// Reads a line from its start, piece by piece: each piece read is taken off.
class line_reader {
public:
    explicit line_reader(std::string_view line) : rest_(line) { }
    bool word(std::string_view w)
    {
        if (!rest_.starts_with(w))
            return false;
        rest_.remove_prefix(w.size());
        return true;
    }
    // Decimal digits as std::to_string writes them (no leading 0), at most `high`.
    bool number(long long high, long long& value)
    {
        const std::size_t digits = std::min(rest_.find_first_not_of("0123456789"), rest_.size());
        const auto [end, error] = std::from_chars(rest_.data(), rest_.data() + digits, value);
        if (digits == 0 || (digits > 1 && rest_[0] == '0') || error != std::errc() || value > high)
            return false;
        rest_.remove_prefix(digits);
        return true;
    }
    bool at_end() const { return rest_.empty(); }

private:
    std::string_view rest_;
};

constexpr long long most = 1'000'000'000'000'000; // far beyond any count or time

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

// The same three forms as result_line, and nothing else.
std::optional<result_figures> read_result_line(std::string_view line)
{
    line_reader in(line);
    result_figures f;
    long long deal = 0;
    long long moves = 0;
    if (!in.word("deal ") || !in.number(last_deal_number, deal) || deal < 1 || !in.word(": "))
        return std::nullopt;
    f.deal = static_cast<std::int32_t>(deal);
    if (in.word("winnable, ")) {
        f.result = verdict::winnable;
        if (!in.number(most, moves) || !in.word(" moves, "))
            return std::nullopt;
        f.moves = static_cast<std::uint64_t>(moves);
    } else if (in.word("not winnable, ")) {
        f.result = verdict::not_winnable;
    } else if (in.word("undecided after ")) {
        f.result = verdict::undecided;
    } else {
        return std::nullopt;
    }
    if (!in.number(most, f.milliseconds) || !in.word(" ms") || !in.at_end())
        return std::nullopt;
    return f;
}

std::string move_lines(const deal_result& r)
{
    std::string text;
    position p = r.start;
    for (const move m : r.found.moves) {
        text.append("  ").append(describe(p, m)).append("\n");
        p.play(m);
    }
    return text;
}

void tally::add(const deal_result& r)
{
    add(r.found.result, r.found.milliseconds, r.found.positions);
}

void tally::add(verdict result, double milliseconds, std::uint64_t positions)
{
    ++deals_by_milliseconds_[std::llround(milliseconds)];
    ++deals_;
    milliseconds_ += milliseconds;
    positions_ += positions;
    switch (result) {
    case verdict::winnable: ++won_; break;
    case verdict::not_winnable: ++lost_; break;
    case verdict::undecided: ++open_; break;
    }
}

// The median is the time of the deal in the middle of all sorted by time
// (of an even count, the later of the two), found by counting up to it.
std::string tally::summary() const
{
    long long median = 0;
    std::uint64_t below = 0;
    for (const auto& [milliseconds, deals] : deals_by_milliseconds_) {
        if (below <= deals_ / 2 && deals_ / 2 < below + deals)
            median = milliseconds;
        below += deals;
    }
    const long long slowest = deals_by_milliseconds_.empty() ? 0 : deals_by_milliseconds_.rbegin()->first;
    return std::to_string(deals_) + " deals: " + std::to_string(won_) + " winnable, " +
        std::to_string(lost_) + " not winnable, " + std::to_string(open_) + " undecided; median " +
        ms(static_cast<double>(median)) + ", slowest " + ms(static_cast<double>(slowest));
}

// The Wilson score interval: sound even when the share is near 0 or 1.
std::string tally::share() const
{
    const double n = static_cast<double>(deals_);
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
    const double per_second =
        milliseconds_ > 0 ? static_cast<double>(positions_) / (milliseconds_ / 1000) : 0;
    return "positions searched: " + std::to_string(positions_) + ", " +
        std::to_string(std::llround(per_second)) + " a second per thread";
}

} // namespace velanor::solver
