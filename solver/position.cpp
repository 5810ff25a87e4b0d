// The rules as the solver plays them. Each follows the game's procedure of
// the same move: the tablet's turn and the taking of its current card, the
// column scan that finds the card a drop moves (merges included), the ace
// piles' acceptance and the cards taken back from them.

#include "solver/position.h"

#include "engine/mix64.h"

#include <bit>
#include <cstring>

namespace velanor::solver {

namespace {

// A column's hash is the exclusive or of a random number for each card in
// its row and one for its count of face-down cards (Zobrist's scheme): a
// card laid on a column or taken off it changes the hash by one number, with
// no look at the other cards.
constexpr std::uint64_t random_number(std::uint64_t i)
{
    return mix64(0x9e3779b97f4a7c15ull * (i + 1));
}
inline constexpr auto card_in_row_numbers = [] {
    std::array<std::array<std::uint64_t, 52>, column_rows> numbers{};
    for (std::size_t r = 0; r < numbers.size(); ++r)
        for (std::size_t c = 0; c < 52; ++c)
            numbers[r][c] = random_number(r * 52 + c);
    return numbers;
}();
inline constexpr auto face_down_numbers = [] {
    std::array<std::uint64_t, column_rows + 1> numbers{};
    for (std::size_t n = 0; n < numbers.size(); ++n)
        numbers[n] = random_number(column_rows * 52 + n);
    return numbers;
}();

std::uint64_t card_in_row(int row, card x)
{
    return card_in_row_numbers[static_cast<std::size_t>(row)][x];
}
std::uint64_t face_down_number(int n)
{
    return face_down_numbers[static_cast<std::size_t>(n)];
}

std::uint64_t column_hash(const column& col)
{
    std::uint64_t h = face_down_number(col.face_down);
    for (int r = 0; r < col.size; ++r)
        h ^= card_in_row(r, col.cards[static_cast<std::size_t>(r)]);
    return h;
}

// The tablet's cards as words, 8 cards each, the first card in the lowest byte.
static_assert(std::endian::native == std::endian::little,
              "the tablet's words hold its first card in the lowest byte");
using tablet_word_array = std::array<std::uint64_t, tablet_words>;

// Each word mixed on its own, with its own offset and turn, so that a
// change in any one word always changes the hash (mix64 is one to one) and
// the words are mixed side by side. A tablet that ends in card 0 differs
// from the one without it only in its size.
std::uint64_t tablet_hash(const tablet_word_array& words, int size)
{
    std::uint64_t h = mix64(static_cast<std::uint64_t>(size) + 0x632be59bd9b4e019ull);
    for (std::size_t i = 0; i < words.size(); ++i)
        h ^= std::rotl(mix64(words[i] + 0xd1b54a32d192ed03ull * (2 * i + 1)), static_cast<int>(9 * i));
    return h;
}

// The words with card `row` taken out, the cards above it moved down one.
tablet_word_array without_card(tablet_word_array words, int row)
{
    const auto first = static_cast<std::size_t>(row / 8);
    const std::uint64_t below = (std::uint64_t{1} << (8 * (row % 8))) - 1;
    for (std::size_t i = first; i < words.size(); ++i) {
        const std::uint64_t next_card = i + 1 < words.size() ? words[i + 1] & 0xff : 0;
        const std::uint64_t kept = i == first ? words[i] & below : 0;
        const std::uint64_t moved = i == first ? (words[i] >> 8) & ~below : words[i] >> 8;
        words[i] = kept | moved | next_card << 56;
    }
    return words;
}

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
    for (int c = 0; c < column_count; ++c) {
        p.column_hashes_[static_cast<std::size_t>(c)] = column_hash(p.col(c));
        p.columns_key_ += p.column_key(c);
    }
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
    tablet_word_array words;
    std::memcpy(words.data(), tablet_.data(), sizeof words);
    words = without_card(words, current_);
    std::memcpy(tablet_.data(), words.data(), sizeof words);
    --tablet_size_;
    --current_;
    tablet_key_ = tablet_hash(words, tablet_size_);
}

void position::rekey_tablet()
{
    tablet_word_array words;
    std::memcpy(words.data(), tablet_.data(), sizeof words);
    tablet_key_ = tablet_hash(words, tablet_size_);
}

// --- the columns ------------------------------------------------------------

// push_card and cut_column keep the column's hash; the caller puts the
// column's new key in columns_key_ (rekey) once its move is made.
void position::push_card(int c, card x)
{
    column& col = columns_[static_cast<std::size_t>(c)];
    column_hashes_[static_cast<std::size_t>(c)] ^= card_in_row(col.size, x);
    col.cards[static_cast<std::size_t>(col.size)] = x;
    ++col.size;
}

// The cards from row `size` up leave column c; the card they uncover is
// turned up.
void position::cut_column(int c, int size)
{
    column& col = columns_[static_cast<std::size_t>(c)];
    std::uint64_t& h = column_hashes_[static_cast<std::size_t>(c)];
    for (int r = size; r < col.size; ++r)
        h ^= card_in_row(r, col.cards[static_cast<std::size_t>(r)]);
    col.size = static_cast<std::int8_t>(size);
    if (col.size > 0 && col.size == col.face_down) {
        h ^= face_down_number(col.face_down) ^ face_down_number(col.face_down - 1);
        --col.face_down;
    }
}

void position::rekey(int c, std::uint64_t hash_before)
{
    columns_key_ += column_key(c) - mix64(hash_before);
}

bool position::play_on_column(card x, int to)
{
    const column& target = col(to);
    if (target.empty() ? rank_of(x) != king_rank : !fits_on(x, target.top()))
        return false;
    const std::uint64_t before = column_hashes_[static_cast<std::size_t>(to)];
    push_card(to, x);
    rekey(to, before);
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
    const std::uint64_t from_before = column_hashes_[static_cast<std::size_t>(from)];
    const std::uint64_t to_before = column_hashes_[static_cast<std::size_t>(to)];
    if (merge) {
        // The King-run goes under the target's cards: d = s[first..] + d.
        column joined;
        for (int i = first; i < s.size; ++i)
            joined.cards[static_cast<std::size_t>(joined.size++)] = s.cards[static_cast<std::size_t>(i)];
        for (int i = 0; i < d.size; ++i)
            joined.cards[static_cast<std::size_t>(joined.size++)] = d.cards[static_cast<std::size_t>(i)];
        d = joined;
        column_hashes_[static_cast<std::size_t>(to)] = column_hash(d);
    } else {
        for (int i = first; i < s.size; ++i)
            push_card(to, s.cards[static_cast<std::size_t>(i)]);
    }
    cut_column(from, first);
    rekey(from, from_before);
    rekey(to, to_before);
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
    const std::uint64_t before = column_hashes_[static_cast<std::size_t>(m.from)];
    cut_column(m.from, col(m.from).size - 1);
    rekey(m.from, before);
    return true;
}

// --- the key ------------------------------------------------------------------

std::uint64_t position::column_key(int c) const
{
    return mix64(column_hashes_[static_cast<std::size_t>(c)]);
}

std::uint64_t position::key() const
{
    // columns_key_ is a sum: the order of the columns is lost.
    std::uint64_t rest = static_cast<std::uint64_t>(current_ + 1);
    for (const auto n : aces_)
        rest = rest << 8 | n;
    return columns_key_ ^ mix64(tablet_key_ ^ rest);
}

} // namespace velanor::solver
