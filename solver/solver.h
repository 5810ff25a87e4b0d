#pragma once
// Can this position be won? A depth-first search over the solver's own
// positions, with a transposition table of bounded size.
//
// - The positions already entered are kept by key (columns counted as a set),
//   so no position is searched twice.
// - A column's top card that no other card can ever need is laid on the aces
//   at once (see safe_to_aces), as a player would.
//   The quick searches and the beam searches send cards up more eagerly
//   (see eager_to_aces): fewer cards to move about, at the risk of a win
//   that needed one of them in a column, which the full search still finds.
// - Turns of the tablet are folded into the move that plays the card they
//   bring up: a turn on its own changes nothing a later move could not do.
// - A move that uncovers no new card (a run taken off a face-up card, a card
//   taken back from the aces) is mostly made for the move it opens up: a
//   search that looks for wins makes the next move use the card it leaves on
//   top, which spares it the back and forth of runs. That a winning line can
//   always be reordered so is not proven (a run laid on a King's column can
//   be wanted for the merge it makes possible elsewhere), so the search that
//   answers "not winnable" goes without it.
// - Short first searches leave out the moves that uncover nothing, each
//   trying like moves in another order and allowed a few more positions than
//   the last, two in three trying only the first two moves of each
//   position, one in three trying cards from the tablet sooner; they find
//   most wins in the first half of the budget. Every third of them starts
//   partway along the line that got furthest so far (most cards on the
//   aces, fewest face down and in the tablet), and so tries other ways on
//   from a point a search from the start seldom gets back to.
// - Beam searches follow (beam_search.cpp): level by level, only the most
//   promising new positions go on, no two alike in how many cards each
//   column holds face down while others are left, each run weighing
//   progress in its own way (every other run counting cards left in the
//   tablet three times as much), with a short depth-first search now and
//   then from the best of a level. They find most of the long wins; they
//   never show a loss.
// - The full search follows when none has found a win, in the last tenth of
//   the budget, with a table sized for the positions left (for a budget of
//   time alone, for what it can enter in the time left); only it answers
//   "not winnable".
// - Each share ends at a count of positions entered (search_budget.h), so
//   that the same budget gives the same answer on every machine: nothing
//   else steers the search, no clock, no seed but the run's number, no
//   table shared between solvers. The time is an outer limit only.
// - Moves that lay cards on the aces and moves that turn up face-down cards
//   are tried first.

#include "solver/position.h"
#include "solver/search_budget.h"
#include "solver/transposition_table.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <vector>

