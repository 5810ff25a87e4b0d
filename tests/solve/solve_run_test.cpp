// The parts of a velanor-solve run, tried without the program: its command
// line, its walk over the deals, its window of results, its summary and the
// summary read back from earlier runs' files.

#include "engine/place_names.h"
#include "table_events/table_places.h"
#include "solver/batch.h"
#include "solver/command_line.h"
#include "solver/notation.h"
#include "solver/progress.h"
#include "solver/solve_run.h"
#include "solver/summary_file.h"
#include "solve/scratch_folder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <sys/stat.h>

namespace velanor {
namespace {

using solver::answer;
using solver::verdict;

// The views point into the caller's strings, which must outlive them.
std::vector<std::string_view> words(const std::vector<std::string>& args)
{
    return {args.begin(), args.end()};
}

// Walks the list from its first deal to its last. next() fills in d and returns false once no deal
// is left, so the starting 0 is not collected.
std::vector<std::int32_t> deals_of(const solver::deal_list& list)
{
    std::vector<std::int32_t> deals;
    solver::deal_list::walk w(list);
    for (std::int32_t d = 0; w.next(d);)
        deals.push_back(d);
    return deals;
}

TEST(SolveCommandLine, TellsWhatIsWrongWithADealARangeOrAShard)
{
    const std::string range = "deals are whole numbers from 1 to 2147483647";
    // Numbers fail in three ways. A whole number below 1 is not a deal number, even as "000". One
    // above 2147483647 is out of range, also at 20 digits, which no 64-bit integer holds. Other
    // text is quoted and answered with the form of a range. In "-5-7" the first hyphen is a sign,
    // so the range starts at -5. "1-20000000" is well formed but asks for twice the ten million
    // deals that one run allows.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
        {{"-1"}, "-1 is not a deal number: " + range},
        {{"0"}, "0 is not a deal number: " + range},
        {{"000"}, "000 is not a deal number: " + range},
        {{"2147483648"}, "2147483648 is out of range: " + range},
        {{"99999999999999999999"}, "99999999999999999999 is out of range: " + range},
        {{"3.5"}, "\"3.5\" is not a deal number: " + range + ", a range is FIRST-LAST"},
        {{"0x10"}, "\"0x10\" is not a deal number: " + range + ", a range is FIRST-LAST"},
        {{"+5"}, "\"+5\" is not a deal number: " + range + ", a range is FIRST-LAST"},
        {{"12ab34"}, "\"12ab34\" is not a deal number: " + range + ", a range is FIRST-LAST"},
        {{""}, "\"\" is not a deal number: " + range + ", a range is FIRST-LAST"},
        {{"5-3"}, "The range 5-3 runs backwards: write it 3-5"},
        {{"1-"}, "The range 1- has no last deal"},
        {{"0-4"}, "In the range 0-4: 0 is not a deal number: " + range},
        {{"1-2147483648"}, "In the range 1-2147483648: 2147483648 is out of range: " + range},
        {{"-5-7"}, "In the range -5-7: -5 is not a deal number: " + range},
        {{"1-20000000"}, "At most 10000000 deals in one run: spread more over several runs with --shard K/N"},
        {{"--shard", "0/3", "1"},
         "--shard must be K/N, N a whole number from 1 to 2147483647 and K from 1 to N, "
         "not \"0/3\""},
        {{"--shard", "4/3", "1"},
         "--shard must be K/N, N a whole number from 1 to 2147483647 and K from 1 to N, "
         "not \"4/3\""},
        {{"--shard", "1/0", "1"},
         "--shard must be K/N, N a whole number from 1 to 2147483647 and K from 1 to N, "
         "not \"1/0\""},
        {{"--shard", "2", "1"},
         "--shard must be K/N, N a whole number from 1 to 2147483647 and K from 1 to N, "
         "not \"2\""},
        {{"--shard"}, "--shard needs a value, K/N"},
        {{"--threads", "-2", "1"}, "--threads must be a whole number from 1 to 256, not \"-2\""},
        {{"--fast", "1"}, "Unknown option --fast"},
        {{}, "Name at least one deal"},
        {{"--summarize"}, "--summarize needs the files of the runs to summarize"},
        {{"--shard", "1/2", "--summarize", "a"}, "--shard does not go with --summarize"},
    };
    for (const auto& [args, message] : cases) {
        SCOPED_TRACE(args.empty() ? "(nothing)" : args.front());
        try {
            solver::parse_command_line(words(args));
            // Reached only when the parser accepts the arguments. An exception of another type is
            // not caught here and fails the test as well.
            ADD_FAILURE() << "accepted";
        } catch (const solver::usage_error& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
}

TEST(SolveCommandLine, AShardTakesEveryNthDealOfTheRangesInTheirOrder)
{
    // Puts the shard before the ranges and returns only the list of deals, which is used after the
    // argument strings are gone.
    auto shard = [](const std::string& part, const std::vector<std::string>& ranges) {
        std::vector<std::string> args{"--shard", part};
        args.insert(args.end(), ranges.begin(), ranges.end());
        return solver::parse_command_line(words(args)).deals;
    };
    // The two ranges make 16 places. Shard 2 of 3 takes places 2, 5, 8, 11 and 14; place 11 is the
    // first deal of the second range, hence 20, and place 14 is 23.
    EXPECT_EQ(deals_of(shard("2/3", {"1-10", "20-25"})), (std::vector<std::int32_t>{2, 5, 8, 20, 23}));
    // Ranges keep the order in which they were typed, so 7 comes before 3.
    EXPECT_EQ(deals_of(shard("1/1", {"7", "3-4"})), (std::vector<std::int32_t>{7, 3, 4}));
    // Two deals have no third place, and the shard is empty without being an error.
    EXPECT_EQ(deals_of(shard("3/3", {"1-2"})), std::vector<std::int32_t>{});

    // Ten million deals in 1000 shards give 10000 each. The last one is 7 + 9999 * 1000 = 9999007.
    const auto large = shard("7/1000", {"1-10000000"});
    EXPECT_EQ(large.size(), 10000u);
    EXPECT_EQ(large.back(), 9999007); // the 7th deal and every 1000th after it
    const auto whole = solver::parse_command_line({"1-4", "9", "12-15"}).deals;
    // 4 + 1 + 4 deals.
    EXPECT_EQ(whole.size(), 9u);
    EXPECT_EQ(whole.back(), 15);

    // The shards of a run together take each of its deals once.
    std::vector<std::int32_t> all;
    for (int k = 1; k <= 4; ++k) {
        const auto part = deals_of(shard(std::to_string(k) + "/4", {"1-4", "9", "12-15"}));
        all.insert(all.end(), part.begin(), part.end());
    }
    // Shards interleave, so their deals arrive out of order: shard 1 holds places 1, 5 and 9, the
    // deals 1, 9 and 15. After sorting, the comparison shows both a missing deal and one taken
    // twice.
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<std::int32_t>{1, 2, 3, 4, 9, 12, 13, 14, 15}));
}

TEST(SolveCommandLine, TheDealsOfAVeryLargeRangeAreNotSpelledOut)
{
    const auto o = solver::parse_command_line({"1-10000000"});
    EXPECT_EQ(o.deals.size(), 10'000'000u);
    // Spelled out at 4 bytes a deal, the list would need 40 MB. The list object and one range
    // element must together stay below 256 bytes.
    EXPECT_LT(sizeof(o.deals) + sizeof(solver::deal_range), std::size_t{256});
}

// A stand-in for the search, the same for a deal every time: its verdict,
// moves, time and positions made from the deal's key.
answer made_up_answer(const solver::position& start)
{
    // Everything comes from the key alone and nothing is shared, so threads can call this at the
    // same time, and a shard gets the same answer for a deal as the whole run.
    const std::uint64_t k = start.key();
    answer a;
    // Remainder 0 is not winnable, 1 is undecided, and 2 to 6 are winnable. A key of 9 leaves 2,
    // so it is winnable, with 100 + 9 = 109 moves.
    a.result = k % 7 == 0 ? verdict::not_winnable : k % 7 == 1 ? verdict::undecided : verdict::winnable;
    if (a.result == verdict::winnable)
        a.moves.assign(100 + k % 200, solver::turn_tablet);
    // Times run from 0.0 to 39.9 ms in tenths. The fractions matter, because deal lines print
    // whole milliseconds and the summary has to agree with them.
    a.milliseconds = static_cast<double>((k >> 8) % 40) + static_cast<double>((k >> 16) % 10) / 10;
    a.positions = (k >> 24) % 100'000;
    return a;
}

// Gives the made-up answer the signature that solve_deals and run_solve call; the solver passed in
// is not used.
answer made_up(solver::solver&, const solver::position& start)
{
    return made_up_answer(start);
}

TEST(SolveDeals, HoldsNoMoreResultsThanItsWindowOverTenMillionDeals)
{
    solver::deal_list deals;
    deals.add({1, 10'000'000});
    std::int32_t next = 1;
    const auto figures = solver::solve_deals(
        solver::deal_list::walk(deals), 4, made_up,
        [&](const solver::deal_result& r) {
            // Four threads finish their deals in any order, yet the results must be reported
            // strictly in deal order.
            EXPECT_EQ(r.deal, next);
            // Returning false stops the run. After deal 2999 next is 3000 and the run goes on;
            // deal 3000 makes it 3001 and ends it, so only a small part of the ten million is
            // searched.
            return ++next <= 3000;
        },
        16);
    // Also shows that nothing more was reported once the callback had returned false.
    EXPECT_EQ(next, 3001);
    EXPECT_EQ(figures.window, 16u);
    // At least one result must have been held for one to be reported, and the number held at a
    // time may not pass the window of 16.
    EXPECT_GE(figures.most_held, 1u);
    EXPECT_LE(figures.most_held, 16u);
}

TEST(SolveDeals, AFailedSearchOrReportStopsTheRunAndReachesTheCaller)
{
    solver::deal_list deals;
    deals.add({1, 1000});
    // Atomic because the three searching threads all count with it; exactly one of them sees 40.
    std::atomic<int> searches{0};
    std::vector<std::int32_t> reported;
    auto failing = [&](solver::solver&, const solver::position& start) {
        if (++searches == 40)
            throw std::bad_alloc();
        return made_up_answer(start);
    };
    auto keep = [&](const solver::deal_result& r) {
        reported.push_back(r.deal);
        return true;
    };
    // The exception is thrown on a searching thread and must come out of solve_deals in the
    // calling thread with its type kept.
    EXPECT_THROW(solver::solve_deals(solver::deal_list::walk(deals), 3, failing, keep, 8), std::bad_alloc);
    // The 40th search to start is one of the first 42 deals taken (three
    // threads take deals and start searching in either order): nothing after
    // it is reported, since the lines come in deal order.
    EXPECT_LE(reported.size(), 41u);
    // What was reported before the failure must be an unbroken run from deal 1, with no gap where
    // a search was lost.
    for (std::size_t i = 0; i < reported.size(); ++i)
        EXPECT_EQ(reported[i], static_cast<std::int32_t>(i + 1));

    // Now the searches succeed and the report of deal 5 throws. This error has to stop the threads
    // and reach the caller in the same way.
    auto refusing = [](const solver::deal_result& r) -> bool {
        if (r.deal == 5)
            throw std::runtime_error("cannot write");
        return true;
    };
    EXPECT_THROW(solver::solve_deals(solver::deal_list::walk(deals), 3, made_up, refusing, 8),
                 std::runtime_error);
}

TEST(SolveNotation, PilesAreNamedAsTheTableNamesItsPlaces)
{
    // Codes count from 0 and names from 1, so code 9 is "Column 10" and the fourth ace pile is
    // pile_first_ace + 3.
    const std::vector<std::pair<int, std::string>> names{
        {0, "Column 1"},
        {9, "Column 10"},
        {pile_first_ace, "Ace pile 1"},
        {pile_first_ace + 3, "Ace pile 4"},
        {pile_tablet, "Tablet"},
    };
    for (const auto& [code, name] : names)
        EXPECT_EQ(solver::pile_name(code), name);
    // Compares each name with the title the table uses for the same place, so a change of wording
    // on one side alone fails here.
    for (int c = 0; c < 10; ++c)
        EXPECT_EQ(solver::pile_name(c), place_title(column_place(c)));
    for (int p = 0; p < 4; ++p)
        EXPECT_EQ(solver::pile_name(pile_first_ace + p), place_title(ace_place(p)));
    EXPECT_EQ(solver::pile_name(pile_tablet), place_title(place_tablet));
}

TEST(Tally, TheMedianAndTheSlowestAreThoseTheDealLinesPrint)
{
    solver::tally even;
    for (const double ms : {5.4, 0.6, 3.0, 3.49, 9.5, 7.0})
        even.add(verdict::winnable, ms, 0);
    // Printed 5, 1, 3, 3, 10, 7: sorted 1 3 3 5 7 10, the later middle one.
    EXPECT_EQ(even.summary(), "6 deals: 6 winnable, 0 not winnable, 0 undecided; median 5 ms, slowest 10 ms");
    solver::tally odd;
    // 39.6 prints as 40, so the sorted times are 2 2 2 40 40: the median is the third, 2, and the
    // slowest is 40.
    for (const double ms : {2.0, 2.0, 40.0, 2.0, 39.6})
        odd.add(verdict::undecided, ms, 0);
    EXPECT_EQ(odd.summary(), "5 deals: 0 winnable, 0 not winnable, 5 undecided; median 2 ms, slowest 40 ms");
    // An empty tally has no middle element to take, and must give zeros.
    EXPECT_EQ(solver::tally().summary(),
              "0 deals: 0 winnable, 0 not winnable, 0 undecided; median 0 ms, slowest 0 ms");
}

TEST(Progress, SaysHowManyDealsAreDoneHowFastAndHowLongIsLeft)
{
    using namespace std::chrono_literals;
    // 1200 deals in 4 seconds are 300 a second; the 8800 left then need 29.3 seconds, shown as 29.
    EXPECT_EQ(solver::progress_line::text(1200, 10000, 4s), "1200 of 10000 deals, 300 a second, 29 s left");
    // 99900 deals at 10 a second take 9990 seconds, which is 2 hours, 46 minutes and 30 seconds;
    // once hours are shown the seconds are dropped.
    EXPECT_EQ(solver::progress_line::text(100, 100000, 10s),
              "100 of 100000 deals, 10 a second, 2 h 46 min left");
    // 970 deals at 5 a second take 194 seconds, 3 minutes and 14 seconds.
    EXPECT_EQ(solver::progress_line::text(30, 1000, 6s), "30 of 1000 deals, 5 a second, 3 min 14 s left");
    // With no deal done there is no speed to work from, so neither a rate nor a time left is
    // shown.
    EXPECT_EQ(solver::progress_line::text(0, 100, 0s), "0 of 100 deals");
}

using testing::scratch_folder;

// Runs a whole command line with the made-up search and returns all that it writes. The output
// arrives in pieces, which are joined in the order they come.
std::string run_of(const std::vector<std::string>& args)
{
    std::string text;
    solver::run_solve(
        solver::parse_command_line(words(args)), made_up, [&](std::string_view t) { text.append(t); },
        nullptr);
    return text;
}

TEST(SolveRun, TheSummaryOfTheShardsIsTheSummaryOfTheWholeRun)
{
    const std::string whole = run_of({"--threads", "3", "1-300", "1000-1100"});
    // The ranges hold 300 + 101 = 401 deals. The leading newline makes sure that the match starts
    // a line.
    const auto tail = whole.rfind("\n401 deals: ");
    ASSERT_NE(tail, std::string::npos) << whole;
    // Starts after the newline at tail and ends with the newline before "positions searched", so
    // the cut keeps its last line break. With tail at 10 and that newline at 50, the 40 characters
    // from 11 to 50 are taken.
    const std::string summary = whole.substr(tail + 1, whole.find("\npositions searched") - tail);

    const scratch_folder folder;
    std::vector<std::string> files;
    // The shards use the same ranges in the same order as the whole run; other ranges would change
    // which place each deal has.
    for (int k = 1; k <= 4; ++k)
        files.push_back(folder.file(std::to_string(k),
                                    run_of({"--shard", std::to_string(k) + "/4", "1-300", "1000-1100"})));
    std::vector<std::string> args{"--summarize"};
    args.insert(args.end(), files.begin(), files.end());
    std::string merged;
    std::string warnings;
    // The summary and the warnings go to separate callbacks, so a warning cannot slip into the
    // text compared below.
    solver::run_summarize(
        solver::parse_command_line(words(args)), [&](std::string_view t) { merged.append(t); },
        [&](std::string_view t) { warnings.append(t); });
    // The files hold only whole milliseconds, so the two texts can agree only because the whole
    // run also takes its median and slowest time from the printed values.
    EXPECT_EQ(merged, summary);
    EXPECT_EQ(warnings, "");
    EXPECT_NE(summary.find(" not winnable"), std::string::npos);
}

TEST(SummaryFile, RefusesALineARunNeverWritesWithItsFileAndNumber)
{
    const scratch_folder folder;
    // Each text differs from a real run in one point: a deal number of 0, one with a leading zero
    // or one past 2147483647, a missing space before "ms", an extra field, a move under a deal
    // that was not won, an empty line, and a summary whose count does not match the deals above
    // it. The number in the message is the line at fault, counted from 1.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"deal 1: winnable, 3 moves, 2 ms\ndeal 0: winnable, 1 moves, 2 ms\n",
         ":2: not a line of velanor-solve's: \"deal 0: winnable, 1 moves, 2 ms\""},
        {"deal 5: won\n", ":1: not a line of velanor-solve's: \"deal 5: won\""},
        {"deal 05: not winnable, 2 ms\n",
         ":1: not a line of velanor-solve's: \"deal 05: not winnable, 2 ms\""},
        {"deal 5: winnable, 3 moves, 2ms\n",
         ":1: not a line of velanor-solve's: \"deal 5: winnable, 3 moves, 2ms\""},
        {"deal 5: not winnable, 2 ms, 40 positions\n",
         ":1: not a line of velanor-solve's: \"deal 5: not winnable, 2 ms, 40 positions\""},
        {"deal 2147483648: undecided after 2 ms\n",
         ":1: not a line of velanor-solve's: \"deal 2147483648: undecided after 2 ms\""},
        {"deal 5: not winnable, 2 ms\n  Column 1 (AH) to Ace pile 1\n",
         ":2: not a line of velanor-solve's: \"  Column 1 (AH) to Ace pile 1\""},
        {"deal 5: not winnable, 2 ms\n\n", ":2: not a line of velanor-solve's: \"\""},
        {"deal 5: not winnable, 2 ms\n2 deals: 0 winnable, 2 not winnable, 0 undecided; median 2 ms, slowest "
         "2 ms\n",
         ":2: the summary counts 2 deals, the lines above it 1"},
    };
    int n = 0;
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(text);
        // A new name for each case, so the path in the message belongs to this case alone.
        const std::string path = folder.file("run" + std::to_string(++n), text);
        solver::tally all;
        try {
            solver::add_run_file(path, all);
            ADD_FAILURE() << "accepted";
        } catch (const solver::summary_error& e) {
            EXPECT_EQ(std::string(e.what()), path + message);
        }
    }
}

