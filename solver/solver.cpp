#include "solver/solver.h"

#include <algorithm>

namespace velanor::solver {

namespace {

constexpr int opposite_suit(int suit, int which) { return (suit + 1 + 2 * which) % 4; }
constexpr int same_colour_suit(int suit) { return (suit + 2) % 4; }

// Both copies of rank r of a suit lie on its pile once it holds 2r + 1 cards.
bool holds_both(const position& p, int suit, int rank)
{
    return rank < 0 || p.ace_count(suit) >= 2 * rank + 1;
}

// No card that a player could still want to put on x (the rank below, other
// colour) is off the aces, nor any card that could want one of those.
bool nothing_needs(const position& p, card x)
{
    const int r = rank_of(x);
    const int s = suit_of(x);
    return holds_both(p, opposite_suit(s, 0), r - 1) && holds_both(p, opposite_suit(s, 1), r - 1)
        && holds_both(p, same_colour_suit(s), r - 2);
}

} // namespace

bool safe_to_aces(const position& p, card x)
{
    return p.ace_takes(x) && nothing_needs(p, x);
}

solver::solver(std::size_t table_positions) : table_(table_positions), stack_(max_depth + 1)
{
    line_.reserve(4096);
}

answer solver::solve(const position& start, int milliseconds, const std::atomic<bool>* cancel)
{
    const auto began = std::chrono::steady_clock::now();
    cancel_ = cancel;
    entered_ = 0;
    // A quick look along the moves that make progress finds most wins; only
    // the full search can tell that there is none.
    bool won = search_from(start, true, began + std::chrono::milliseconds(milliseconds / 2));
    if (!won && !(cancel_ && cancel_->load()))
        won = search_from(start, false, began + std::chrono::milliseconds(milliseconds));

    answer a;
    a.result = won ? verdict::winnable : stopped_ || truncated_ ? verdict::undecided : verdict::not_winnable;
    if (won)
        a.moves = line_;
    a.positions = entered_;
    a.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
    return a;
}

bool solver::search_from(const position& start, bool narrow, std::chrono::steady_clock::time_point deadline)
{
    narrow_ = narrow;
    deadline_ = deadline;
    stopped_ = false;
    truncated_ = false;
    line_.clear();
    table_.clear();
    stack_[0] = start;
    play_safe_moves(stack_[0]);
    table_.add(stack_[0].key());
    return search(0, -1);
}

bool solver::out_of_budget()
{
    if ((entered_ & 1023) == 0
        && (std::chrono::steady_clock::now() >= deadline_ || (cancel_ && cancel_->load(std::memory_order_relaxed))))
        stopped_ = true;
    return stopped_;
}

namespace {

bool uses_column(move m, int focus)
{
    return m.to == focus || (m.from == focus && m.to >= pile_first_ace);
}

// The key of a position that must go on with a move on column `focus`:
// another position than the same cards free to go on with any move.
std::uint64_t key_with_focus(const position& p, int focus)
{
    return focus < 0 ? p.key() : p.key() + p.column_key(focus) * 0x9e3779b97f4a7c15ull + 0x2545f4914f6cdd1dull;
}

} // namespace

bool solver::search(int depth, int focus)
{
    const position& here = stack_[static_cast<std::size_t>(depth)];
    if (here.all_in_view()) {
        finish(here);
        return true;
    }
    candidate list[max_candidates];
    int n = candidates(here, list);
    if (focus >= 0)
        n = static_cast<int>(std::remove_if(list, list + n, [&](const candidate& c) { return !uses_column(c.drop, focus); })
                             - list);
    std::stable_sort(list, list + n, [](const candidate& a, const candidate& b) { return a.priority > b.priority; });
    for (int i = 0; i < n; ++i) {
        if (depth + 1 >= max_depth) {
            truncated_ = true;
            return false;
        }
        position& child = stack_[static_cast<std::size_t>(depth + 1)];
        child = here;
        const std::size_t mark = line_.size();
        const int next_focus = make(child, list[i]);
        const auto added = table_.add(key_with_focus(child, next_focus));
        if (added == transposition_table::outcome::full) {
            stopped_ = true;
            return false;
        }
        if (added == transposition_table::outcome::added) {
            ++entered_;
            if (out_of_budget())
                return false;
            if (search(depth + 1, next_focus))
                return true;
            if (stopped_)
                return false;
        }
        line_.resize(mark);
    }
    return false;
}

// Every move the rules allow here, but for moves that lead to a position
// already counted as this one (a King alone in its column moved to another
// empty column, the same card to a second empty column) and for cards taken
// back from the aces that would at once go up again.
int solver::candidates(const position& p, candidate* out) const
{
    int n = 0;
    auto add = [&](int from, int to, int turns, int priority, int focus = -1) {
        if (n < max_candidates)
            out[n++] = {{static_cast<std::int8_t>(from), static_cast<std::int8_t>(to)}, static_cast<std::int8_t>(turns),
                        static_cast<std::int8_t>(priority), static_cast<std::int8_t>(focus)};
    };
    int first_empty = -1;
    for (int c = 0; c < column_count; ++c)
        if (p.col(c).empty() && first_empty < 0)
            first_empty = c;

    // A card on a column: a King to the first empty column only.
    auto onto_columns = [&](card x, int from, int turns, int priority, bool focus_there = false) {
        for (int d = 0; d < column_count; ++d) {
            const column& target = p.col(d);
            if (target.empty() ? d == first_empty && rank_of(x) == king_rank : fits_on(x, target.top()))
                add(from, d, turns, priority, focus_there ? d : -1);
        }
    };

    // The tablet: each card that turning can bring up, by the fewest turns.
    std::uint64_t seen = 0;
    int current = p.tablet_current();
    for (int turns = 0; turns < 64; ++turns) {
        if (current >= 0) {
            if (seen & (std::uint64_t{1} << current))
                break;
            seen |= std::uint64_t{1} << current;
            const card x = p.tablet_card(current);
            if (const auto pile = p.ace_target(x))
                add(pile_tablet, pile, turns, 88 - turns);
            onto_columns(x, pile_tablet, turns, 50 - turns);
        }
        const int next = p.current_after_turn(current);
        if (next == current)
            break;
        current = next;
    }

    for (int s = 0; s < column_count; ++s) {
        const column& source = p.col(s);
        if (source.empty())
            continue;
        const bool uncovers = source.size - 1 == source.face_down && source.face_down > 0;
        if (const auto pile = p.ace_target(source.top()))
            add(s, pile, 0, uncovers ? 100 : source.size == 1 ? 95 : 90);
        for (int d = 0; d < column_count; ++d) {
            if (d == s || (p.col(d).empty() && d != first_empty))
                continue;
            bool merge = false;
            const int first = p.run_start(s, d, merge);
            if (first < 0 || (first == 0 && p.col(d).empty()))
                continue;
            if (first == source.face_down && source.face_down > 0)
                add(s, d, 0, 70 + source.face_down);
            else if (first == 0)
                add(s, d, 0, 65);
            else if (!narrow_)
                add(s, d, 0, 20, s); // the card it leaves on top must be used next
        }
    }

    // Cards taken back from the aces to the columns.
    for (int pile = 0; pile < 4; ++pile) {
        const int suit = p.suit_of_pile(pile);
        if (suit < 0 || p.ace_count(suit) < 2)
            continue;
        const card x = make_card(suit, p.ace_count(suit) / 2);
        if (!narrow_ && !nothing_needs(p, x))
            onto_columns(x, pile_first_ace + pile, 0, 10, true); // as a place for the next move
    }
    return n;
}

// Makes the candidate and the safe moves after it; returns the column the
// next move must use, -1 when any may follow (the safe moves may already
// have used the card that was left on top).
int solver::make(position& p, const candidate& c)
{
    for (int t = 0; t < c.turns; ++t) {
        p.play(turn_tablet);
        line_.push_back(turn_tablet);
    }
    p.play(c.drop);
    line_.push_back(c.drop);
    const int height = c.focus < 0 ? 0 : p.col(c.focus).size;
    play_safe_moves(p);
    return c.focus >= 0 && p.col(c.focus).size == height ? c.focus : -1;
}

void solver::play_safe_moves(position& p)
{
    for (bool moved = true; moved;) {
        moved = false;
        for (int c = 0; c < column_count; ++c) {
            const column& col = p.col(c);
            if (!col.empty() && safe_to_aces(p, col.top())) {
                const move m{static_cast<std::int8_t>(c), p.ace_target(col.top())};
                p.play(m);
                line_.push_back(m);
                moved = true;
            }
        }
    }
}

// Everything in view and the tablet empty: the lowest card on top of a
// column can always go up, since every lower card already has.
void solver::finish(position p)
{
    while (!p.won()) {
        int best = -1;
        for (int c = 0; c < column_count; ++c)
            if (!p.col(c).empty() && p.ace_takes(p.col(c).top())
                && (best < 0 || rank_of(p.col(c).top()) < rank_of(p.col(best).top())))
                best = c;
        if (best < 0)
            return; // cannot happen: the lowest card left always goes up
        const move m{static_cast<std::int8_t>(best), p.ace_target(p.col(best).top())};
        p.play(m);
        line_.push_back(m);
    }
}

} // namespace velanor::solver
