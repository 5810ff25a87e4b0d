// velanor-solve as a command, run as a player runs it: what it writes, its
// exit status and its messages, on a closed pipe, a full disk, under a
// memory limit and on a terminal.

#include "solve/run_program.h"
#include "solve/scratch_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace velanor {
namespace {

using testing::program_setup;
using testing::run_program;

const std::string solve_program = VELANOR_SOLVE;

// A final newline does not add an empty line: "a\nb\n" gives two lines. Blank lines in the middle
// are kept and counted.
std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

using testing::scratch_folder;

// The address space a sanitizer reserves for its shadow memory does not fit
// under any memory limit.
constexpr bool under_address_sanitizer =
#if defined(__SANITIZE_ADDRESS__)
    true;
#else
    false;
#endif

TEST(SolveCommand, StreamsTenMillionDealsUnderAMemoryLimitUntilThePipeCloses)
{
    program_setup setup;
    // With the signal ignored, a write to the closed pipe fails with an error that the program can
    // report. Under the default action the signal would end it with no message, and the status
    // would be 128 plus the signal's number.
    setup.ignore_sigpipe = true;
    setup.lines_wanted = 3;
    // 1 shifted by 30 is 1 GiB. Ten million deals have to stream within it, so results cannot
    // simply pile up.
    if (!under_address_sanitizer)
        setup.address_space = std::size_t{1} << 30;
    const auto run = run_program(solve_program, {"--budget-ms", "1", "1-10000000"}, setup);
    const auto lines = lines_of(run.output);
    // More than three lines may arrive, because one read can bring several before the pipe is
    // closed.
    ASSERT_GE(lines.size(), 3u) << run.errors;
    // rfind with position 0 looks only at the start of the line, so this is a test of the prefix.
    // The lines must come in deal order from 1.
    for (int d = 1; d <= 3; ++d)
        EXPECT_EQ(lines[static_cast<std::size_t>(d - 1)].rfind("deal " + std::to_string(d) + ": ", 0), 0u)
            << lines[static_cast<std::size_t>(d - 1)];
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors, "velanor-solve: cannot write to standard output: Broken pipe\n");
}

TEST(SolveCommand, AFullDiskIsAnErrorWhateverItWrites)
{
    const scratch_folder folder;
    const std::string earlier =
        folder.file("earlier.out",
                    "deal 3: winnable, 278 moves, 1 ms\n1 deals: 1 winnable, 0 not winnable, 0 "
                    "undecided; median 1 ms, slowest 1 ms\n");
    // One command line for each kind of output: deal lines as they come, a deal with its moves,
    // the help text, and the summary of an earlier run. Each must notice that its output was lost.
    const std::vector<std::vector<std::string>> runs{
        {"--budget-ms", "1", "1-3"},
        {"--moves", "--budget-ms", "2000", "3"},
        {"--help"},
        {"--summarize", earlier},
    };
    for (const auto& args : runs) {
        SCOPED_TRACE(args.front());
        program_setup setup;
        // Writes to /dev/full fail as on a disk without space. It is opened anew for each command
        // because run_program closes the descriptor it is given.
        setup.standard_output = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
        ASSERT_GE(setup.standard_output, 0);
        const auto run = run_program(solve_program, args, setup);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.errors, "velanor-solve: cannot write to standard output: No space left on device\n");
    }
}

#if !defined(__SANITIZE_ADDRESS__) // no memory limit fits a sanitizer's shadow memory
TEST(SolveCommand, UnderAMemoryLimitTooSmallToSearchItSaysSoAndFails)
{
    program_setup setup;
    // 24 shifted by 20 is 24 MiB.
    setup.address_space = std::size_t{24} << 20; // the program loads, its table of positions does not fit
    const auto run = run_program(solve_program, {"--budget-ms", "1", "1-3"}, setup);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors, "velanor-solve: out of memory\n");
    // The failure has to come before the first deal line, so no partial result is left behind.
    EXPECT_EQ(run.output, "");
}
#endif

