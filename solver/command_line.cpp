#include "solver/command_line.h"

#include "engine/random.h"

#include <charconv>

namespace velanor::solver {

namespace {

// Decimal digits only, no sign, no spaces, within [low, high].
long long whole_number(std::string_view text, long long low, long long high, std::string_view what)
{
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || text.front() == '-' || text.front() == '+' || error != std::errc() ||
        end != text.data() + text.size() || value < low || value > high)
        throw usage_error(std::string(what) + " must be a whole number from " + std::to_string(low) + " to " +
                          std::to_string(high) + ", not \"" + std::string(text) + "\"");
    return value;
}

void add_deals(std::string_view text, std::vector<std::int32_t>& deals)
{
    const auto dash = text.find('-', 1);
    const auto first = whole_number(text.substr(0, dash), 1, last_deal_number, "A deal number");
    auto last = first;
    if (dash != std::string_view::npos)
        last = whole_number(text.substr(dash + 1), first, last_deal_number, "The last deal of a range");
    if (deals.size() + static_cast<std::size_t>(last - first + 1) > most_deals)
        throw usage_error("At most " + std::to_string(most_deals) + " deals at a time");
    for (auto d = first; d <= last; ++d)
        deals.push_back(static_cast<std::int32_t>(d));
}

} // namespace

std::string usage_text()
{
    return "Usage: velanor-solve [--budget-positions N] [--budget-ms N] [--moves] [--threads N]\n"
           "                     DEAL|FIRST-LAST ...\n"
           "Tells for each numbered deal whether it can be won, every card's place known.\n"
           "  --budget-positions N  give up on a deal after N positions (default " +
        std::to_string(default_budget_positions) +
        "),\n"
        "                        which gives the same answers on every machine\n"
        "  --budget-ms N  give up on a deal after N milliseconds; with --budget-positions\n"
        "                 an outer limit only, alone the budget (answers then depend on\n"
        "                 the machine's speed)\n"
        "  --moves        print the winning moves, one a line\n"
        "  --threads N    solve N deals at a time (default 1)\n";
}

solve_options parse_command_line(const std::vector<std::string_view>& args)
{
    solve_options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        auto value = [&]() -> std::string_view {
            if (i + 1 >= args.size())
                throw usage_error(std::string(arg) + " needs a value");
            return args[++i];
        };
        if (arg == "--budget-positions")
            options.budget_positions =
                static_cast<std::uint64_t>(whole_number(value(), 1, 1'000'000'000'000, "--budget-positions"));
        else if (arg == "--budget-ms")
            options.budget_ms = static_cast<int>(whole_number(value(), 1, 86'400'000, "--budget-ms"));
        else if (arg == "--threads")
            options.threads = static_cast<int>(whole_number(value(), 1, 256, "--threads"));
        else if (arg == "--moves")
            options.moves = true;
        else if (arg == "--help" || arg == "-h")
            options.help = true;
        else if (arg.starts_with("-"))
            throw usage_error("Unknown option " + std::string(arg));
        else
            add_deals(arg, options.deals);
    }
    if (options.deals.empty() && !options.help)
        throw usage_error("Name at least one deal");
    return options;
}

} // namespace velanor::solver
