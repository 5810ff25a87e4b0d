#include "solver/solver.h"

#include "engine/mix64.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>

namespace velanor::solver {
namespace {

// The quick searches: each run shuffles the order of moves of like priority
// by up to `shuffle_spread` and may enter 101/100 as many positions as the
// run before it, the first 500. Many short runs, with the runs from the best
// line between them, win more deals than fewer and longer ones: with runs
// from 1000 positions, each 11/10 the size of the last, two thirds more
// deals stay open after the first 650,000 positions. They share the first
// half of the budget, the beam searches the budget up to 90 % of it.
constexpr std::uint64_t first_run_positions = 500;
constexpr std::uint64_t run_growth_percent = 101;
constexpr int shuffle_spread = 35;
constexpr int quick_share_percent = 50;
constexpr int beam_end_percent = 90;
// Every third quick search starts where the line that got furthest so far
// (see progress) was after a share of its moves, drawn between these two:
// a search from the start spends its positions near the end of its first
// line, one from partway along that line tries the other ways on from there.
constexpr int from_best_line_every = 3;
constexpr int cut_least_percent = 20;
constexpr int cut_most_percent = 90;
// For a budget of time alone, the full searches' table is sized for this
// many positions a millisecond of the time left (a few times what one
// thread enters here).
constexpr std::uint64_t most_positions_per_ms = 5000;
// Two quick searches in three try only the best two moves of each position:
// the positions they may enter then go to more different lines, not to
// every reordering of the last moves of one line (with the best three,
// wins take a tenth more positions). The third tries all, so that it can
// tell when there is no more to try.
constexpr int quick_breadth = 2;
// One quick search in three (the second of each three, a narrow one) plays
// cards from the tablet sooner: many long wins lay tablet cards, even ones
// many turns away, while columns could still uncover cards, and the usual
// order tries those last. Each order wins deals the other misses.
constexpr int tablet_first_every = 3;

// Move priorities: the higher, the sooner a move is tried.
constexpr int to_aces_uncovering = 100;
constexpr int to_aces_emptying = 95;
constexpr int to_aces = 90;
constexpr int tablet_to_aces = 88; // less one for each turn first
constexpr int run_uncovering = 70; // plus one for each card still face down
constexpr int run_emptying = 65;
// A card from the tablet to a column: its priority, less turn_tenths / 10
// for each turn first; in the searches that try the tablet sooner, above
// most runs that uncover a card.
struct tablet_order {
    int priority, turn_tenths;
};
constexpr tablet_order usual_tablet_order{50, 10};
constexpr tablet_order tablet_first{72, 5};
constexpr int run_off_face_up_card = 20;
constexpr int back_from_aces = 10;

// How far a line got: cards on the aces, less the cards still face down and
// those still in the tablet.
int progress(const position& p)
{
    int made = -p.tablet_size();
    for (int c = 0; c < column_count; ++c)
        made -= p.col(c).face_down;
    for (int suit = 0; suit < 4; ++suit)
        made += p.ace_count(suit);
    return made;
}

constexpr int opposite_suit(int suit, int which)
{
    return (suit + 1 + 2 * which) % 4;
}
constexpr int same_colour_suit(int suit)
{
    return (suit + 2) % 4;
}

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
    return holds_both(p, opposite_suit(s, 0), r - 1) && holds_both(p, opposite_suit(s, 1), r - 1) &&
        holds_both(p, same_colour_suit(s), r - 2);
}

// The cards that could be laid on x are the two copies of the rank below in
// each suit of the other colour. Once one copy of each is up, the other copy
// can go up whenever it is free, and seldom needs x first (an Ace is never
// waited for: it goes up as soon as it is free). But it may: to hold a card
// of two ranks below, or when x is the only way to a card it covers, or
// while its pile was taken down again. So this is a guess, for the searches
// that only answer "winnable".
bool likely_unneeded(const position& p, card x)
{
    const int first_copy_up = 2 * rank_of(x) - 2; // cards on a pile with one copy of rank_of(x) - 1
    const int s = suit_of(x);
    return p.ace_count(opposite_suit(s, 0)) >= first_copy_up &&
        p.ace_count(opposite_suit(s, 1)) >= first_copy_up;
}

} // namespace