namespace velanor::solver {

enum class verdict { winnable, not_winnable, undecided };

struct answer {
    verdict result = verdict::undecided;
    std::vector<move> moves;     // the winning line, when winnable
    std::uint64_t positions = 0; // positions entered
    double milliseconds = 0;
};

// The search gives up undecided once this many positions are kept: the table
// takes 8 bytes × 4/3 × this, rounded up to a power of two (32 MiB).
inline constexpr std::size_t default_table_positions = 3'000'000;

// The beam search keeps this many positions of a level, and chooses the
// next level's from the beam_pool most promising new ones; 400 bytes each
// (sizeof(position)), 56 more for the steps that led to one of the pool and
// its place in the choice: 278 KiB in all.
inline constexpr std::size_t beam_width = 128;
inline constexpr std::size_t beam_pool = 4 * beam_width;
// It keeps every step it takes, 8 bytes each, up to this many (8 MiB; a
// beam of 128 that goes the deepest a line may go takes 3 MiB). Its
// positions go in the solver's table. The short depth-first searches it
// starts take this many positions each, in a table of their own (64 KiB).
inline constexpr std::size_t beam_trail_steps = 1'000'000;
inline constexpr std::size_t probe_positions = 5000;

// A position of the beam's pool, as the choice of the positions that go on
// weighs it.
struct beam_choice {
    int better_alike;     // positions of the pool more promising, alike in counts
    int score;            // its promise
    std::uint64_t tie;    // what orders positions of like promise: their keys, mixed
    std::uint32_t slot;   // in the pool
    std::uint64_t counts; // the cards face down in each column
};

// Puts the pool in the order the beam takes its positions: the most
// promising of each count of face-down cards by column first, then the
// second most promising of each, and so on; within each round the more
// promising first, ties by `tie`. Sets better_alike.
void order_beam_choice(std::vector<beam_choice>& pool);

// A move the searches may try from a position: the drop, after this many
// turns of the tablet.
struct listed_move {
    move drop;
    int turns = 0;
    friend constexpr bool operator==(listed_move, listed_move) = default;
};

// How much each measure of progress counts in the beam search's promise.
struct beam_weights {
    int aces, face_down, tablet, empty, covering, buried;
};

// True when card x may go on the aces now and no card still to be placed
// could ever need it in a column: both copies of the rank below in the other
// colour, and of two ranks below in its own colour, already lie on the aces.
//
// Why a win is never lost by it, though cards can come back from the aces:
// the piles are built in order, so every card that could ever lie on x in a
// column (rank r-1 of the other colour, r-2 of x's colour, r-3 of the other
// and so on down) is already on the aces, and so is every card that could
// lie on the card under x on its pile (rank r-2 of the other colour and
// down). A line that keeps x in its column can only build on x, or on a card
// taken back from under x, with cards taken back from the aces, which frees
// nothing: such moves can be left out, and the card under x is uncovered
// sooner, not later.
bool safe_to_aces(const position& p, card x);

// True when card x may go on the aces now and one copy of the rank below of
// each suit of the other colour is already up, so that the other copies can
// follow it there (true whenever safe_to_aces is). Not proven safe: the
// searches that may answer "not winnable" never use it.
bool eager_to_aces(const position& p, card x);

// Whether move m uses the card on top of column `focus`: lays a card on it,
// or takes it to the aces.
bool uses_column(move m, int focus);

// The key of a position that must go on with a move on column `focus`:
// another position than the same cards free to go on with any move.
std::uint64_t key_with_focus(const position& p, int focus);

class solver {
public:
    explicit solver(std::size_t table_positions = default_table_positions);

    // Searches within `budget`; `cancel`, when given, stops the search
    // undecided as soon as it turns true.
    answer solve(const position& start, const search_budget& budget,
                 const std::atomic<bool>* cancel = nullptr);

    // The beam searches alone (see beam_search.cpp), within `budget`:
    // winnable with its line, or undecided.
    answer solve_by_beams(const position& start, const search_budget& budget);

    // Every move the search that may answer "not winnable" tries from p,
    // before the cards it lays on the aces at once after each: each card the
    // tablet can bring up by the fewest turns that bring it up.
    std::vector<listed_move> moves_from(const position& p);

    std::size_t table_bytes() const { return table_.bytes(); }

private:
    struct candidate {
        move drop;
        std::int8_t turns; // turns of the tablet first
        std::int16_t priority;
        std::int8_t focus; // the column whose top card the next move must use, or -1
    };
    static constexpr int max_depth = 1500;
    static constexpr int max_candidates = 256;
    // Room for the candidates of one position, left unwritten until
    // candidates() fills it: the search makes one at every position it
    // enters, and most of its slots are never used.
    struct candidate_list {
        union {
            candidate items[max_candidates];
        };
        candidate_list() { }
    };

    // The beam search (beam_search.cpp): level by level, beam_width of the
    // most promising new positions go on to the next level, as unlike one
    // another as the pool allows. Run `run` weighs progress in its own way.
    struct beam_step {
        std::uint32_t parent; // index in trail_ of the step before, or no_parent
        move drop;
        std::int8_t turns;
    };
    static constexpr std::uint32_t no_parent = ~std::uint32_t{0};
    // Up to beam_chain moves taken as one step of the beam: a move that
    // uncovers nothing and the move on the card it left on top.
    static constexpr int beam_chain = 2;
    struct beam_entry {
        std::uint32_t parent;
        std::array<beam_step, beam_chain> steps;
        int count;
    };
    // Where a share of the budget ends: at a count of positions entered
    // since the solve began, and at a time.
    struct share_end {
        std::uint64_t positions;
        std::chrono::steady_clock::time_point time;
    };
    static share_end end_of_share(const search_budget& budget, std::chrono::steady_clock::time_point began,
                                  int percent);
    bool within(const share_end& end) const;
    answer solve_from(const position& start, const search_budget& budget,
                      std::chrono::steady_clock::time_point began);
    bool full_searches(const position& start, const search_budget& budget, const share_end& end);
    bool beams_until(const position& start, const share_end& end);
    bool beam_from(const position& start, std::uint64_t run, const share_end& end);
    void expand_in_beam(const position& here, std::uint32_t step);
    void beam_expand(const position& here, beam_entry& entry, int chain_left, int focus);
    void beam_offer(const position& child, const beam_entry& entry);
    bool keep_level();
    void replay_trail(const position& start, std::uint32_t last);
    position trail_line(const position& start, std::uint32_t last);
    bool probe(const position& start, std::uint64_t run, const share_end& end);

