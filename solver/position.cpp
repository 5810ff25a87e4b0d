// The rules as the solver plays them. Each follows the game's procedure of
// the same move: the tablet's turn and the taking of its current card, the
// column scan that finds the card a drop moves (merges included), the ace
// piles' acceptance and the cards taken back from them.

#include "solver/position.h"

#include "engine/mix64.h"

namespace velanor::solver {

namespace {

// Cards on a pile from its top rank and the rank under it (the pile record).
int cards_on_pile(int top_rank, int second_rank)
{
    if (top_rank == 0)
        return 1;
    return top_rank == second_rank ? 2 * top_rank + 1 : 2 * top_rank;
}

} // namespace

position position::from_tables(const game_tables& t)
{
    position p;
    for (int c = 0; c < column_count; ++c) {
        column& col = p.columns_[static_cast<std::size_t>(c)];
        const int top = t.layout[c][top_row][0];
        for (int r = 0; r <= top; ++r) {
            const row4& place = t.layout[c][r];
            col.cards[static_cast<std::size_t>(r)] = make_card(place[lf_suit], place[lf_rank]);
            col.face_down = static_cast<std::int8_t>(col.face_down + (place[lf_face_down] == 1 ? 1 : 0));
        }
        col.size = static_cast<std::int8_t>(top + 1);
    }
    const int last = t.tablet[tablet_control][t_last];
    for (int r = 0; r <= last; ++r) {
        p.tablet_[static_cast<std::size_t>(r)] = make_card(t.tablet[r][f_suit], t.tablet[r][f_rank]);
    }
    p.tablet_size_ = static_cast<std::int8_t>(last + 1);
    p.current_ = static_cast<std::int8_t>(t.tablet[tablet_control][t_current]);
    for (int pile = 0; pile < 4; ++pile) {
        const ace_record& a = t.aces[pile];
        if (a[a_top_rank] == empty_slot)
            continue;
        const auto suit = static_cast<std::size_t>(a[a_suit]);
        p.aces_[suit] = static_cast<std::uint8_t>(cards_on_pile(a[a_top_rank], a[a_second_rank]));
        p.pile_of_suit_[suit] = static_cast<std::int8_t>(pile);
    }
    for (int c = 0; c < column_count; ++c)
        p.rekey(c);
    p.rekey_tablet();
    return p;
}

// --- the ace piles --------------------------------------------------------

// What to_ace accepts: any Ace on an empty pile, else the next card of the
// pile's suit.
bool position::pile_accepts(card x, int pile) const
{
    const int suit = suit_of_pile(pile);
    if (suit < 0)
        return rank_of(x) == 0;
    return suit == suit_of(x) && ace_takes(x);
}

void position::lay_on_pile(card x, int pile)
{
    const auto s = static_cast<std::size_t>(suit_of(x));
    if (aces_[s] == 0)
        pile_of_suit_[s] = static_cast<std::int8_t>(pile);
    ++aces_[s];
}

void position::take_from_aces(int suit)
{
    --aces_[static_cast<std::size_t>(suit)];
}

bool position::won() const
{
    for (const auto n : aces_)
        if (n != cards_per_pile)
            return false;
    return true;
}

bool position::all_in_view() const
{
    if (tablet_size_ != 0)
        return false;
    for (const column& c : columns_)
        if (c.face_down != 0)
            return false;
    return true;
}

// --- the tablet -------------------------------------------------------------

// The played card leaves; the card turned before it becomes current.
void position::take_tablet_card()
{
    const int played = current_;
    for (int i = played + 1; i < tablet_size_; ++i)
        tablet_[static_cast<std::size_t>(i - 1)] = tablet_[static_cast<std::size_t>(i)];
    --tablet_size_;
    current_ = static_cast<std::int8_t>(played - 1);
    rekey_tablet();
}

// --- the columns ------------------------------------------------------------

void position::push_card(int c, card x)
{
    column& col = columns_[static_cast<std::size_t>(c)];
    col.cards[static_cast<std::size_t>(col.size)] = x;
    ++col.size; // the caller rekeys the column once its move is made
}

void position::rekey(int c)
{
    column_keys_[static_cast<std::size_t>(c)] = hash_column(c);
}

bool position::play_on_column(card x, int to)
{
    const column& target = col(to);
    if (target.empty() ? rank_of(x) != king_rank : !fits_on(x, target.top()))
        return false;
    push_card(to, x);
    rekey(to);
    return true;
}

bool position::play_column_to_column(int from, int to)
{
    bool merge = false;
    const int first = run_start(from, to, merge);
    if (first < 0)
        return false;
    column& s = columns_[static_cast<std::size_t>(from)];
    column& d = columns_[static_cast<std::size_t>(to)];
    if (merge) {
        // The King-run goes under the target's cards: d = s[first..] + d.
        column joined;
        for (int i = first; i < s.size; ++i)
            joined.cards[static_cast<std::size_t>(joined.size++)] = s.cards[static_cast<std::size_t>(i)];
        for (int i = 0; i < d.size; ++i)
            joined.cards[static_cast<std::size_t>(joined.size++)] = d.cards[static_cast<std::size_t>(i)];
        d = joined;
    } else {
        for (int i = first; i < s.size; ++i)
            push_card(to, s.cards[static_cast<std::size_t>(i)]);
    }
    s.size = static_cast<std::int8_t>(first);
    if (s.size > 0 && s.size == s.face_down)
        --s.face_down; // the uncovered card is turned up
    rekey(from);
    rekey(to);
    return true;
}

// --- a move -----------------------------------------------------------------

bool position::play(move m)
{
    if (is_turn(m)) {
        const int next = current_after_turn(current_);
        if (next == current_)
            return false;
        current_ = static_cast<std::int8_t>(next);
        return true;
    }
    const bool to_column = m.to >= 0 && m.to < column_count;
    const bool to_ace = m.to >= pile_first_ace && m.to < pile_first_ace + 4;
    if (m.from == pile_tablet) {
        if (current_ < 0)
            return false;
        const card x = tablet_[static_cast<std::size_t>(current_)];
        if (to_ace && pile_accepts(x, m.to - pile_first_ace))
            lay_on_pile(x, m.to - pile_first_ace);
        else if (!to_column || !play_on_column(x, m.to))
            return false;
        take_tablet_card();
        return true;
    }
    if (m.from >= pile_first_ace && m.from < pile_first_ace + 4) {
        const int suit = suit_of_pile(m.from - pile_first_ace);
        if (suit < 0 || !to_column)
            return false;
        const int n = aces_[static_cast<std::size_t>(suit)];
        if (n < 2 || !play_on_column(make_card(suit, n / 2), m.to))
            return false; // an Ace never leaves its pile
        take_from_aces(suit);
        return true;
    }
    if (m.from < 0 || m.from >= column_count || m.from == m.to || col(m.from).empty())
        return false;
    if (to_column)
        return play_column_to_column(m.from, m.to);
    if (!to_ace)
        return false;
    const card x = col(m.from).top();
    if (!pile_accepts(x, m.to - pile_first_ace))
        return false;
    lay_on_pile(x, m.to - pile_first_ace);
    column& s = columns_[static_cast<std::size_t>(m.from)];
    --s.size;
    if (s.size > 0 && s.size == s.face_down)
        --s.face_down;
    rekey(m.from);
    return true;
}

// --- the key ------------------------------------------------------------------

std::uint64_t position::hash_column(int index) const
{
    const column& c = col(index);
    std::uint64_t h = 0xcbf29ce484222325ull ^ static_cast<std::uint64_t>(c.face_down);
    for (int r = 0; r < c.size; ++r)
        h = (h ^ (c.cards[static_cast<std::size_t>(r)] + 1u)) * 0x100000001b3ull;
    return mix64(h + static_cast<std::uint64_t>(c.size));
}

// The tablet's cards change only when one is played, far less often than
// the key is asked for. The low 6 bits are left for the current index.
void position::rekey_tablet()
{
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (int r = 0; r < tablet_size_; ++r)
        h = (h ^ (tablet_[static_cast<std::size_t>(r)] + 1u)) * 0x100000001b3ull;
    tablet_key_ = h << 6;
}

std::uint64_t position::key() const
{
    std::uint64_t columns = 0;
    for (const std::uint64_t k : column_keys_)
        columns += k; // a sum: the order of the columns is lost
    const std::uint64_t tablet = tablet_key_ ^ static_cast<std::uint64_t>(current_ + 1);
    std::uint64_t aces = 0;
    for (const auto n : aces_)
        aces = aces * 32 + n;
    return columns ^ mix64(tablet + 0x9e3779b97f4a7c15ull) ^ mix64(mix64(aces) + 0x632be59bd9b4e019ull);
}

} // namespace velanor::solver
