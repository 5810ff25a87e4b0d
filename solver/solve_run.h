#pragma once
// A whole run of velanor-solve, once its command line is read: the deals
// solved and their lines streamed in order, then the summary; or, with
// --summarize, the summary of earlier runs read from their files.

#include "solver/batch.h"
#include "solver/command_line.h"
#include "solver/progress.h"

#include <functional>
#include <string_view>

namespace velanor::solver {

// Takes text to write out; throws when it cannot.
using write_text = std::function<void(std::string_view)>;

// Solves the options' deals with `solve`, writing each deal's line (and with
// --moves its moves) as it comes, then the summary, the share, the speed
// and the memory used. `progress` may be null.
batch_figures run_solve(const solve_options& options, const solve_function& solve, const write_text& out,
                        progress_line* progress);

// The summary and the share of every deal in the options' files, as one run
// of them all prints them. Each file's warning goes to `warn`.
void run_summarize(const solve_options& options, const write_text& out, const write_text& warn);

} // namespace velanor::solver
