// The moves the solver tries against the moves the game accepts, on
// positions reached by random play through the game's own procedures: the
// two must agree, or a search that answers "not winnable" could be leaving
// out a move that wins, or winning by a move the game refuses.

#include "solver/solver.h"
#include "support/board.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

// Fewer deals in the slow sanitizer build.
#ifndef VELANOR_MOVE_CHECK_DEALS
#define VELANOR_MOVE_CHECK_DEALS 60
#endif

namespace velanor {
namespace {

using solver::listed_move;
using testing::board;

solver::position position_of(const game& g)
{
    return solver::position::from_tables(g.tables);
}

std::string move_text(const listed_move& m)
{
    return std::to_string(m.turns) + " turns, " + std::to_string(m.drop.from) + " to " +
        std::to_string(m.drop.to);
}

// The drops the mouse can make: from any column, ace pile or the tablet onto
// any column or ace pile, and a column's or the tablet's card dropped back
// on its own pile (which sends it to the aces).
std::vector<solver::move> every_drop()
{
    std::vector<solver::move> drops;
    auto add = [&](int from, int to) {
        drops.push_back({static_cast<std::int8_t>(from), static_cast<std::int8_t>(to)});
    };
    for (int from : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13, 14, 15, 16}) {
        for (int to : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13, 14, 15})
            if (to != from)
                add(from, to);
        if (from < 10 || from == pile_tablet)
            add(from, from);
    }
    return drops;
}

// A copy of the game to try moves on, set to the position under test and
// set again after every move it made: a drop the game refuses changes
// nothing.
class trial_game {
public:
    trial_game() { tries_.set(keys::anamate, false); }

    void look_at(const game& g)
    {
        from_ = &g;
        changed_ = true;
    }

    // The position after `turns` turns of the tablet and the drop, when the
    // game accepts them.
    std::optional<solver::position> try_move(int turns, solver::move drop)
    {
        turn(turns);
        if (!tries_.drop(drop.from, drop.to))
            return std::nullopt;
        changed_ = true;
        return position_of(tries_.g);
    }

    // The tablet's current row after `turns` turns, and the position.
    int current_after(int turns)
    {
        turn(turns);
        return tries_.g.tablet_current();
    }
    solver::position turned(int turns)
    {
        turn(turns);
        return position_of(tries_.g);
    }

private:
    void turn(int turns)
    {
        if (changed_) {
            tries_.g.tables = from_->tables;
            tries_.g.score = from_->score;
        }
        changed_ = turns > 0;
        for (int t = 0; t < turns; ++t)
            tries_.g.next_tablet_card();
    }
    board tries_;
    const game* from_ = nullptr;
    bool changed_ = true;
};

// Every move the game accepts from its position, each with the position it
// leads to: the drops, and after 1, 2 … turns of the tablet its card's
// drops, until the turns bring up a row already seen.
struct accepted_move {
    listed_move m;
    solver::position after;
};
std::vector<accepted_move> moves_the_game_accepts(const game& g, trial_game& trial)
{
    trial.look_at(g);
    static const std::vector<solver::move> drops = every_drop();
    std::vector<accepted_move> accepted;
    std::set<int> rows_seen{g.tablet_current()};
    for (int turns = 0; turns < 64; ++turns) {
        if (turns > 0 && !rows_seen.insert(trial.current_after(turns)).second)
            break;
        for (const solver::move d : drops) {
            if (turns > 0 && d.from != pile_tablet)
                continue; // a turn and another pile's drop are made in either order
            if (const auto after = trial.try_move(turns, d))
                accepted.push_back({{d, turns}, *after});
        }
    }
    return accepted;
}

// What the solver may leave out of its list: a move that leads back to the
// position it left, as the solver counts positions (a King alone in its
// column moved to an empty one), and a card taken back from the aces that
// would at once go up again by the rule that lays cards up unasked.
bool may_be_left_out(const solver::position& before, const accepted_move& a)
{
    if (a.after.key() == before.key())
        return true;
    if (a.m.drop.from < pile_first_ace || a.m.drop.from == pile_tablet)
        return false;
    const solver::card back = a.after.col(a.m.drop.to).top();
    return solver::safe_to_aces(a.after, back);
}

// The kinds of move the random play draws from, one kind first, so that the
// rare ones are made often.
enum move_kind {
    turn,
    tablet_to_column,
    tablet_to_aces,
    whole_run,
    part_of_a_run,
    merge,
    column_to_aces,
    back_from_aces,
    kinds
};
move_kind kind_of(const solver::position& p, solver::move m)
{
    if (solver::is_turn(m))
        return turn;
    const bool to_column = m.to < 10 && m.to != m.from;
    if (m.from == pile_tablet)
        return to_column ? tablet_to_column : tablet_to_aces;
    if (m.from >= pile_first_ace)
        return back_from_aces;
    if (!to_column)
        return column_to_aces;
    bool merges = false;
    const int first = p.run_start(m.from, m.to, merges);
    return merges ? merge : first == p.col(m.from).face_down ? whole_run : part_of_a_run;
}

// Compares the two lists at every position of random play and picks the
// next move of the play from the game's list.
class move_check {
public:
    // Compares the lists at the game's position; false on a disagreement.
    bool check_here(const game& g);
    // Makes a random move of those the game accepted at the last check,
    // of a kind drawn first; false when there is none.
    bool random_move(board& b);
    void count_late_pass(const game& g) { passes_ += g.tablet_current() == g.tablet_last() ? 1 : 0; }
    void new_game() { passes_ = 0; }