bool eager_to_aces(const position& p, card x)
{
    return p.ace_takes(x) && likely_unneeded(p, x); // which holds whenever nothing_needs does
}

std::uint64_t key_with_focus(const position& p, int focus)
{
    return focus < 0 ? p.key()
                     : p.key() + p.column_key(focus) * 0x9e3779b97f4a7c15ull + 0x2545f4914f6cdd1dull;
}

bool uses_column(move m, int focus)
{
    return m.to == focus || (m.from == focus && m.to >= pile_first_ace);
}

bool safe_to_aces(const position& p, card x)
{
    return p.ace_takes(x) && nothing_needs(p, x);
}

solver::solver(std::size_t table_positions) : table_(table_positions), stack_(max_depth + 1)
{
    line_.reserve(4096);
}

solver::share_end solver::end_of_share(const search_budget& budget,
                                       std::chrono::steady_clock::time_point began, int percent)
{
    using std::chrono::milliseconds;
    if (budget.counts_positions()) {
        const auto outer = budget.milliseconds > 0 ? began + milliseconds(budget.milliseconds)
                                                   : std::chrono::steady_clock::time_point::max();
        return {budget.positions / 100 * static_cast<std::uint64_t>(percent) +
                    budget.positions % 100 * static_cast<std::uint64_t>(percent) / 100,
                outer};
    }
    return {~std::uint64_t{0},
            began + milliseconds(static_cast<std::int64_t>(budget.milliseconds) * percent / 100)};
}

bool solver::within(const share_end& end) const
{
    return entered_ < end.positions && !cancelled() && std::chrono::steady_clock::now() < end.time;
}

answer solver::solve(const position& start, const search_budget& budget, const std::atomic<bool>* cancel)
{
    const auto began = std::chrono::steady_clock::now();
    cancel_ = cancel;
    entered_ = 0;
    answer a = solve_from(start, budget, began);
    a.positions = entered_;
    a.milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
    return a;
}

answer solver::solve_from(const position& start, const search_budget& budget,
                          std::chrono::steady_clock::time_point began)
{
    // Short searches along the moves that make progress, each in another
    // order, find most wins: a depth-first search that took a wrong turn
    // early spends its time below it. Only the full search can tell that
    // there is no win.
    bool narrow_seen_all = false;
    bool won = quick_searches(start, end_of_share(budget, began, quick_share_percent), narrow_seen_all);
    // Beam searches, each weighing progress in another way, find many of
    // the long wins the quick searches miss. When a quick search saw every
    // position the moves that make progress reach, the full search is
    // likelier to settle the deal soon.
    tablet_first_ = false;
    if (!won && !narrow_seen_all)
        won = beams_until(start, end_of_share(budget, began, beam_end_percent));
    answer a;
    const share_end end = end_of_share(budget, began, 100);
    if (!won && within(end)) {
        searched_all_ = false;
        won = full_searches(start, budget, end);
        a.result = won ? verdict::winnable : searched_all_ ? verdict::not_winnable : verdict::undecided;
    } else {
        a.result = won ? verdict::winnable : verdict::undecided;
    }
    if (won)
        a.moves = line_;
    return a;
}

// The full search, first with the rule that a move uncovering nothing is
// followed by a move on the card it leaves on top, which finds wins sooner.
// No proof says every winning line can be reordered to keep it, so a loss
// is only claimed by a search without it, which follows when the first
// ends without a win: searched_all_ tells that it saw every position.
bool solver::full_searches(const position& start, const search_budget& budget, const share_end& end)
{
    // The table is sized for the positions the search may enter: a table
    // no larger than the search can fill takes fewer new pages and stays
    // closer in the caches, which halves the time of a short search.
    auto room = [&] {
        if (budget.counts_positions())
            return end.positions - entered_;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end.time - std::chrono::steady_clock::now())
                .count();
        return static_cast<std::uint64_t>(std::max<std::int64_t>(left, 1)) * most_positions_per_ms;
    };
    if (search_from(start, false, end, room(), 0, true))
        return true;
    if (stopped_ || truncated_ || !within(end))
        return false;
    const bool won = search_from(start, false, end, room(), 0, false);
    searched_all_ = !won && !stopped_ && !truncated_;
    return won;
}

