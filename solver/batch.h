#pragma once
// Many numbered deals solved on several threads, and the lines that
// velanor-solve prints about them.

#include "solver/deal_list.h"
#include "solver/solver.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velanor::solver {

struct deal_result {
    std::int32_t deal = 0;
    position start;
    answer found;
};

// One search of a run, on the thread's own solver: the caller sets its budget.
using solve_function = std::function<answer(solver& s, const position& start)>;

// What a run of solve_deals held at once.
struct batch_figures {
    std::size_t window = 0;    // results it could hold
    std::size_t most_held = 0; // deals started but not yet reported, at most
};

// Solves the deals the walk hands out, `threads` at a time, each thread with
// its own solver, and hands each result to `report` on the calling thread in
// the walk's order. A result finished ahead of an earlier deal waits in a
// window of `window` results (0: 256 a thread), and no thread starts a deal
// beyond it, so a run of any length holds at most that many. `report`
// returns false to stop the run: the searches under way finish, no other
// starts. What a search or `report` throws stops the run and is thrown again
// here, once every thread has finished.
batch_figures solve_deals(deal_list::walk deals, int threads, const solve_function& solve,
                          const std::function<bool(const deal_result&)>& report, std::size_t window = 0);

// The deals of a list, each searched within the budget.
void solve_deals(const std::vector<std::int32_t>& deals, const search_budget& budget, int threads,
                 const std::function<void(const deal_result&)>& report);

// "deal 17: winnable, 143 moves, 12 ms", "deal 18: not winnable, 340 ms",
// "deal 19: undecided after 1000 ms".
std::string result_line(const deal_result& r);

// A deal line read back: the figures the summary counts.
struct result_figures {
    std::int32_t deal = 0;
    verdict result = verdict::undecided;
    std::uint64_t moves = 0;
    long long milliseconds = 0;
};
// The figures of a line that result_line could have printed, else nothing.
std::optional<result_figures> read_result_line(std::string_view line);

// The winning moves in words, one a line, each indented by two spaces.
std::string move_lines(const deal_result& r);

// The summary of a run as running counts: a run of any length keeps one
// count for each whole millisecond a deal took, so its median is exact.
class tally {
public:
    void add(const deal_result& r);
    void add(verdict result, double milliseconds, std::uint64_t positions);
    // "200 deals: W winnable, L not winnable, U undecided; median M ms, slowest S ms"
    std::string summary() const;
    // The share of winnable deals with its 95 % interval, and the undecided share.
    std::string share() const;
    // Positions searched in all and per second of searching.
    std::string speed() const;

private:
    std::map<long long, std::uint64_t> deals_by_milliseconds_; // rounded as the deal lines print them
    std::uint64_t deals_ = 0;
    std::uint64_t won_ = 0;
    std::uint64_t lost_ = 0;
    std::uint64_t open_ = 0;
    std::uint64_t positions_ = 0;
    double milliseconds_ = 0;
};

} // namespace velanor::solver
