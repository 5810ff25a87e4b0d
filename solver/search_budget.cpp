/*
 * Words a budget for the run's closing lines: a count of positions comes first when there is one,
 * with any time limit after it.
 */
#include "solver/search_budget.h"

namespace velanor::solver {

std::string budget_text(const search_budget& budget)
{
    const std::string ms = std::to_string(budget.milliseconds) + " ms";
    if (!budget.counts_positions())
        return ms + " a deal";
    const std::string positions = std::to_string(budget.positions) + " positions a deal";
    return budget.milliseconds > 0 ? positions + ", at most " + ms : positions;
}

} // namespace velanor::solver