TEST(SummaryFile, ReadsOnlyARegularFileAndNeverWaitsOnAFifo)
{
    const scratch_folder folder;
    const std::string fifo = folder.path("fifo");
    // Nothing ever writes to this fifo, so an ordinary open for reading would wait for a writer
    // and the test would hang.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // An empty name gives the path of the folder itself, so a directory is tried as well as the
    // fifo.
    for (const std::string& path : {fifo, folder.path("")}) {
        solver::tally all;
        try {
            solver::add_run_file(path, all);
            ADD_FAILURE() << path << " read";
        } catch (const solver::summary_error& e) {
            EXPECT_EQ(std::string(e.what()), path + ": not a regular file");
        }
    }
    solver::tally all;
    // A file that does not exist raises the same type of error; its wording is not compared.
    EXPECT_THROW(solver::add_run_file(folder.path("none"), all), solver::summary_error);
}

TEST(SummaryFile, CountsARunWithoutItsSummaryAndWarnsOfIt)
{
    const scratch_folder folder;
    // Ends after a deal line, as a run stopped halfway would. The indented move is accepted
    // because it follows a winnable deal.
    const std::string path = folder.file("cut",
                                         "deal 1: winnable, 200 moves, 3 ms\n  turn the tablet\n"
                                         "deal 2: undecided after 1000 ms\n");
    solver::tally all;
    // A missing summary is a warning, returned as text, and not an exception: the deals that were
    // read still go into the tally.
    EXPECT_EQ(solver::add_run_file(path, all),
              path + ": no summary at its end, so its run may not have finished; its 2 deals are counted");
    // Of the two times, 3 and 1000, the later middle one is the median, so it equals the slowest.
    EXPECT_EQ(all.summary(),
              "2 deals: 1 winnable, 0 not winnable, 1 undecided; median 1000 ms, slowest 1000 ms");

    // Two runs one after the other, each with its summary.
    const std::string both = folder.file(
        "both",
        "deal 1: winnable, 200 moves, 3 ms\n1 deals: 1 winnable, 0 not winnable, 0 undecided; median 3 "
        "ms, slowest 3 ms\nwinnable 100.00 %\ndeal 2: not winnable, 5 ms\n1 deals: 0 winnable, 1 not "
        "winnable, 0 undecided; median 5 ms, slowest 5 ms\n");
    solver::tally two;
    // Each summary is held against the deals since the one before it, so the second "1 deals" fits
    // deal 2 alone. The percentage line between the runs is accepted, and the empty text means
    // there is nothing to warn of.
    EXPECT_EQ(solver::add_run_file(both, two), "");
    // Both runs add to the one tally, with times 3 and 5 and so a median of 5.
    EXPECT_EQ(two.summary(), "2 deals: 1 winnable, 1 not winnable, 0 undecided; median 5 ms, slowest 5 ms");
}

} // namespace
} // namespace velanor
