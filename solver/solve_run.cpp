/*
 * Solves a batch of deals or reads back earlier runs, gathering either into a tally that words the
 * totals. When solving, one callback handles each reported deal: it writes the text, adds to the
 * tally and moves the progress line on. The totals follow once the whole batch has returned.
 */
#include "solver/solve_run.h"

#include "solver/summary_file.h"
#include "solver/transposition_table.h"

namespace velanor::solver {

namespace {

std::string memory_line()
{
    // Whole-number divisions: both figures are rounded down.
    return "memory: " +
        std::to_string(transposition_table::slots_for(default_table_positions) * 8 / (1024 * 1024)) +
        " MiB of positions and " + std::to_string(sizeof(position) * 1501 / 1024) + " KiB of line per thread";
}

} // namespace

batch_figures run_solve(const solve_options& options, const solve_function& solve, const write_text& out,
                        progress_line* progress)
{
    tally all;
    std::uint64_t done = 0;
    auto report = [&](const deal_result& r) {
        std::string text = result_line(r) + "\n";
        if (options.moves && r.found.result == verdict::winnable)
            text += move_lines(r);
        // The progress line must go before the text is written, or the result would start on top
        // of it.
        if (progress)
            progress->before_output();
        out(text);
        all.add(r);
        if (progress)
            progress->update(++done);
        return true;
    };
    batch_figures figures;
    try {
        figures = solve_deals(deal_list::walk(options.deals), options.threads, solve, report);
    } catch (...) {
        // Erased before the exception goes on, so that the message main prints does not land on
        // the progress line.
        if (progress)
            progress->finish();
        throw;
    }
    if (progress)
        progress->finish();
    out(all.summary() + "\n" + all.share() + "\n" + all.speed() + "\n" +
        "budget: " + budget_text(options.budget()) + "\n" + memory_line() + "\n");
    return figures;
}

void run_summarize(const solve_options& options, const write_text& out, const write_text& warn)
{
    tally all;
    for (const std::string& file : options.files) {
        // A warning does not end the loop: later files still go into the same tally, and the
        // totals come after the last one.
        const std::string warning = add_run_file(file, all);
        if (!warning.empty())
            warn(warning);
    }
    out(all.summary() + "\n" + all.share() + "\n");
}

} // namespace velanor::solver
