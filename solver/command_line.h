#pragma once
// The command line of velanor-solve:
//
//   velanor-solve [--budget-positions N] [--budget-ms N] [--moves] [--threads N] [--shard K/N]
//   DEAL|FIRST-LAST ... velanor-solve --summarize FILE...
//
// The options are rows of one table in command_line.cpp: a new option is one
// row there, and the usage text is made from the rows.

#include "solver/deal_list.h"
#include "solver/search_budget.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace velanor::solver {

// The positions a deal may take when no budget is named: about a second
// of a thread here on the deals that spend it all (2.5 to 4.3 million
// positions a second, as busy as the machine is).
inline constexpr std::uint64_t default_budget_positions = 4'000'000;

struct solve_options {
    std::uint64_t budget_positions = 0; // 0: none named
    int budget_ms = 0;                  // 0: none named
    bool moves = false;
    int threads = 1;
    deal_list deals; // in the order given, of the shard's share
    bool help = false;
    bool summarize = false;
    std::vector<std::string> files; // with --summarize: the earlier runs' output

    // The positions named, the time as their outer limit; the time alone
    // when only it is named; else default_budget_positions.
    search_budget budget() const
    {
        if (budget_positions == 0 && budget_ms == 0)
            return {default_budget_positions, 0};
        return {budget_positions, budget_ms};
    }
};

// A bad argument, with the message to print.
class usage_error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One run solves at most this many deals; more are spread over runs with --shard.
inline constexpr std::size_t most_deals = 10'000'000;

solve_options parse_command_line(const std::vector<std::string_view>& args);
std::string usage_text();

} // namespace velanor::solver
