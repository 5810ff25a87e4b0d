// velanor-solve: can these numbered deals be won?

#include "solver/batch.h"
#include "solver/command_line.h"

#include <iostream>

using namespace velanor::solver;

int main(int argc, char** argv)
{
    solve_options options;
    try {
        options = parse_command_line(std::vector<std::string_view>(argv + 1, argv + argc));
    } catch (const usage_error& e) {
        std::cerr << "velanor-solve: " << e.what() << "\n" << usage_text();
        return 2;
    }
    if (options.help) {
        std::cout << usage_text();
        return 0;
    }
    tally all;
    solve_deals(options.deals, options.budget(), options.threads, [&](const deal_result& r) {
        std::cout << result_line(r) << "\n";
        if (options.moves && r.found.result == verdict::winnable)
            std::cout << move_lines(r);
        std::cout.flush();
        all.add(r);
    });
    std::cout << all.summary() << "\n"
              << all.share() << "\n"
              << all.speed() << "\n"
              << "budget: " << budget_text(options.budget()) << "\n"
              << "memory: " << transposition_table::slots_for(default_table_positions) * 8 / (1024 * 1024)
              << " MiB of positions and " << sizeof(position) * 1501 / 1024 << " KiB of line per thread\n";
    return 0;
}