bool solver::quick_searches(const position& start, const share_end& end, bool& seen_all)
{
    best_line_.clear();
    best_progress_ = std::numeric_limits<int>::min();
    track_progress_ = true;
    bool won = false;
    std::uint64_t limit = first_run_positions;
    std::uint64_t run = 0; // of the runs from the start
    for (std::uint64_t i = 0; !won && within(end); ++i) {
        if (i % from_best_line_every == from_best_line_every - 1 && !best_line_.empty()) {
            won = search_along_best_line(start, end, limit, mix64(i));
            continue;
        }
        tablet_first_ = run % tablet_first_every == 1;
        won = search_from(start, true, end, limit, run, false, run % 3 != 0 ? quick_breadth : max_candidates);
        if (!stopped_ && !cut_) {
            seen_all = true;
            break; // every order ends the same when the run saw all there is
        }
        limit = limit * run_growth_percent / 100;
        ++run;
    }
    track_progress_ = false;
    return won;
}

// A quick search from partway along the best line, in an order drawn from
// `draw`: its narrow or full breadth, its tablet order and its shuffle. A win
// is the line's first part and the search's line after it.
bool solver::search_along_best_line(const position& start, const share_end& end, std::uint64_t node_limit,
                                    std::uint64_t draw)
{
    const auto share = static_cast<std::size_t>(
        cut_least_percent + static_cast<int>(draw % (cut_most_percent - cut_least_percent + 1)));
    prefix_.assign(best_line_.begin(),
                   best_line_.begin() + static_cast<std::ptrdiff_t>(best_line_.size() * share / 100));
    position from = start;
    for (const move m : prefix_)
        from.play(m);
    tablet_first_ = (draw >> 20) % tablet_first_every == 1;
    const int breadth = (draw >> 30) % 3 != 0 ? quick_breadth : max_candidates;
    const bool won = search_from(from, true, end, node_limit, draw | 1, false, breadth);
    if (won)
        line_.insert(line_.begin(), prefix_.begin(), prefix_.end());
    prefix_.clear();
    return won;
}

// Keeps the line to `here` when it got further than any before it.
void solver::note_progress(const position& here)
{
    const int made = progress(here);
    if (made <= best_progress_)
        return;
    best_progress_ = made;
    best_line_.assign(prefix_.begin(), prefix_.end());
    best_line_.insert(best_line_.end(), line_.begin(), line_.end());
}

bool solver::search_from(const position& start, bool narrow, const share_end& end, std::uint64_t node_limit,
                         std::uint64_t shuffle, bool focus_rule, int breadth)
{
    breadth_ = breadth;
    narrow_ = narrow;
    // The quick searches that bring tablet cards forward win other deals
    // than the rest, and win more of them without the eager rule.
    eager_aces_ = narrow && !tablet_first_;
    focus_rule_ = focus_rule;
    node_limit_ = std::min(
        node_limit > ~std::uint64_t{0} - entered_ ? ~std::uint64_t{0} : entered_ + node_limit, end.positions);
    shuffle_ = shuffle;
    deadline_ = end.time;
    stopped_ = false;
    truncated_ = false;
    cut_ = false;
    line_.clear();
    table_.clear(node_limit);
    stack_[0] = start;
    play_safe_moves(stack_[0]);
    table_.add(stack_[0].key());
    return search(0, -1);
}

bool solver::cancelled() const
{
    return cancel_ && cancel_->load(std::memory_order_relaxed);
}

bool solver::out_of_budget()
{
    if (entered_ >= node_limit_)
        stopped_ = true;
    if ((entered_ & 1023) == 0 && (std::chrono::steady_clock::now() >= deadline_ || cancelled()))
        stopped_ = true;
    return stopped_;
}

