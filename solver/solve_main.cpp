// velanor-solve: can these numbered deals be won?

#include "solver/command_line.h"
#include "solver/output.h"
#include "solver/solve_run.h"

#include <iostream>
#include <new>
#include <unistd.h>

using namespace velanor::solver;

namespace {

void say(std::string_view message)
{
    std::cerr << "velanor-solve: " << message << "\n" << std::flush;
}

int run(const solve_options& options)
{
    // Results go to standard output, while say and the progress line use standard error, so
    // redirected results stay free of both.
    checked_output out(STDOUT_FILENO, "standard output");
    const write_text write = [&](std::string_view text) { out.write(text); };
    if (options.help) {
        write(usage_text());
    } else if (options.summarize) {
        run_summarize(options, write, say);
    } else {
        progress_line progress(STDERR_FILENO, STDOUT_FILENO, options.deals.size());
        const search_budget budget = options.budget();
        run_solve(
            options, [budget](solver& s, const position& start) { return s.solve(start, budget); }, write,
            &progress);
    }
    // Reached only when nothing above threw. An exception from here also ends in main, with status
    // 1.
    out.close();
    return 0;
}

} // namespace

// No exception leaves main: each is told, and the status says the run failed.
int main(int argc, char** argv)
{
    try {
        solve_options options;
        // Only a usage error is handled here, with the usage text and status 2. Anything else
        // thrown while parsing goes to the outer handlers and gives status 1.
        try {
            options = parse_command_line(std::vector<std::string_view>(argv + 1, argv + argc));
        } catch (const usage_error& e) {
            say(e.what());
            std::cerr << usage_text();
            return 2;
        }
        return run(options);
    } catch (const std::bad_alloc&) {
        // Caught ahead of std::exception, its base class, which would otherwise take it and print
        // what() instead.
        say("out of memory");
    } catch (const std::exception& e) {
        say(e.what());
    } catch (...) {
        say("an unknown failure");
    }
    return 1;
}
