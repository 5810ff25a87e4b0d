#pragma once
// Many numbered deals solved on several threads, and the lines that
// velanor-solve prints about them.

#include "solver/solver.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace velanor::solver {

struct deal_result {
    std::int32_t deal = 0;
    position start;
    answer found;
};

// Solves every deal, `threads` at a time, each thread with its own solver,
// and hands each result to `report` on the calling thread, in the order of
// `deals`.
void solve_deals(const std::vector<std::int32_t>& deals, const search_budget& budget, int threads,
                 const std::function<void(const deal_result&)>& report);

// "deal 17: winnable, 143 moves, 12 ms", "deal 18: not winnable, 340 ms",
// "deal 19: undecided after 1000 ms".
std::string result_line(const deal_result& r);
// The winning moves in words, one a line.
std::string move_lines(const deal_result& r);

class tally {
public:
    void add(const deal_result& r);
    // "200 deals: W winnable, L not winnable, U undecided; median M ms, slowest S ms"
    std::string summary() const;
    // The share of winnable deals with its 95 % interval, and the undecided share.
    std::string share() const;
    // Positions searched in all and per second of searching.
    std::string speed() const;

private:
    std::vector<double> milliseconds_;
    std::size_t won_ = 0;
    std::size_t lost_ = 0;
    std::size_t open_ = 0;
    std::uint64_t positions_ = 0;
};

} // namespace velanor::solver
