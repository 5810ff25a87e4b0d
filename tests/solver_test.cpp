// The solver: its answers, and its winning lines replayed through the game's
// own procedures from the deal the game itself deals.

#include "solver/background.h"
#include "solver/batch.h"
#include "solver/command_line.h"
#include "solver/deal.h"
#include "solver/solver.h"
#include "solver/transposition_table.h"
#include "solver/best_guess.h"
#include "support/board.h"

#include <gtest/gtest.h>

#include <array>
#include <condition_variable>
#include <mutex>
#include <random>
#include <string>
#include <vector>

namespace velanor {
namespace {

using solver::answer;
using solver::verdict;
using testing::board;

// A full ace pile of suit letter s from its Ace up, less its last `missing` cards.
std::string pile_text(char s, int missing = 0)
{
    static constexpr const char* ranks[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    std::string text;
    for (int n = 0; n < 25 - missing; ++n)
        text += std::string(" ") + ranks[(n + 1) / 2] + s;
    return text;
}

// A budget of positions alone: the same answer on any machine, at any load.
solver::search_budget positions(std::uint64_t count)
{
    return {count, 0};
}

answer solve(const game& g, std::uint64_t budget = 2'000'000)
{
    solver::solver s(200'000);
    return s.solve(solver::position::from_tables(g.tables), positions(budget));
}

// Makes each move with the game's procedures, as the mouse would, checking
// after each that the solver's own position agrees with the game's tables.
void replay(game& g, const answer& a)
{
    auto mine = solver::position::from_tables(g.tables);
    for (std::size_t i = 0; i < a.moves.size(); ++i) {
        const solver::move m = a.moves[i];
        if (solver::is_turn(m)) {
            g.next_tablet_card();
        } else {
            g.source_pile = m.from;
            ASSERT_TRUE(g.column_to_column(m.to))
                << "move " << i << ": " << int{m.from} << " to " << int{m.to};
        }
        ASSERT_TRUE(mine.play(m)) << "move " << i;
        ASSERT_EQ(mine.key(), solver::position::from_tables(g.tables).key()) << "after move " << i;
    }
}

void expect_won(game& g)
{
    for (int p = 0; p < 4; ++p) {
        EXPECT_EQ(g.ace(p)[a_second_rank], king) << "pile " << p;
        EXPECT_EQ(g.ace(p)[a_highest_slot], 28) << "pile " << p;
    }
    EXPECT_EQ(g.score, 200);
}

TEST(Solver, WinningLinesOfNumberedDealsReplayThroughTheGame)
{
    int replayed = 0;
    for (std::int32_t deal = 1; deal <= 40 && replayed < 3; ++deal) {
        board b;
        b.g.new_game(deal);
        const answer a = solve(b.g, 1'000'000);
        if (a.result != verdict::winnable)
            continue;
        SCOPED_TRACE("deal " + std::to_string(deal));
        replay(b.g, a);
        expect_won(b.g);
        EXPECT_EQ(b.window.win_dialogs_shown, 1);
        ++replayed;
    }
    EXPECT_EQ(replayed, 3);
}

// The beam searches build their lines from the steps they kept, a level at
// a time: each line must still replay to the win, and come out the same on
// a reused solver as on a fresh one.
TEST(Solver, BeamSearchLinesReplayThroughTheGameAndRepeat)
{
    const solver::search_budget budget = positions(3'000'000);
    solver::solver reused(200'000);
    int replayed = 0;
    for (std::int32_t deal = 1; deal <= 40 && replayed < 3; ++deal) {
        board b;
        b.g.new_game(deal);
        const auto start = solver::position::from_tables(b.g.tables);
        const answer a = reused.solve_by_beams(start, budget);
        if (a.result != verdict::winnable)
            continue;
        SCOPED_TRACE("deal " + std::to_string(deal));
        EXPECT_EQ(reused.solve_by_beams(start, budget).moves, a.moves);
        EXPECT_EQ(solver::solver(200'000).solve_by_beams(start, budget).moves, a.moves);
        replay(b.g, a);
        expect_won(b.g);
        ++replayed;
    }
    EXPECT_EQ(replayed, 3);
}

// The position keeps its key up to date move by move (a number in or out
// for each card laid or taken, the tablet taken in eight cards at a time):
// after any sequence of moves, of every kind, it must equal the key of a
// position made afresh from the game's tables, which played the same moves.
TEST(Solver, KeysKeptMoveByMoveEqualKeysMadeAfreshInRandomPlay)
{
    enum kind { turn, tablet_to_column, tablet_to_aces, run, merge, column_to_aces, back_from_aces, kinds };
    std::array<int, kinds> made{};
    std::mt19937 random(20261219);
    for (std::int32_t deal = 1; deal <= 60; ++deal) {
        board b;
        b.g.new_game(deal);
        auto mine = solver::position::from_tables(b.g.tables);
        for (int step = 0; step < 300; ++step) {
            // Every move the position allows, by kind; one kind is drawn
            // first, so that the rare ones (merges, cards back from the
            // aces) are made often.
            std::array<std::vector<solver::move>, kinds> legal;
            auto offer = [&](solver::move m) {
                auto copy = mine;
                if (!copy.play(m))
                    return;
                bool merges = false;
                const bool from_column = m.from < solver::column_count;
                const bool to_column = m.to < solver::column_count;
                if (from_column && to_column)
                    mine.run_start(m.from, m.to, merges);
                const kind k = solver::is_turn(m) ? turn
                    : m.from == pile_tablet       ? (to_column ? tablet_to_column : tablet_to_aces)
                    : !from_column                ? back_from_aces
                    : !to_column                  ? column_to_aces
                    : merges                      ? merge
                                                  : run;
                legal[static_cast<std::size_t>(k)].push_back(m);
            };
            offer(solver::turn_tablet);
            for (int from : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13, 14, 15, 16})
                for (int to : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13, 14, 15})
                    offer({static_cast<std::int8_t>(from), static_cast<std::int8_t>(to)});
            std::vector<int> open;
            for (int k = 0; k < kinds; ++k)
                if (!legal[static_cast<std::size_t>(k)].empty())
                    open.push_back(k);
            if (open.empty())
                break;
            const int k = open[random() % open.size()];
            const auto& moves = legal[static_cast<std::size_t>(k)];
            const solver::move m = moves[random() % moves.size()];
            SCOPED_TRACE("deal " + std::to_string(deal) + ", step " + std::to_string(step));
            if (solver::is_turn(m)) {
                b.g.next_tablet_card();
            } else {
                b.g.source_pile = m.from;
                ASSERT_TRUE(b.g.column_to_column(m.to)) << int{m.from} << " to " << int{m.to};
            }
            ASSERT_TRUE(mine.play(m));
            ++made[static_cast<std::size_t>(k)];
            ASSERT_EQ(mine.key(), solver::position::from_tables(b.g.tables).key());
        }
    }
    for (int k = 0; k < kinds; ++k)
        EXPECT_GE(made[static_cast<std::size_t>(k)], 20) << "moves of kind " << k;
}

TEST(Solver, OneMoveFromTheEndIsSolvedInThatMove)
{
    // The second King of Clubs waits on the tablet, face up.
    board b("tablet: [KC]\nace 0:" + pile_text('H') + "\nace 1:" + pile_text('S') +
            "\nace 2:" + pile_text('D') + "\nace 3:" + pile_text('C', 1) + "\nscore: 198");
    const answer a = solve(b.g);
    ASSERT_EQ(a.result, verdict::winnable);
    ASSERT_EQ(a.moves.size(), 1u);
    replay(b.g, a);
    expect_won(b.g);
}

TEST(Solver, ADeadlockIsAnsweredNotWinnable)
{
    // Each 3 of Hearts covers a 2 of Hearts and has no black 4 to go to: the
    // black 4s are on the aces under Kings that no empty column will take.
    board b("tablet: 4H 5H [6H] 7H 8H 4H 5H 6H 7H 8H\n"
            "ace 0: AH\nace 1:" +
            pile_text('S') + "\nace 2:" + pile_text('D') + "\nace 3:" + pile_text('C') +
            "\n"
            "col 0: JH\ncol 1: #2H 3H\ncol 2: #2H 3H\ncol 3: #9H 9H\ncol 4: #10H 10H\ncol 5: JH\n"
            "col 6: QH\ncol 7: QH\ncol 8: KH\ncol 9: KH");
    EXPECT_EQ(solve(b.g).result, verdict::not_winnable);
    // A search called off before its end proves nothing.
    std::atomic<bool> called_off{true};
    solver::solver s(200'000);
    EXPECT_EQ(s.solve(solver::position::from_tables(b.g.tables), positions(2'000'000), &called_off).result,
              verdict::undecided);
}

// The King of Diamonds is the only place the second Queen of Spades can
// go, and she the only place for the Jack of Hearts that covers a 10 of
// Hearts. With one Queen of Spades up, the quick and beam searches send the
// King up at once, and again each time it is taken back to a column: they
// cannot win. The full search keeps it in its column and wins.
TEST(Solver, AWinThatNeedsACardTheQuickSearchesSendUpIsStillFound)
{
    board b("tablet: KS KS QH QH 10H [QS]\n"
            "ace 0:" +
            pile_text('H', 8) + "\nace 1:" + pile_text('S', 3) + "\nace 2:" + pile_text('D', 1) +
            "\nace 3:" + pile_text('C') +
            "\n"
            "col 0: KD\ncol 1: #10H JH\ncol 2: #KH #KH JH\nscore: 176");
    const auto start = solver::position::from_tables(b.g.tables);
    const solver::card king = solver::make_card(2, solver::king_rank);
    ASSERT_EQ(start.col(0).top(), king);
    EXPECT_TRUE(solver::eager_to_aces(start, king));
    EXPECT_FALSE(solver::safe_to_aces(start, king));
    EXPECT_EQ(solver::solver(200'000).solve_by_beams(start, positions(300'000)).result, verdict::undecided);

    const answer a = solve(b.g);
    ASSERT_EQ(a.result, verdict::winnable);
    replay(b.g, a);
    for (int p = 0; p < 4; ++p)
        EXPECT_EQ(b.g.ace(p)[a_highest_slot], 28) << "pile " << p;
}

TEST(Solver, TheSameDealGetsTheSameAnswerEveryTime)
{
    const solver::search_budget budget = positions(2'000'000);
    solver::solver reused(200'000);
    for (const std::int32_t deal : {3, 20}) {
        const auto start = solver::position::from_tables(solver::dealt_tables(deal));
        const answer first = reused.solve(start, budget);
        const answer again = reused.solve(start, budget);
        const answer fresh = solver::solver(200'000).solve(start, budget);
        EXPECT_EQ(first.result, again.result) << "deal " << deal;
        EXPECT_EQ(first.result, fresh.result) << "deal " << deal;
        EXPECT_EQ(first.moves, again.moves) << "deal " << deal;
        EXPECT_EQ(first.moves, fresh.moves) << "deal " << deal;
    }
}

TEST(Solver, TheTableOfPositionsKeepsToItsBound)
{
    solver::transposition_table table(3000); // 4096 slots, used up to 3/4
    EXPECT_EQ(table.bytes(), 4096u * 8u);
    using outcome = solver::transposition_table::outcome;
    std::uint64_t key = 0x9e3779b97f4a7c15ull;
    std::size_t added = 0;
    for (int i = 0; i < 5000; ++i, key = key * 6364136223846793005ull + 1442695040888963407ull)
        added += table.add(key) == outcome::added;
    EXPECT_EQ(added, 3072u);
    EXPECT_EQ(table.add(key), outcome::full);
    table.clear();
    EXPECT_EQ(table.add(key), outcome::added);
    EXPECT_EQ(table.add(key), outcome::seen);
    EXPECT_EQ(table.bytes(), 4096u * 8u);
}

TEST(Solver, OnItsOwnThreadOnlyTheNewestPositionIsAnswered)
{
    std::mutex lock;
    std::condition_variable answered;
    std::vector<std::pair<std::uint64_t, verdict>> answers;
    {
        solver::background_solver worker(positions(2'000'000), 200'000,
                                         [&](std::uint64_t ticket, const answer& a) {
                                             const std::lock_guard<std::mutex> guard(lock);
                                             answers.emplace_back(ticket, a.result);
                                             answered.notify_one();
                                         });
        worker.solve(solver::position::from_tables(solver::dealt_tables(18))); // a hard one, cut short
        const std::uint64_t newest = worker.solve(solver::position::from_tables(solver::dealt_tables(3)));
        std::unique_lock<std::mutex> guard(lock);
        ASSERT_TRUE(answered.wait_for(guard, std::chrono::seconds(10), [&] { return !answers.empty(); }));
        EXPECT_EQ(answers.front().first, newest);
        EXPECT_EQ(answers.front().second, verdict::winnable);
        guard.unlock();
        worker.solve(solver::position::from_tables(solver::dealt_tables(18)));
        worker.cancel(); // and nothing more is answered; the worker stops with the scope
    }
    EXPECT_EQ(answers.size(), 1u);
}

// --- numbered deals -------------------------------------------------------------

TEST(NumberedDeals, OneNumberAlwaysDealsTheSameGame)
{
    board b;
    b.g.new_game(12345);
    EXPECT_EQ(b.g.current_deal, 12345);
    const game_tables first = b.g.tables;
    b.g.new_game(12346);
    EXPECT_FALSE(b.g.tables.layout_start == first.layout_start);
    b.g.new_game(12345);
    EXPECT_TRUE(b.g.tables.layout_start == first.layout_start);
    EXPECT_TRUE(b.g.tables.tablet_start == first.tablet_start);
    // The tools deal it the same way.
    const game_tables tool = solver::dealt_tables(12345);
    EXPECT_TRUE(tool.layout_start == first.layout_start);
    EXPECT_TRUE(tool.tablet_start == first.tablet_start);
}

TEST(NumberedDeals, NewGameDrawsANumberInRangeAndRestartKeepsIt)
{
    testing::memory_store store;
    testing::fake_window window;
    game g(window, store); // the clock, not a fixed seed
    for (int i = 0; i < 20; ++i) {
        g.new_game();
        EXPECT_GE(g.current_deal, 1);
        EXPECT_LE(g.current_deal, last_deal_number);
        const game_tables dealt = g.tables;
        const std::int32_t number = g.current_deal;
        g.restart_game();
        EXPECT_EQ(g.current_deal, number);
        EXPECT_TRUE(g.tables.layout == dealt.layout_start);
        game replay(window, store);
        replay.new_game(g.current_deal);
        EXPECT_TRUE(replay.tables.layout_start == dealt.layout_start);
        EXPECT_TRUE(replay.tables.tablet_start == dealt.tablet_start);
    }
}

// --- velanor-solve ------------------------------------------------------------------

TEST(SolveCommandLine, ReadsOptionsDealsAndRanges)
{
    const auto o =
        solver::parse_command_line({"--budget-ms", "250", "--moves", "--threads", "4", "17", "3-5"});
    EXPECT_EQ(o.budget_ms, 250);
    EXPECT_EQ(o.budget().positions, 0u); // the time alone, as before
    EXPECT_EQ(o.budget().milliseconds, 250);
    const auto counted =
        solver::parse_command_line({"--budget-positions", "500000", "--budget-ms", "9000", "1"});
    EXPECT_EQ(counted.budget().positions, 500'000u);
    EXPECT_EQ(counted.budget().milliseconds, 9000);
    EXPECT_EQ(solver::budget_text(counted.budget()), "500000 positions a deal, at most 9000 ms");
    // Named by neither, the budget counts positions, with no limit of time.
    const auto plain = solver::parse_command_line({"1"});
    EXPECT_EQ(plain.budget().positions, solver::default_budget_positions);
    EXPECT_EQ(plain.budget().milliseconds, 0);
    EXPECT_EQ(solver::budget_text(plain.budget()),
              std::to_string(solver::default_budget_positions) + " positions a deal");
    EXPECT_EQ(solver::budget_text(o.budget()), "250 ms a deal");
    EXPECT_TRUE(o.moves);
    EXPECT_EQ(o.threads, 4);
    EXPECT_EQ(o.deals, (std::vector<std::int32_t>{17, 3, 4, 5}));
    EXPECT_EQ(solver::parse_command_line({"2147483647"}).deals.back(), 2147483647);
}

TEST(SolveCommandLine, RefusesWhatIsNotADealOrAnOption)
{
    const std::vector<std::vector<std::string_view>> bad{
        {},
        {"0"},
        {"2147483648"},
        {"-3"},
        {"5-3"},
        {"1-"},
        {"x"},
        {"12a"},
        {"--threads", "0"},
        {"--budget-ms"},
        {"--fast", "1"},
        {"1-20000000"},
        {"--budget-positions", "0", "1"},
        {"--budget-positions", "-5", "1"},
        {"--budget-positions"},
    };
    for (const auto& args : bad) {
        std::string joined;
        for (auto a : args)
            joined += std::string(a) + " ";
        EXPECT_THROW(solver::parse_command_line(args), solver::usage_error) << joined;
    }
}

TEST(SolveCommandLine, PrintsALinePerDealAndTheSummary)
{
    solver::deal_result won;
    won.deal = 17;
    won.found.result = verdict::winnable;
    won.found.moves.assign(143, solver::turn_tablet);
    won.found.milliseconds = 12.4;
    solver::deal_result lost;
    lost.deal = 18;
    lost.found.result = verdict::not_winnable;
    lost.found.milliseconds = 340;
    solver::deal_result open;
    open.deal = 19;
    open.found.milliseconds = 1000.2;
    EXPECT_EQ(solver::result_line(won), "deal 17: winnable, 143 moves, 12 ms");
    EXPECT_EQ(solver::result_line(lost), "deal 18: not winnable, 340 ms");
    EXPECT_EQ(solver::result_line(open), "deal 19: undecided after 1000 ms");
    solver::tally all;
    for (const auto* r : {&won, &lost, &open})
        all.add(*r);
    EXPECT_EQ(all.summary(),
              "3 deals: 1 winnable, 1 not winnable, 1 undecided; median 340 ms, slowest 1000 ms");
}

TEST(SolveCommandLine, SolvesDealsOnThreadsAndReportsThemInOrder)
{
    const std::vector<std::int32_t> deals{20, 3, 20};
    std::vector<std::int32_t> reported;
    solver::solve_deals(deals, positions(200'000), 3, [&](const solver::deal_result& r) {
        reported.push_back(r.deal);
        EXPECT_TRUE(r.start.key() == solver::position::from_tables(solver::dealt_tables(r.deal)).key());
        if (r.found.result == verdict::winnable) {
            EXPECT_NE(solver::move_lines(r).find(" to "), std::string::npos);
        }
    });
    EXPECT_EQ(reported, deals);
}

} // namespace
} // namespace velanor

namespace velanor {
namespace {

using testing::board;

solver::move guess_for(const std::string& text)
{
    board b(text);
    const auto guess = solver::best_guess(solver::position::from_tables(b.g.tables));
    return guess ? *guess : solver::move{-1, -1};
}

// Where no winning line is known, the Hint's move is the one a player would
// make first: a card up to the aces, a card turned up, a card from the
// tablet; a turn of the tablet before a move that changes nothing.
TEST(BestGuess, OffersTheMoveThatGetsFurthest)
{
    const struct {
        const char* position;
        solver::move wanted;
    } cases[] = {
        {"col 0: 9C\ncol 1: AD\ncol 2: ## 8S\ntablet: [3H] 4C", {1, 12}},
        {"col 0: 9C\ncol 2: #4D 8H\ncol 3: 9S 8D\ntablet: [3H] 4C", {2, 0}},
        {"col 0: 9S 8D\ncol 1: 9C\ntablet: [7S] 4C", {16, 0}},
        {"col 0: 9S 8D\ncol 1: 9C\ntablet: [4H] 4C", {25, 25}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(guess_for(c.position), c.wanted) << c.position;
}

TEST(BestGuess, OffersNothingWhereNoMoveIsLeft)
{
    board b("col 0: 9C\ncol 1: 9S");
    EXPECT_FALSE(solver::best_guess(solver::position::from_tables(b.g.tables)).has_value());
}

} // namespace
} // namespace velanor
