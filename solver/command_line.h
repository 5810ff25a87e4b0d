#pragma once
// The command line of velanor-solve:
//
//   velanor-solve [--budget-ms N] [--moves] [--threads N] DEAL|FIRST-LAST ...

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
    std::vector<std::int32_t> deals; // in the order given, ranges spelled out
    bool help = false;
};

// A bad argument, with the message to print.
class usage_error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr std::size_t most_deals = 10'000'000;

solve_options parse_command_line(const std::vector<std::string_view>& args);
std::string usage_text();

} // namespace velanor::solver