    // The quick searches until one wins or `end`; `seen_all` tells that
    // one saw every position the moves that make progress reach.
    bool quick_searches(const position& start, const share_end& end, bool& seen_all);
    bool search_along_best_line(const position& start, const share_end& end, std::uint64_t node_limit,
                                std::uint64_t draw);
    void note_progress(const position& here);
    // A depth-first search of at most `node_limit` positions, ending at
    // `end` if that comes first.
    bool search_from(const position& start, bool narrow, const share_end& end,
                     std::uint64_t node_limit = ~std::uint64_t{0}, std::uint64_t shuffle = 0,
                     bool focus_rule = false, int breadth = max_candidates);
    bool search(int depth, int focus);
    // Every move worth trying here; when `focus` is not -1, only those that
    // use the card on top of that column.
    int candidates_using(const position& p, candidate* out, int focus) const;
    int make(position& p, const candidate& c);
    // Lays on the aces each column's top card that may go there (see
    // safe_to_aces and eager_to_aces), as often as one does. A position
    // made by a move from one that went through here can have such a card
    // only in the columns the move changed, when it changed no ace pile:
    // `changed` names those, one bit each.
    void play_safe_moves(position& p, unsigned changed = ~0u);
    void finish(position p);
    bool out_of_budget();
    bool cancelled() const;

    transposition_table table_;
    transposition_table probe_table_{probe_positions};   // the beam's depth-first searches'
    std::vector<position> beam_, next_beam_;             // this level's positions, the next level's pool
    std::vector<std::uint32_t> beam_steps_;              // the trail_ step that led to each of beam_
    std::vector<beam_entry> next_steps_;                 // the steps that led to each of next_beam_
    std::vector<std::pair<int, std::uint32_t>> ranking_; // (promise, slot in next_beam_), least on top
    std::vector<beam_choice> choice_;                    // the pool, in the order keep_level takes it
    std::vector<beam_step> trail_;                       // every step the beam kept, level after level
    beam_weights weights_{};
    std::uint64_t tie_seed_ = 0; // mixed into the keys that order the beam's positions of like promise
    std::vector<position> stack_;
    std::vector<move> line_;
    std::uint64_t entered_ = 0;                      // positions entered since the solve began
    std::chrono::steady_clock::time_point deadline_; // when the search under way must stop, at the latest
    const std::atomic<bool>* cancel_ = nullptr;
    bool stopped_ = false;         // out of positions, time or memory, or cancelled
    bool searched_all_ = false;    // the full search without the rule saw every position
    bool truncated_ = false;       // a line hit the depth limit
    int breadth_ = max_candidates; // the most moves tried from one position
    bool cut_ = false;             // moves beyond the breadth were left out
    std::uint64_t node_limit_ = 0; // the search under way stops once entered_ reaches it
    std::uint64_t shuffle_ = 0;    // when not 0, the seed that shuffles the order of like moves
    bool tablet_first_ = false;    // moves from the tablet to a column are tried sooner
    bool narrow_ = false;          // only the moves that make progress: no runs taken off
                                   // face-up cards, no cards taken back from the aces
    bool eager_aces_ = false;      // cards go up by eager_to_aces, not only safe_to_aces
    bool focus_rule_ = false;      // a move that uncovers nothing must be followed by a
                                   // move on the card it leaves on top (see solve)
    bool track_progress_ = false;  // the quick searches keep the line that got furthest
    int best_progress_ = 0;
    std::vector<move> best_line_; // from the start of the solve
    std::vector<move> prefix_;    // the moves before this search's start, from the start of the solve
};

} // namespace velanor::solver
