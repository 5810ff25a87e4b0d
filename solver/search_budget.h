#pragma once
// How long a search may go on. A count of positions ends it at the same
// point on every machine, busy or not, on any thread: the same budget gives
// the same answer and the same line everywhere. Time is an outer limit
// only, for a machine too slow to spend the count in reasonable time; a
// search it cuts short answers "undecided". A budget of time alone still
// works, each share of the search then a share of the time, and its answers
// depend on the machine's speed.

#include <cstdint>
#include <string>

namespace velanor::solver {

struct search_budget {
    std::uint64_t positions = 0; // 0: no count, the time alone bounds the search
    int milliseconds = 0;        // 0: no limit of time

    bool counts_positions() const { return positions != 0; }
};

// "3000000 positions a deal", "1000 ms a deal", "3000000 positions a deal,
// at most 1000 ms".
std::string budget_text(const search_budget& budget);

} // namespace velanor::solver