// "-1" starts like an option but must be answered as a bad deal number. The status is 2 for a
// wrong command line, where failures while running give 1. Only the first line of the errors is
// compared, so more text may follow it.
TEST(SolveCommand, ANegativeNumberIsNotADealNumber)
{
    const auto run = run_program(solve_program, {"-1"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(lines_of(run.errors).at(0),
              "velanor-solve: -1 is not a deal number: deals are whole numbers from 1 to 2147483647");
    EXPECT_EQ(run.output, "");
}

TEST(SolveCommand, MovesNameThePlacesAsTheTableDoes)
{
    const auto run = run_program(solve_program, {"--moves", "--budget-ms", "2000", "3"});
    ASSERT_EQ(run.status, 0) << run.errors;
    const auto lines = lines_of(run.output);
    ASSERT_EQ(lines.at(0).rfind("deal 3: winnable, ", 0), 0u) << lines.at(0);
    // "  Column 2 (AH) to Ace pile 1", "  Tablet 7D to Column 10", "  turn the tablet"
    const std::regex place(R"(\b(?:(?:Column|Ace pile|column|ace pile) \d+\b|Tablet|tablet)\b)");
    std::set<std::string> places;
    // Move lines are the ones indented by two spaces under the deal line; the first line without
    // the indent ends them.
    for (std::size_t i = 1; i < lines.size() && lines[i].rfind("  ", 0) == 0; ++i) {
        // This line holds "tablet" in lower case by design. The pattern also matches lower-case
        // names, so that a wrongly written place is collected and then refused below, and this
        // line would be refused with them.
        if (lines[i] == "  turn the tablet")
            continue;
        for (std::sregex_iterator m(lines[i].begin(), lines[i].end(), place), end; m != end; ++m)
            places.insert((*m)[0]);
    }
    // The fifteen names allowed: Tablet, Column 1 to Column 10 and Ace pile 1 to Ace pile 4.
    std::set<std::string> table_places{"Tablet"};
    for (int c = 1; c <= 10; ++c)
        table_places.insert("Column " + std::to_string(c));
    for (int p = 1; p <= 4; ++p)
        table_places.insert("Ace pile " + std::to_string(p));
    for (const std::string& p : places)
        EXPECT_TRUE(table_places.count(p)) << p;
    // Seeing the highest column and the highest ace pile shows that the numbers are counted from
    // 1; counted from 0 they would stop at 9 and 3.
    EXPECT_TRUE(places.count("Column 10"));
    EXPECT_TRUE(places.count("Ace pile 4"));
}

TEST(SolveCommand, SummarizeReadsBackARunsOwnOutputMovesAndAll)
{
    const scratch_folder folder;
    const auto whole = run_program(solve_program, {"--moves", "--budget-ms", "50", "--threads", "2", "1-8"});
    ASSERT_EQ(whole.status, 0) << whole.errors;
    const auto lines = lines_of(whole.output);
    // Keeps the unsigned subtraction below from wrapping around.
    ASSERT_GE(lines.size(), 5u);
    const auto again = run_program(solve_program, {"--summarize", folder.file("whole.out", whole.output)});
    EXPECT_EQ(again.status, 0) << again.errors;
    // A run closes with five lines after its deals and moves. The first two of them, at size - 5
    // and size - 4, are all that --summarize prints.
    EXPECT_EQ(again.output, lines[lines.size() - 5] + "\n" + lines[lines.size() - 4] + "\n");
    EXPECT_EQ(again.errors, "");
}

TEST(SolveCommand, ShardsTakeEveryDealOnceAndSummarizeTogether)
{
    const scratch_folder folder;
    std::vector<std::string> files;
    // A multiset keeps duplicates, so a deal taken by two shards would push the size past 10.
    std::multiset<int> deals;
    for (int k = 1; k <= 3; ++k) {
        const auto run = run_program(
            solve_program, {"--budget-ms", "1", "--shard", std::to_string(k) + "/3", "1-7", "20-22"});
        ASSERT_EQ(run.status, 0) << run.errors;
        std::vector<int> mine;
        for (const std::string& line : lines_of(run.output))
            if (line.rfind("deal ", 0) == 0)
                mine.push_back(std::stoi(line.substr(5)));
        // Shards count places in the joined ranges, not deal numbers. 1-7 fills places 1 to 7 and
        // 20-22 fills places 8 to 10, so shard 1 takes places 1, 4, 7 and 10, which are the deals
        // 1, 4, 7 and 22.
        const std::vector<std::vector<int>> expected{{1, 4, 7, 22}, {2, 5, 20}, {3, 6, 21}};
        EXPECT_EQ(mine, expected[static_cast<std::size_t>(k - 1)]);
        deals.insert(mine.begin(), mine.end());
        files.push_back(folder.file("shard" + std::to_string(k), run.output));
    }
    EXPECT_EQ(deals.size(), 10u);
    std::vector<std::string> args{"--summarize"};
    args.insert(args.end(), files.begin(), files.end());
    const auto merged = run_program(solve_program, args);
    EXPECT_EQ(merged.status, 0) << merged.errors;
    const auto lines = lines_of(merged.output);
    ASSERT_EQ(lines.size(), 2u) << merged.output;
    EXPECT_EQ(lines[0].rfind("10 deals: ", 0), 0u) << lines[0];
}

TEST(SolveCommand, SummarizeRefusesAMalformedLineWithItsFileAndNumber)
{
    const scratch_folder folder;
    const std::string good = folder.file("good", "deal 1: winnable, 200 moves, 3 ms\n");
    const std::string bad = folder.file("bad", "deal 2: not winnable, 4 ms\ndeal 3: undecided after 1000\n");
    const auto run = run_program(solve_program, {"--summarize", good, bad});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("velanor-solve: " + bad +
                              ":2: not a line of velanor-solve's: \"deal 3: undecided "
                              "after 1000\"\n"),
              std::string::npos)
        << run.errors;
    // One bad line holds back the whole summary, even though the first file was good.
    EXPECT_EQ(run.output, "");
}

TEST(SolveCommand, ShowsItsProgressOnATerminalAndNowhereElse)
{
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    // A system that offers no pseudo-terminal skips the test and does not fail it.
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0)
        GTEST_SKIP() << "no pseudo-terminal here";
    program_setup setup;
    // The program writes its errors to the slave side, and run_program reads them from this master
    // and closes it at the end. O_NOCTTY keeps the terminal from becoming the test's controlling
    // one.
    setup.terminal = master;
    setup.standard_error = ::open(::ptsname(master), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(setup.standard_error, 0);
    const auto on_terminal = run_program(solve_program, {"--budget-ms", "1", "1-3"}, setup);
    EXPECT_EQ(on_terminal.status, 0);
    EXPECT_NE(on_terminal.terminal.find("1 of 3 deals"), std::string::npos) << on_terminal.terminal;
    // Three deal lines and the five closing lines: the progress text must not reach the standard
    // output.
    EXPECT_EQ(lines_of(on_terminal.output).size(), 8u) << on_terminal.output;

    // The same run with its errors sent to a pipe must stay silent there.
    const auto on_pipe = run_program(solve_program, {"--budget-ms", "1", "1-3"});
    EXPECT_EQ(on_pipe.status, 0);
    EXPECT_EQ(on_pipe.errors, "");
}

} // namespace
} // namespace velanor