    std::array<int, kinds> made{};
    int positions = 0;
    int in_a_late_pass = 0; // positions in a later pass of the tablet, cards having left it
    int short_tablet = 0;   // positions with at most 10 cards left in the tablet: two passes or fewer

private:
    std::mt19937 random_{20270102};
    trial_game trial_;
    solver::solver solver_{1024};
    solver::position here_;
    std::vector<accepted_move> accepted_;
    bool turns_ = false;
    int passes_ = 0;
};

bool move_check::check_here(const game& g)
{
    here_ = position_of(g);
    const std::vector<listed_move> listed = solver_.moves_from(here_);
    accepted_ = moves_the_game_accepts(g, trial_);
    ++positions;
    in_a_late_pass += passes_ > 0 && here_.tablet_size() < 45 ? 1 : 0;
    short_tablet += here_.tablet_size() <= 10 ? 1 : 0;

    // Each move the solver lists, once, is one the game makes, to the same position.
    std::set<std::uint64_t> listed_keys;
    for (const listed_move& m : listed) {
        EXPECT_EQ(std::count(listed.begin(), listed.end(), m), 1) << move_text(m);
        solver::position after = here_;
        for (int t = 0; t < m.turns; ++t)
            EXPECT_TRUE(after.play(solver::turn_tablet)) << move_text(m);
        EXPECT_TRUE(after.play(m.drop)) << move_text(m);
        const auto made_by_game = trial_.try_move(m.turns, m.drop);
        if (!made_by_game) {
            ADD_FAILURE() << "the game refuses " << move_text(m);
            continue;
        }
        EXPECT_EQ(made_by_game->key(), after.key()) << move_text(m);
        listed_keys.insert(after.key());
    }
    // Each move the game accepts leads where one the solver lists leads.
    for (const accepted_move& a : accepted_)
        if (!listed_keys.contains(a.after.key()) && !may_be_left_out(here_, a))
            ADD_FAILURE() << "the solver leaves out " << move_text(a.m);
    // The turn of the tablet: the solver folds it into the move that plays
    // the card it brings up, but turns as the game turns.
    solver::position turned = here_;
    turns_ = turned.play(solver::turn_tablet);
    EXPECT_EQ(turns_, trial_.current_after(1) != g.tablet_current());
    if (turns_) {
        EXPECT_EQ(turned.key(), trial_.turned(1).key());
    }
    return !::testing::Test::HasFailure();
}

bool move_check::random_move(board& b)
{
    std::array<std::vector<solver::move>, kinds> by_kind;
    for (const accepted_move& a : accepted_)
        if (a.m.turns == 0)
            by_kind[kind_of(here_, a.m.drop)].push_back(a.m.drop);
    if (turns_)
        by_kind[turn].push_back(solver::turn_tablet);
    std::vector<int> open;
    for (int k = 0; k < kinds; ++k)
        if (!by_kind[static_cast<std::size_t>(k)].empty())
            open.push_back(k);
    if (open.empty())
        return false;
    // Merges are rare: one is made whenever the game offers it.
    const int k = by_kind[merge].empty() ? open[random_() % open.size()] : merge;
    const auto& moves = by_kind[static_cast<std::size_t>(k)];
    const solver::move m = moves[random_() % moves.size()];
    if (solver::is_turn(m)) {
        count_late_pass(b.g);
        b.g.next_tablet_card();
    } else {
        EXPECT_TRUE(b.drop(m.from, m.to));
    }
    ++made[static_cast<std::size_t>(k)];
    return true;
}

// Random play from each deal, and random play from partway along a winning
// line of the deal, where the tablet has run short: random play alone seldom
// takes more than a few cards from the tablet.
TEST(SolverMoves, TheSolverListsExactlyTheMovesTheGameAccepts)
{
    move_check check;
    solver::solver finder(200'000);
    auto play_at_random = [&](board& b, int steps) {
        for (int step = 0; step < steps; ++step) {
            SCOPED_TRACE("step " + std::to_string(step) + "\n" + b.position());
            if (!check.check_here(b.g) || !check.random_move(b))
                return;
        }
    };
    constexpr int deals = VELANOR_MOVE_CHECK_DEALS;
    for (std::int32_t deal = 1; deal <= deals && !HasFailure(); ++deal) {
        SCOPED_TRACE("deal " + std::to_string(deal));
        board b;
        b.set(keys::anamate, false);
        b.g.new_game(deal);
        check.new_game();
        play_at_random(b, 150);

        b.g.new_game(deal);
        check.new_game();
        const solver::answer won = finder.solve(position_of(b.g), {100'000, 0});
        if (won.result != solver::verdict::winnable)
            continue;
        const int cards_left = static_cast<int>(deal % 10);
        for (std::size_t i = 0; i < won.moves.size() && b.g.tablet_last() >= cards_left; ++i) {
            SCOPED_TRACE("move " + std::to_string(i) + " of the winning line\n" + b.position());
            if (!check.check_here(b.g))
                break;
            const solver::move m = won.moves[i];
            if (solver::is_turn(m)) {
                check.count_late_pass(b.g);
                b.g.next_tablet_card();
            } else {
                ASSERT_TRUE(b.drop(m.from, m.to));
            }
        }
        play_at_random(b, 150);
    }
    EXPECT_GE(check.positions, 300 * deals);
    EXPECT_GE(check.in_a_late_pass, 200 * deals);
    EXPECT_GE(check.short_tablet, 50 * deals);
    for (int k = 0; k < kinds; ++k)
        EXPECT_GE(check.made[static_cast<std::size_t>(k)], deals / 2) << "moves of kind " << k;
}

} // namespace
} // namespace velanor