namespace {

// A column's face-up run as the moves between columns see it: the cards it
// holds, one bit for each rank and colour (rank * 2 + colour), the rank of
// its bottom card, and the bit of the card its top card takes (-1: none).
struct face_up_run {
    std::uint32_t cards;
    int head_rank;
    int wanted;
};

// The cards the ace piles take now, one bit each.
std::uint64_t cards_the_aces_take(const position& p)
{
    std::uint64_t cards = 0;
    for (int suit = 0; suit < 4; ++suit)
        if (p.ace_count(suit) < cards_per_pile)
            cards |= std::uint64_t{1} << make_card(suit, (p.ace_count(suit) + 1) / 2);
    return cards;
}

constexpr int card_bit(card x)
{
    return 2 * rank_of(x) + colour_of(x);
}

// What the move listing asks of the columns, found in one pass over them.
struct columns_in_view {
    std::array<face_up_run, column_count> runs; // each written by look_at_columns
    // By a card's bit, the columns it can be laid on: those whose top card
    // takes it, and for a King the first empty column.
    std::array<std::uint16_t, 2 * king_rank + 2> takers{};
    // By a card's bit, the columns all face up whose bottom card it is: a
    // King-run whose top card takes that card can take them along (the merge).
    std::array<std::uint16_t, 2 * king_rank + 2> bottoms{};
    std::uint32_t wanted_any = 0; // the bits of the cards some top card takes
    int first_empty = -1;
};

// A run descends a rank at a time in alternating colours, so its bits are
// every other one of a range: the colours of all ranks follow from the
// head's.
columns_in_view look_at_columns(const position& p)
{
    constexpr std::uint32_t colour_as_rank = 0x9999999u;      // each rank r in colour r % 2
    constexpr std::uint32_t colour_against_rank = 0x6666666u; // each rank r in colour 1 - r % 2
    columns_in_view v;
    for (int c = 0; c < column_count; ++c) {
        const column& col = p.col(c);
        const auto column_bit = static_cast<std::uint16_t>(1u << c);
        face_up_run& r = v.runs[static_cast<std::size_t>(c)];
        r.wanted = -1;
        if (col.empty()) {
            r.cards = 0;
            r.head_rank = -1;
            if (v.first_empty < 0)
                v.first_empty = c;
            continue;
        }
        const card head = col.cards[static_cast<std::size_t>(col.face_down)];
        const int top_rank = rank_of(col.top());
        r.head_rank = rank_of(head);
        const std::uint32_t range =
            ((std::uint32_t{1} << (2 * r.head_rank + 2)) - 1) & ~((std::uint32_t{1} << (2 * top_rank)) - 1);
        r.cards = range & (((r.head_rank ^ colour_of(head)) & 1) == 0 ? colour_as_rank : colour_against_rank);
        if (top_rank > 0) {
            r.wanted = 2 * (top_rank - 1) + 1 - colour_of(col.top());
            v.takers[static_cast<std::size_t>(r.wanted)] |= column_bit;
            v.wanted_any |= std::uint32_t{1} << r.wanted;
        }
        if (col.face_down == 0)
            v.bottoms[static_cast<std::size_t>(card_bit(col.cards[0]))] |= column_bit;
    }
    if (v.first_empty >= 0)
        v.takers[2 * king_rank] = v.takers[2 * king_rank + 1] =
            static_cast<std::uint16_t>(1u << v.first_empty);
    return v;
}

// The highest priority first, like moves in the order they were listed: an
// insertion sort, as the lists are short.
template <class Candidate>
void sort_by_priority(Candidate* list, int n)
{
    for (int i = 1; i < n; ++i) {
        const Candidate c = list[i];
        int j = i;
        for (; j > 0 && list[j - 1].priority < c.priority; --j)
            list[j] = list[j - 1];
        list[j] = c;
    }
}

} // namespace

