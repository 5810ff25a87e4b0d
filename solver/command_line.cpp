/*
 * Turns the arguments of velanor-solve into a solve_options, or throws a usage_error with the
 * message to print. parse_command_line walks the arguments once: a word is set aside, while an
 * option is looked up in option_rows, whose row carries the function that writes the value into
 * one shared reading. The words are read as deals or as files only after the last argument,
 * because --summarize or --shard may follow them. usage_text builds the help from the same rows.
 */
#include "solver/command_line.h"

#include "engine/random.h"

#include <algorithm>
#include <charconv>
#include <set>

namespace velanor::solver {

namespace {

std::string quoted(std::string_view text)
{
    return "\"" + std::string(text) + "\"";
}

// Decimal digits only: no sign, no spaces, no point. Anything else, and a
// number too long for 64 bits, is nothing.
bool digits_only(std::string_view text, long long& value)
{
    // from_chars would take a leading minus and would stop quietly at the x of "12x", so the text
    // is tested whole before it is parsed.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
        return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// Unlike digits_only this also accepts a number too long for 64 bits, which lets deal_number call
// it out of range instead of not a number.
bool looks_like_a_number(std::string_view text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// An option's value: a whole number within [low, high].
long long whole_number(std::string_view text, long long low, long long high, std::string_view what)
{
    long long value = 0;
    // The value is compared only once digits_only has succeeded, so a number that overflows is
    // refused like any other bad text.
    if (!digits_only(text, value) || value < low || value > high)
        throw usage_error(std::string(what) + " must be a whole number from " + std::to_string(low) + " to " +
                          std::to_string(high) + ", not " + quoted(text));
    return value;
}

const std::string deal_numbers = "deals are whole numbers from 1 to " + std::to_string(last_deal_number);

// One deal number, or why it is none.
std::int32_t deal_number(std::string_view text)
{
    long long value = 0;
    // The range is tested on the 64-bit value, before the cast narrows it.
    if (digits_only(text, value) && value >= 1 && value <= last_deal_number)
        return static_cast<std::int32_t>(value);
    // From here on the text is refused, and the cases only choose the message. "000" counts as
    // zero; a digit string that is not zero can only be too large, even one of thirty digits. "-5"
    // is shown bare, while "abc", a lone "-" and the empty text are put in quotes.
    const bool zero = looks_like_a_number(text) && text.find_first_not_of('0') == std::string_view::npos;
    if (looks_like_a_number(text) && !zero)
        throw usage_error(std::string(text) + " is out of range: " + deal_numbers);
    if (zero || (text.size() > 1 && text[0] == '-' && looks_like_a_number(text.substr(1))))
        throw usage_error(std::string(text) + " is not a deal number: " + deal_numbers);
    throw usage_error(quoted(text) + " is not a deal number: " + deal_numbers + ", a range is FIRST-LAST");
}

deal_range deals_of(std::string_view text)
{
    // The search starts at the second character, so a leading minus stays with its number: "-5" is
    // refused as a single deal, and "-5-9" splits into "-5" and "9".
    const auto dash = text.find('-', 1);
    if (dash == std::string_view::npos) {
        const std::int32_t deal = deal_number(text);
        return {deal, deal};
    }
    if (dash + 1 == text.size())
        throw usage_error("The range " + std::string(text) + " has no last deal");
    deal_range r;
    // deal_number knows only its own half, so its message is wrapped to show the whole range the
    // user typed.
    try {
        r = {deal_number(text.substr(0, dash)), deal_number(text.substr(dash + 1))};
    } catch (const usage_error& e) {
        throw usage_error("In the range " + std::string(text) + ": " + e.what());
    }
    // Equal ends pass: 7-7 is the one deal 7.
    if (r.last < r.first)
        throw usage_error("The range " + std::string(text) + " runs backwards: write it " +
                          std::to_string(r.last) + "-" + std::to_string(r.first));
    return r;
}

// "K/N": shard K of N, K from 1 to N.
shard shard_of(std::string_view text)
{
    const auto slash = text.find('/');
    long long index = 0;
    long long count = 0;
    // The missing slash must be tested first: npos + 1 wraps to 0, and the whole text would be
    // read as N. "1/2/3" fails because "2/3" is not all digits.
    if (slash == std::string_view::npos || !digits_only(text.substr(0, slash), index) ||
        !digits_only(text.substr(slash + 1), count) || count < 1 || count > last_deal_number || index < 1 ||
        index > count)
        throw usage_error("--shard must be K/N, N a whole number from 1 to " +
                          std::to_string(last_deal_number) + " and K from 1 to N, not " + quoted(text));
    return {static_cast<std::int32_t>(index), static_cast<std::int32_t>(count)};
}

// What the command line has said so far.
struct reading {
    solve_options options;
    shard part;
    // These are views into the caller's argument text, which must outlive the reading.
    std::vector<std::string_view> words; // the deals, or with --summarize the files
    std::set<std::string_view> given;    // the options that only a solving run takes
};

struct option_row {
    std::string_view name;
    std::string_view value; // the value's name; empty for a switch
    std::string_view help;  // its lines break at '\n'
    bool solving_only;      // meaningless with --summarize
    void (*apply)(reading& r, std::string_view value);
};

// Every option, in the order --help lists them.
constexpr option_row option_rows[] = {
    {"--budget-positions", "N",
     "give up on a deal after N positions (default 4000000),\nwhich gives the same answers on every machine",
     true,
     [](reading& r, std::string_view v) {
         // The lower bound of 1 keeps 0 free to mean that no budget was named.
         r.options.budget_positions =
             static_cast<std::uint64_t>(whole_number(v, 1, 1'000'000'000'000, "--budget-positions"));
     }},
    {"--budget-ms", "N",
     "give up on a deal after N milliseconds; with --budget-positions an\nouter limit only, alone the budget "
     "(answers then\ndepend on the machine's speed)",
     true,
     [](reading& r, std::string_view v) {
         r.options.budget_ms = static_cast<int>(whole_number(v, 1, 86'400'000, "--budget-ms"));
     }},
    {"--moves", "", "print the winning moves under each deal's line, one a line", true,
     [](reading& r, std::string_view) { r.options.moves = true; }},
    {"--threads", "N", "solve N deals at a time (default 1)", true,
     [](reading& r, std::string_view v) {
         r.options.threads = static_cast<int>(whole_number(v, 1, 256, "--threads"));
     }},
    {"--shard", "K/N",
     "solve only the Kth deal and every Nth after it, K from 1 to N,\n"
     "so that N runs share the deals",
     true, [](reading& r, std::string_view v) { r.part = shard_of(v); }},
    {"--summarize", "",
     "read the deal lines of earlier runs from the FILEs and print\n"
     "the summary of them all, as one run would",
     false, [](reading& r, std::string_view) { r.options.summarize = true; }},
    {"--help", "", "print this text", false, [](reading& r, std::string_view) { r.options.help = true; }},
};

// Names must match exactly, so "--threads=4" is unknown. "-h" has no row and therefore does not
// show in the help.
const option_row* option_named(std::string_view name)
{
    if (name == "-h")
        name = "--help";
    for (const option_row& row : option_rows)
        if (row.name == name)
            return &row;
    return nullptr;
}

void read_deals(reading& r)
{
    for (const std::string_view word : r.words)
        r.options.deals.add(deals_of(word));
    // The shard is set before the size is tested, so that the limit falls on this run's share and
    // not on all the deals named.
    r.options.deals.set_shard(r.part);
    if (r.options.deals.size() > most_deals)
        throw usage_error("At most " + std::to_string(most_deals) +
                          " deals in one run: spread more over several runs with --shard K/N");
}

void read_files(reading& r)
{
    // The set is sorted, so the option named is the first by spelling, not the first typed:
    // --threads 2 --moves gives --moves.
    if (!r.given.empty())
        throw usage_error(std::string(*r.given.begin()) + " does not go with --summarize");
    for (const std::string_view word : r.words)
        r.options.files.emplace_back(word);
    if (r.options.files.empty())
        throw usage_error("--summarize needs the files of the runs to summarize");
}

} // namespace

std::string usage_text()
{
    std::string text = "Usage: velanor-solve";
    for (const option_row& row : option_rows)
        if (row.solving_only)
            text.append(" [")
                .append(row.name)
                .append(row.value.empty() ? "" : " ")
                .append(row.value)
                .append("]");
    text.append(" DEAL|FIRST-LAST ...\n"
                "       velanor-solve --summarize FILE...\n"
                "Tells for each numbered deal whether it can be won, every card's place known.\n"
                "Deals are whole numbers from 1 to ")
        .append(std::to_string(last_deal_number))
        .append("; FIRST-LAST takes every deal from FIRST to LAST.\n");
    for (const option_row& row : option_rows) {
        std::string name = std::string(row.name);
        if (!row.value.empty())
            name.append(" ").append(row.value);
        // At least two spaces follow the name, and the help starts no nearer than 17 characters:
        // "--moves" is padded to 17, "--budget-positions N" from 20 to 22.
        name.resize(std::max<std::size_t>(name.size() + 2, 17), ' ');
        text.append("  ").append(name);
        // The name is already padded here, so a continued line is indented by its length plus the
        // two leading spaces, 19 for a name padded to 17.
        for (const char c : row.help)
            text.append(c == '\n' ? "\n" + std::string(2 + name.size(), ' ') : std::string(1, c));
        text.append("\n");
    }
    text.append("While standard error is a terminal, the progress is shown there.\n"
                "Exit status: 0 when every line is written, 1 on a failure (said on standard error),\n"
                "2 on a bad command line.\n");
    return text;
}

// The program name must not be in args: the loop starts at index 0 and would take it for a deal.
solve_options parse_command_line(const std::vector<std::string_view>& args)
{
    reading r;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg.size() < 2 || arg[0] != '-' || (arg[1] >= '0' && arg[1] <= '9')) {
            r.words.push_back(arg); // a deal, or a negative number to be refused as one
            continue;
        }
        const option_row* row = option_named(arg);
        if (row == nullptr)
            throw usage_error("Unknown option " + std::string(arg));
        std::string_view value;
        if (!row->value.empty()) {
            if (i + 1 >= args.size())
                throw usage_error(std::string(arg) + " needs a value, " + std::string(row->value));
            // The next argument is taken whatever it looks like, and the loop skips it: in
            // "--threads --moves" the second is refused as a number, not applied as a switch.
            value = args[++i];
        }
        if (row->solving_only)
            r.given.insert(row->name);
        row->apply(r, value);
    }
    // Help wins over missing or malformed deals, but an unknown option or a bad option value has
    // already thrown in the loop.
    if (r.options.help)
        return r.options;
    if (r.options.summarize) {
        read_files(r);
        return r.options;
    }
    if (r.words.empty())
        throw usage_error("Name at least one deal");
    read_deals(r); // a shard may take none of them: its run says "0 deals"
    return r.options;
}

} // namespace velanor::solver
