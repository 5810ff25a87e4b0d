#pragma once
// The command line of velanor-solve:
//
//   velanor-solve [--budget-ms N] [--moves] [--threads N] [--shard K/N] DEAL|FIRST-LAST ...
//   velanor-solve --summarize FILE...
//
// The options are rows of one table in command_line.cpp: a new option is one
// row there, and the usage text is made from the rows.

#include "solver/deal_list.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace velanor::solver {

struct solve_options {
    int budget_ms = 1000;
    bool moves = false;
    int threads = 1;
    deal_list deals; // in the order given, of the shard's share
    bool help = false;
    bool summarize = false;
    std::vector<std::string> files; // with --summarize: the earlier runs' output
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