bool solver::search(int depth, int focus)
{
    const position& here = stack_[static_cast<std::size_t>(depth)];
    if (here.all_in_view()) {
        finish(here);
        return true;
    }
    if (track_progress_)
        note_progress(here);
    candidate_list room;
    candidate* const list = room.items;
    int n = candidates_using(here, list, focus);
    if (shuffle_ != 0)
        for (int i = 0; i < n; ++i)
            list[i].priority = static_cast<std::int16_t>(
                list[i].priority +
                static_cast<int>(mix64(shuffle_ ^ (static_cast<std::uint64_t>(depth) << 20) ^
                                       static_cast<std::uint64_t>(list[i].drop.from * 131 +
                                                                  list[i].drop.to * 7 + list[i].turns)) %
                                 shuffle_spread));
    sort_by_priority(list, n);
    if (n > breadth_) {
        n = breadth_;
        cut_ = true;
    }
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

std::vector<listed_move> solver::moves_from(const position& p)
{
    narrow_ = false;
    tablet_first_ = false;
    candidate_list room;
    const int n = candidates_using(p, room.items, -1);
    std::vector<listed_move> moves;
    for (int i = 0; i < n; ++i)
        moves.push_back({room.items[i].drop, room.items[i].turns});
    return moves;
}

// Every move the rules allow here, but for moves that lead to a position
// already counted as this one (a King alone in its column moved to another
// empty column, the same card to a second empty column) and for cards taken
// back from the aces that would at once go up again. With a focus, only
// those that use its top card (uses_column): the columns other moves go to
// and the cards that go to the aces are left out before they are looked at.
int solver::candidates_using(const position& p, candidate* out, int focus) const
{
    int n = 0;
    auto add = [&](int from, int to, int turns, int priority, int next_focus = -1) {
        const move m{static_cast<std::int8_t>(from), static_cast<std::int8_t>(to)};
        if (n < max_candidates && (focus < 0 || uses_column(m, focus)))
            out[n++] = {m, static_cast<std::int8_t>(turns), static_cast<std::int8_t>(priority),
                        static_cast<std::int8_t>(next_focus)};
    };
    const unsigned targets_open = focus < 0 ? ~0u : 1u << focus;
    const bool aces_open = focus < 0; // to the aces, from a column other than the focus or the tablet
    // Which card of a source a drop moves, as position::run_start finds it,
    // but from each column's face-up run worked out once: the search asks it
    // of every pair of columns at every position.
    const columns_in_view view = look_at_columns(p);
    auto onto_columns = [&](card x, int from, int turns, int priority, bool focus_there = false) {
        for (unsigned mask = view.takers[static_cast<std::size_t>(card_bit(x))] & targets_open; mask != 0;
             mask &= mask - 1) {
            const int d = std::countr_zero(mask);
            add(from, d, turns, priority, focus_there ? d : -1);
        }
    };

    const std::uint64_t aces_take = cards_the_aces_take(p);

    // The tablet: each card that turning can bring up, by the fewest turns.
    const tablet_order& tablet = tablet_first_ ? tablet_first : usual_tablet_order;
    std::uint64_t seen = 0;
    int current = p.tablet_current();
    for (int turns = 0; turns < 64; ++turns) {
        if (current >= 0) {
            if (seen & (std::uint64_t{1} << current))
                break;
            seen |= std::uint64_t{1} << current;
            const card x = p.tablet_card(current);
            if (aces_open && (aces_take >> x & 1u) != 0)
                add(pile_tablet, p.ace_target(x), turns, tablet_to_aces - turns);
            onto_columns(x, pile_tablet, turns, tablet.priority - turns * tablet.turn_tenths / 10);
        }
        const int next = p.current_after_turn(current);
        if (next == current)
            break;
        current = next;
    }

    // The columns that can take part of a source's run: those whose top card
    // wants a card of the run (by the bit of its rank and colour), and for a
    // run headed by a King the first empty column and the columns all face
    // up whose bottom card fits on the run's top (the merge). Each source
    // looks only at those, not at every column.
    for (int s = 0; s < column_count; ++s) {
        const column& source = p.col(s);
        if (source.empty())
            continue;
        const bool uncovers = source.size - 1 == source.face_down && source.face_down > 0;
        if ((aces_open || s == focus) && (aces_take >> source.top() & 1u) != 0)
            add(s, p.ace_target(source.top()), 0,
                uncovers               ? to_aces_uncovering
                    : source.size == 1 ? to_aces_emptying
                                       : to_aces);
        const face_up_run& from = view.runs[static_cast<std::size_t>(s)];
        // Without the moves that take a run off a face-up card, only whole
        // runs move: only the head's bit (the run's highest) counts.
        const std::uint32_t moving = narrow_ ? std::bit_floor(from.cards) : from.cards;
        unsigned targets = 0;
        for (std::uint32_t bits = moving & view.wanted_any; bits != 0; bits &= bits - 1)
            targets |= view.takers[static_cast<std::size_t>(std::countr_zero(bits))];
        if (from.head_rank == king_rank) {
            if (view.first_empty >= 0 && source.face_down > 0)
                targets |= 1u << view.first_empty;
            if (from.wanted >= 0)
                targets |= view.bottoms[static_cast<std::size_t>(from.wanted)];
        }
        targets &= targets_open & ~(1u << s);
        for (; targets != 0; targets &= targets - 1) {
            const int d = std::countr_zero(targets);
            // The card the target wants, when it is in the run, or else the
            // whole run: to the first empty column, or a merge.
            const int want = view.runs[static_cast<std::size_t>(d)].wanted;
            const int first = want >= 0 && (from.cards >> want & 1u) != 0
                ? source.face_down + from.head_rank - want / 2
                : source.face_down;
            if (first == source.face_down && source.face_down > 0)
                add(s, d, 0, run_uncovering + source.face_down);
            else if (first == 0)
                add(s, d, 0, run_emptying);
            else if (!narrow_)
                add(s, d, 0, run_off_face_up_card, s); // the card it leaves on top must be used next
        }
    }

    // Cards taken back from the aces to the columns.
    if (narrow_)
        return n;
    for (int pile = 0; pile < 4; ++pile) {
        const int suit = p.suit_of_pile(pile);
        if (suit < 0 || p.ace_count(suit) < 2)
            continue;
        const card x = make_card(suit, p.ace_count(suit) / 2);
        if (!nothing_needs(p, x))
            onto_columns(x, pile_first_ace + pile, 0, back_from_aces, true); // as a place for the next move
    }
    return n;
}

namespace {

constexpr bool is_column(int pile)
{
    return pile >= 0 && pile < column_count;
}

// The columns whose top card move m may have changed, one bit each; all
// when it changed an ace pile, which changes what the aces take.
unsigned columns_changed_by(move m)
{
    if (!is_column(m.to) || !(is_column(m.from) || m.from == pile_tablet))
        return ~0u;
    return 1u << m.to | (is_column(m.from) ? 1u << m.from : 0u);
}

} // namespace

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
    play_safe_moves(p, columns_changed_by(c.drop));
    return focus_rule_ && c.focus >= 0 && p.col(c.focus).size == height ? c.focus : -1;
}

