// The beam search: a search for wins that looks at every position of a level
// before it goes a level deeper, and keeps only the most promising new
// positions of each level. It gives up most of the tree to look far along
// many lines at once, which finds many of the long wins that a depth-first
// search, once it took a wrong turn early, spends its whole budget below.
// It can never show that a deal is lost.
//
// The positions it keeps must differ in more than the order of their cards:
// ranked by promise alone, a level fills with positions that turned up the
// same cards and only lie otherwise, whose new positions are soon all ones
// the beam has seen, and the run dies out with cards still face down. Kept
// one to each count of face-down cards by column while others wait, the
// beams win within a second three times as many of the deals that the
// restarted searches leave undecided.

#include "solver/solver.h"

#include "engine/mix64.h"

#include <algorithm>
#include <array>
#include <tuple>

namespace velanor::solver {
namespace {

// How much each measure of progress counts: cards on the aces, face-down
// cards (less), cards in the tablet (less), empty columns, face-up cards lying
// on face-down ones (less: they must move before those turn up), and how deep
// the cards the aces want next lie under face-down cards (less).
constexpr beam_weights base_weights{10, 12, 4, 5, 1, 2};
// Every other run counts the cards left in the tablet as much as this: some
// long wins go by the tablet, whose cards the usual weights leave to the
// end, others by the columns' face-down cards.
constexpr int tablet_weight_of_odd_runs = 12;
// Each run after the first scales every weight by its own factor between
// 1/2 and 3/2: runs that weigh progress differently fail on other deals.
constexpr int weight_spread_percent = 50;
// From level 30 on, every 10th level, the most promising position kept is
// the start of a depth-first search of 5000 positions.
constexpr int probe_first_level = 30;
constexpr int probe_every_levels = 10;

int promise(const position& p, const beam_weights& w)
{
    int aces = 0;
    std::array<int, 4> wanted{}; // the rank each ace pile takes next, -1 when full
    for (int suit = 0; suit < 4; ++suit) {
        const int n = p.ace_count(suit);
        aces += n;
        wanted[static_cast<std::size_t>(suit)] = n < cards_per_pile ? (n + 1) / 2 : -1;
    }
    int face_down = 0;
    int empty = 0;
    int covering = 0;
    int buried = 0;
    for (int c = 0; c < column_count; ++c) {
        const column& col = p.col(c);
        face_down += col.face_down;
        empty += col.empty() ? 1 : 0;
        if (col.face_down > 0)
            covering += col.size - col.face_down;
        for (int r = 0; r < col.face_down; ++r) {
            const card x = col.cards[static_cast<std::size_t>(r)];
            if (rank_of(x) == wanted[static_cast<std::size_t>(suit_of(x))])
                buried += col.size - r;
        }
    }
    return w.aces * aces - w.face_down * face_down - w.tablet * p.tablet_size() + w.empty * empty -
        w.covering * covering - w.buried * buried;
}

// What keeps the positions of a level apart: how many cards lie face down
// in each column, 4 bits a column (a column never holds more than 9). The
// face-down cards of a column turn up in a fixed order, so positions alike
// in it have turned up the same cards and mostly differ in how they lie; a
// beam that keeps many of them follows one line many times over.
std::uint64_t face_down_counts(const position& p)
{
    std::uint64_t counts = 0;
    for (int c = 0; c < column_count; ++c)
        counts |= static_cast<std::uint64_t>(p.col(c).face_down) << (4 * c);
    return counts;
}

beam_weights weights_for_run(std::uint64_t run)
{
    const int tablet = run % 2 == 1 ? tablet_weight_of_odd_runs : base_weights.tablet;
    std::array<int, 6> w{base_weights.aces,  base_weights.face_down, tablet,
                         base_weights.empty, base_weights.covering,  base_weights.buried};
    // Run 0 weighs as base_weights says.
    if (run > 0)
        for (std::size_t i = 0; i < w.size(); ++i) {
            const auto r = static_cast<int>(mix64(run * 0x9e3779b97f4a7c15ull + i) %
                                            static_cast<std::uint64_t>(2 * weight_spread_percent + 1));
            w[i] = w[i] * (100 - weight_spread_percent + r) / 100;
        }
    return {w[0], w[1], w[2], w[3], w[4], w[5]};
}

} // namespace

answer solver::solve_by_beams(const position& start, const search_budget& budget)
{
    const auto began = std::chrono::steady_clock::now();
    cancel_ = nullptr;
    entered_ = 0;
    answer a;
    if (beams_until(start, end_of_share(budget, began, 100))) {
        a.result = verdict::winnable;
        a.moves = line_;
    }
    a.positions = entered_;
    a.milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
    return a;
}

// One run after another, each weighing progress in its own way, until one
// wins or the share of the budget is spent.
bool solver::beams_until(const position& start, const share_end& end)
{
    for (std::uint64_t run = 0; within(end); ++run)
        if (beam_from(start, run, end))
            return true;
    return false;
}

bool solver::beam_from(const position& start, std::uint64_t run, const share_end& end)
{
    deadline_ = end.time;
    node_limit_ = end.positions;
    stopped_ = false;
    truncated_ = false;
    narrow_ = false;
    eager_aces_ = true;
    focus_rule_ = true;
    shuffle_ = 0;
    weights_ = weights_for_run(run);
    tie_seed_ = run * 0x9e3779b97f4a7c15ull;
    // A beam enters some thousand positions for each it keeps at a level: a
    // table sized for that stays in the processor's caches.
    table_.clear(beam_width * 2000);
    trail_.clear();
    line_.clear();
    beam_.assign(1, start);
    play_safe_moves(beam_[0]);
    line_.clear();
    table_.add(beam_[0].key());
    beam_steps_.assign(1, no_parent);
    next_beam_.resize(beam_pool);

    for (int depth = 0; depth < max_depth && !beam_.empty(); ++depth) {
        next_steps_.clear();
        ranking_.clear();
        for (std::size_t i = 0; i < beam_.size(); ++i) {
            if (beam_[i].all_in_view()) {
                replay_trail(start, beam_steps_[i]);
                return true;
            }
            expand_in_beam(beam_[i], beam_steps_[i]);
            if (stopped_)
                return false;
        }
        if (!keep_level())
            return false;
        if (depth >= probe_first_level && depth % probe_every_levels == 0 && !beam_.empty() &&
            probe(start, run, end))
            return true;
        if (stopped_)
            return false;
    }
    return false;
}

// The moves that make progress first; only a position that gives nothing new
// by them tries a move that uncovers nothing followed by a move on the card
// it leaves on top: those pairs are many, and would crowd the beam.
void solver::expand_in_beam(const position& here, std::uint32_t step)
{
    beam_entry entry{step, {}, 0};
    const std::uint64_t before = entered_;
    beam_expand(here, entry, 0, -1);
    if (entered_ == before)
        beam_expand(here, entry, 1, -1);
}

// Every move from `here` (only those on column `focus`, when it is not -1):
// a move that leaves a card on top for the next move to use goes on, while
// `chain_left` allows, to the moves on that card.
void solver::beam_expand(const position& here, beam_entry& entry, int chain_left, int focus)
{
    candidate_list room;
    candidate* const list = room.items;
    int n = candidates_using(here, list, focus);
    for (int k = 0; k < n && !stopped_; ++k) {
        if (chain_left == 0 && list[k].focus >= 0)
            continue;
        position child = here;
        const int next_focus = make(child, list[k]);
        line_.clear(); // the trail keeps the line
        entry.steps[static_cast<std::size_t>(entry.count)] = {0, list[k].drop, list[k].turns};
        ++entry.count;
        if (next_focus < 0) {
            beam_offer(child, entry);
        } else {
            const auto added = table_.add(key_with_focus(child, next_focus));
            if (added == transposition_table::outcome::full)
                stopped_ = true;
            else if (added == transposition_table::outcome::added)
                beam_expand(child, entry, chain_left - 1, next_focus);
        }
        --entry.count;
    }
}

// Keeps a new position when it is among the beam_pool most promising of the
// level so far, in place of the least promising kept.
void solver::beam_offer(const position& child, const beam_entry& entry)
{
    const auto added = table_.add(child.key());
    if (added == transposition_table::outcome::full) {
        stopped_ = true;
        return;
    }
    if (added != transposition_table::outcome::added)
        return;
    ++entered_;
    if (out_of_budget())
        return;
    const int score = promise(child, weights_);
    // By promise, then by slot: no two alike, so the one given up is the
    // same whatever way the library keeps its heap.
    auto least_first = [](const auto& a, const auto& b) { return a > b; };
    if (ranking_.size() < beam_pool) {
        const auto slot = static_cast<std::uint32_t>(ranking_.size());
        next_beam_[slot] = child;
        next_steps_.push_back(entry);
        ranking_.emplace_back(score, slot);
        std::push_heap(ranking_.begin(), ranking_.end(), least_first);
    } else if (score > ranking_.front().first) {
        std::pop_heap(ranking_.begin(), ranking_.end(), least_first);
        const std::uint32_t slot = ranking_.back().second;
        next_beam_[slot] = child;
        next_steps_[slot] = entry;
        ranking_.back() = {score, slot};
        std::push_heap(ranking_.begin(), ranking_.end(), least_first);
    }
}

// Best first within each count. Ties go by key, mixed with the run's seed:
// a run always keeps the same positions, and runs whose weights rank alike
// still keep others.
void order_beam_choice(std::vector<beam_choice>& pool)
{
    std::sort(pool.begin(), pool.end(), [](const beam_choice& a, const beam_choice& b) {
        return std::tie(a.counts, b.score, a.tie) < std::tie(b.counts, a.score, b.tie);
    });
    for (std::size_t i = 0; i < pool.size(); ++i)
        pool[i].better_alike =
            i > 0 && pool[i].counts == pool[i - 1].counts ? pool[i - 1].better_alike + 1 : 0;
    std::sort(pool.begin(), pool.end(), [](const beam_choice& a, const beam_choice& b) {
        return std::tie(a.better_alike, b.score, a.tie) < std::tie(b.better_alike, a.score, b.tie);
    });
}

// The beam_width positions of the pool that go on: the most promising of
// each count of face-down cards by column first, then the second most
// promising of each, and so on. Their steps go on the trail; false when the
// trail has no room for them.
bool solver::keep_level()
{
    choice_.clear();
    for (const auto& [score, slot] : ranking_)
        choice_.push_back(
            {0, score, mix64(next_beam_[slot].key() ^ tie_seed_), slot, face_down_counts(next_beam_[slot])});
    order_beam_choice(choice_);
    const std::size_t kept = std::min(choice_.size(), beam_width);
    if (trail_.size() + beam_chain * kept > beam_trail_steps)
        return false;
    beam_.resize(kept);
    beam_steps_.resize(kept);
    for (std::size_t j = 0; j < kept; ++j) {
        const std::uint32_t slot = choice_[j].slot;
        const beam_entry& e = next_steps_[slot];
        std::uint32_t parent = e.parent;
        for (int k = 0; k < e.count; ++k) {
            beam_step step = e.steps[static_cast<std::size_t>(k)];
            step.parent = parent;
            parent = static_cast<std::uint32_t>(trail_.size());
            trail_.push_back(step);
        }
        beam_steps_[j] = parent;
        beam_[j] = next_beam_[slot];
    }
    return true;
}

// A short depth-first search along the moves that make progress, on a table
// of its own, from the most promising position of the level just kept (the
// first): the beam finds its way to where the end is near, and a
// depth-first search finishes from there sooner than the beam.
bool solver::probe(const position& start, std::uint64_t run, const share_end& end)
{
    std::swap(table_, probe_table_);
    const bool won = search_from(beam_[0], true, end, probe_positions, run);
    std::swap(table_, probe_table_);
    deadline_ = end.time;
    node_limit_ = end.positions;
    narrow_ = false;
    eager_aces_ = true;
    focus_rule_ = true;
    shuffle_ = 0;
    stopped_ = !within(end);
    truncated_ = false;
    if (!won)
        return false;
    const std::vector<move> rest = line_;
    trail_line(start, beam_steps_[0]);
    line_.insert(line_.end(), rest.begin(), rest.end());
    return true;
}

// Rebuilds line_ from the start along the trail up to step `last`, and on to
// the win once everything is in view.
void solver::replay_trail(const position& start, std::uint32_t last)
{
    finish(trail_line(start, last));
}

// line_ from the start along the trail up to step `last`; the position it reaches.
position solver::trail_line(const position& start, std::uint32_t last)
{
    std::vector<std::uint32_t> steps;
    for (std::uint32_t s = last; s != no_parent; s = trail_[s].parent)
        steps.push_back(s);
    line_.clear();
    position p = start;
    play_safe_moves(p);
    for (auto s = steps.rbegin(); s != steps.rend(); ++s) {
        candidate c{};
        c.drop = trail_[*s].drop;
        c.turns = trail_[*s].turns;
        c.focus = -1;
        make(p, c);
    }
    return p;
}

} // namespace velanor::solver
