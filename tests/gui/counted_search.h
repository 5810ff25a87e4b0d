#pragma once
// The solver's searches in the window tests: bounded by a count of positions
// alone, so that each position gets the same answer however busy the machine
// is, and a small count, so that each answer comes at once. The waits for an
// answer from the solver's thread end when it comes; their bound is a safety
// net only, far beyond any answer's time.

#include "solver/search_budget.h"

namespace velanor::testing {

inline constexpr solver::search_budget counted_search{100'000, 0};
inline constexpr int answer_wait_bound_ms = 60'000;

} // namespace velanor::testing