// Column after column, again and again until no top card goes up. Until
// one does, only the columns in `changed` are looked at.
void solver::play_safe_moves(position& p, unsigned changed)
{
    constexpr unsigned all_columns = (1u << column_count) - 1;
    for (bool moved = true; moved; changed = all_columns) {
        moved = false;
        // What the aces take first, by bit: most tops are not wanted there.
        std::uint64_t aces_take = cards_the_aces_take(p);
        for (unsigned left = changed & all_columns; left != 0;) {
            const int c = std::countr_zero(left);
            left &= left - 1;
            const column& col = p.col(c);
            if (!col.empty() && (aces_take >> col.top() & 1u) != 0 &&
                (eager_aces_ ? eager_to_aces(p, col.top()) : safe_to_aces(p, col.top()))) {
                const move m{static_cast<std::int8_t>(c), p.ace_target(col.top())};
                p.play(m);
                line_.push_back(m);
                moved = true;
                left = all_columns & ~((2u << c) - 1); // the aces take other cards now
                aces_take = cards_the_aces_take(p);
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
            if (!p.col(c).empty() && p.ace_takes(p.col(c).top()) &&
                (best < 0 || rank_of(p.col(c).top()) < rank_of(p.col(best).top())))
                best = c;
        if (best < 0)
            return; // cannot happen: the lowest card left always goes up
        const move m{static_cast<std::int8_t>(best), p.ace_target(p.col(best).top())};
        p.play(m);
        line_.push_back(m);
    }
}

} // namespace velanor::solver
