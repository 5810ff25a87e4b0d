#pragma once
// The solver's own compact position: the ten columns, the tablet and the
// four ace piles, every card's place known. It moves exactly as the game's
// rules make it move, named by the game's pile codes, so that a line of moves
// found here replays through the game's own procedures.

#include "engine/tables.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace velanor::solver {

// A card as the solver sees it: suit * 13 + rank. The two copies of a rank
// are the same card here; which copy lies where never matters to a rule.
using card = std::uint8_t;
constexpr card make_card(int suit, int rank)
{
    return static_cast<card>(suit * 13 + rank);
}
// Looked up, not divided: the search asks them of every card it looks at.
inline constexpr auto card_ranks = [] {
    std::array<std::uint8_t, 52> ranks{};
    for (int c = 0; c < 52; ++c)
        ranks[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(c % 13);
    return ranks;
}();
inline constexpr auto card_suits = [] {
    std::array<std::uint8_t, 52> suits{};
    for (int c = 0; c < 52; ++c)
        suits[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(c / 13);
    return suits;
}();
constexpr int rank_of(card c)
{
    return card_ranks[c];
}
constexpr int suit_of(card c)
{
    return card_suits[c];
}
constexpr int colour_of(card c)
{
    return suit_of(c) % 2;
} // 0 red, 1 black
// The building rule of the columns: x goes on y one rank lower, other colour.
constexpr bool fits_on(card x, card y)
{
    return rank_of(y) - rank_of(x) == 1 && colour_of(x) != colour_of(y);
}

using velanor::column_count; // the game's own
inline constexpr int column_rows = 22;
inline constexpr int tablet_rows = 45;
inline constexpr int cards_per_pile = 25;
inline constexpr int king_rank = 12;

// One move, named as the game names it: a drop of the card (or run) from pile
// `from` on pile `to` (pile codes 0..9 columns, 12..15 ace piles, 16 the
// tablet's current card), or a turn of the tablet (both fields 25).
struct move {
    std::int8_t from = 0;
    std::int8_t to = 0;
    friend constexpr bool operator==(move, move) = default;
};
inline constexpr move turn_tablet{tag_tablet_turn, tag_tablet_turn};
constexpr bool is_turn(move m)
{
    return m.from == tag_tablet_turn;
}

struct column {
    std::array<card, column_rows> cards{}; // from the bottom up
    std::int8_t size = 0;
    std::int8_t face_down = 0; // cards[0 .. face_down - 1] lie face down

    card top() const { return cards[static_cast<std::size_t>(size - 1)]; }
    bool empty() const { return size == 0; }
};

inline constexpr int tablet_words = (tablet_rows + 7) / 8;

// What a position holds; position gives it its rules.
struct position_fields {
    std::array<column, column_count> columns_{};
    // The cards left, in turning order, then 0 to the end of the last word:
    // the tablet is taken in and hashed 8 cards at a time.
    std::array<card, tablet_words * 8> tablet_{};
    std::int8_t tablet_size_ = 0;
    std::int8_t current_ = -1;
    std::array<std::uint8_t, 4> aces_{}; // cards on the pile of each suit
    std::array<std::int8_t, 4> pile_of_suit_{-1, -1, -1, -1};
    // Kept up to date move by move: a hash of each column (column_hash),
    // the sum of the column keys made from them, and a hash of the tablet's
    // cards (tablet_hash).
    std::array<std::uint64_t, column_count> column_hashes_{};
    std::uint64_t columns_key_ = 0;
    std::uint64_t tablet_key_ = 0;
};
static_assert(sizeof(position_fields) == 400, "the memory bounds in solver.h count 400 bytes a position");

class position : private position_fields {
public:
    position() = default;
    // The search copies a position for every move it tries: in 16-byte
    // pieces, which the compiler makes quicker than its copy of a whole
    // object this size.
    position(const position& p) : position_fields() { copy_fields(p); }
    position& operator=(const position& p)
    {
        if (this != &p)
            copy_fields(p);
        return *this;
    }

    // The position on the game's tables: columns, tablet with its current
    // card, ace piles.
    static position from_tables(const game_tables& tables);

    // Makes move m as the game would; false, changing nothing, when the game
    // would refuse it (or a turn would change nothing).
    bool play(move m);

    // A hash of everything that decides what can still happen. Columns count
    // as a set, so positions that differ only in which column holds what are
    // one position; the ace piles count by suit.
    std::uint64_t key() const;
    // A hash of one column's cards.
    std::uint64_t column_key(int c) const;

    bool won() const;
    // No card face down and the tablet empty: the rest is a matter of laying
    // the lowest card on the aces, again and again.
    bool all_in_view() const;

    // What the rules say, for the search to pick its moves from.
    int ace_count(int suit) const { return aces_[static_cast<std::size_t>(suit)]; }
    bool ace_takes(card c) const;
    int pile_of_suit(int suit) const { return pile_of_suit_[static_cast<std::size_t>(suit)]; }
    int suit_of_pile(int pile) const;
    int first_empty_pile() const;
    // The ace pile code a card goes to, when it may go there; 0 otherwise.
    std::int8_t ace_target(card c) const;

    const column& col(int c) const { return columns_[static_cast<std::size_t>(c)]; }
    int tablet_size() const { return tablet_size_; }
    int tablet_current() const { return current_; }
    card tablet_card(int row) const { return tablet_[static_cast<std::size_t>(row)]; }
    // The current index after one turn of the tablet, as the game turns it.
    int current_after_turn(int current) const;

    // Which card of column `from` a drop on column `to` moves, as the game's
    // scan finds it: its row, or -1 when nothing moves. `merge` tells the
    // King-run that takes the target column's cards along.
    int run_start(int from, int to, bool& merge) const;

private:
    void copy_fields(const position& p);
    void push_card(int c, card x);
    void cut_column(int c, int size);
    void rekey(int c, std::uint64_t hash_before);
    void rekey_tablet();
    void take_tablet_card();
    bool pile_accepts(card x, int pile) const;
    void lay_on_pile(card x, int pile);
    void take_from_aces(int suit);
    bool play_column_to_column(int from, int to);
    bool play_on_column(card x, int to);
};

inline void position::copy_fields(const position& p)
{
    static_assert(std::is_trivially_copyable_v<position_fields> && sizeof(position_fields) % 16 == 0);
    auto* to = reinterpret_cast<unsigned char*>(static_cast<position_fields*>(this));
    const auto* from = reinterpret_cast<const unsigned char*>(static_cast<const position_fields*>(&p));
#pragma GCC unroll 32
    for (std::size_t i = 0; i < sizeof(position_fields); i += 16)
        std::memcpy(to + i, from + i, 16);
}

// Inline: the search asks it of every pair of columns at every position.
// The game's scan from the top card down: a face-up King goes to an empty
// column, or takes a column that continues its run along (the merge); any
// other face-up card goes where it fits on the target's top card. The
// face-up cards form one run, a rank apart each, so the card of the rank
// wanted is found by arithmetic, not by the scan.
inline int position::run_start(int from, int to, bool& merge) const
{
    const column& s = col(from);
    const column& d = col(to);
    merge = false;
    if (s.empty())
        return -1;
    const int head = rank_of(s.cards[static_cast<std::size_t>(s.face_down)]);
    if (d.empty())
        return head == king_rank ? s.face_down : -1;
    const int wanted = rank_of(d.top()) - 1;
    if (wanted >= rank_of(s.top()) && wanted <= head) {
        const int row = s.face_down + head - wanted;
        if (fits_on(s.cards[static_cast<std::size_t>(row)], d.top()))
            return row;
    }
    if (head == king_rank && d.face_down == 0 && fits_on(d.cards[0], s.top())) {
        merge = true;
        return s.face_down;
    }
    return -1;
}

// Inline, like run_start: the search asks these of every card it could move.

inline int position::current_after_turn(int current) const
{
    const int last = tablet_size_ - 1;
    if (current == -1 || current == last) {
        if (last == -1)
            return -1;
        return last < 5 ? last : 4; // a new pass
    }
    return last - current <= 5 ? last : current + 5;
}

// A pile of n cards wants rank (n + 1) / 2 next: the Ace, then each rank twice.
inline bool position::ace_takes(card c) const
{
    const int n = aces_[static_cast<std::size_t>(suit_of(c))];
    return n < cards_per_pile && (n + 1) / 2 == rank_of(c);
}

inline int position::suit_of_pile(int pile) const
{
    for (int s = 0; s < 4; ++s)
        if (pile_of_suit_[static_cast<std::size_t>(s)] == pile)
            return s;
    return -1;
}

inline int position::first_empty_pile() const
{
    for (int pile = 0; pile < 4; ++pile)
        if (suit_of_pile(pile) < 0)
            return pile;
    return -1;
}

// An Ace goes to the first empty pile, any other card to the pile of its suit.
inline std::int8_t position::ace_target(card c) const
{
    if (!ace_takes(c))
        return 0;
    const int pile = rank_of(c) == 0 ? first_empty_pile() : pile_of_suit(suit_of(c));
    return static_cast<std::int8_t>(pile_first_ace + pile);
}

} // namespace velanor::solver
