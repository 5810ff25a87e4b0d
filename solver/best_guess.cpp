#include "solver/best_guess.h"

#include <array>

namespace velanor::solver {

namespace {

constexpr int most_moves = 16 * 14 + 1;

// Cards on the aces count most, a card turned up in a column next: both
// open the way on. A card leaving the tablet counts once.
int worth(const position& p)
{
    int value = -p.tablet_size();
    for (int c = 0; c < column_count; ++c)
        value -= 2 * p.col(c).face_down;
    for (int suit = 0; suit < 4; ++suit)
        value += 3 * p.ace_count(suit);
    return value;
}

// Among moves worth the same, the kind a player would make first: a turn
// of the tablet before a run moved off a card that lies face up already.
int kind_order(const position& before, move m)
{
    if (is_turn(m))
        return 2;
    if (m.to >= pile_first_ace)
        return 5;
    if (m.from >= pile_first_ace)
        return 0;
    if (m.from == pile_tablet)
        return 3;
    const column& source = before.col(m.from);
    return source.face_down > 0 ? 4 : 1;
}

// The best that one more move makes of `after`, a turn of the tablet left
// out: a turn alone changes nothing but the card on offer.
int best_next(const position& after)
{
    std::array<move, most_moves> next{};
    const int n = legal_moves(after, next.data(), most_moves);
    int best = worth(after);
    for (int i = 0; i < n; ++i) {
        if (is_turn(next[static_cast<std::size_t>(i)]))
            continue;
        position q = after;
        q.play(next[static_cast<std::size_t>(i)]);
        best = std::max(best, worth(q));
    }
    return best;
}

} // namespace

int legal_moves(const position& p, move* out, int room)
{
    int n = 0;
    auto offer = [&](move m) {
        position q = p;
        if (n < room && q.play(m))
            out[n++] = m;
    };
    offer(turn_tablet);
    for (int from = 0; from <= pile_tablet; ++from) {
        if (from >= column_count && from < pile_first_ace)
            continue;
        for (int to = 0; to < pile_first_ace + 4; ++to)
            if (to != from && (to < column_count || to >= pile_first_ace))
                offer({static_cast<std::int8_t>(from), static_cast<std::int8_t>(to)});
    }
    return n;
}

// Each move is weighed by where it leads and where the best move after it
// leads, the second counting a little less: a run moved to open a card, or
// a card taken back from the aces to take a tablet card, shows its worth
// only one move on.
std::optional<move> best_guess(const position& p)
{
    std::array<move, most_moves> moves{};
    const int n = legal_moves(p, moves.data(), most_moves);
    std::optional<move> best;
    int best_value = 0;
    int best_kind = -1;
    const int now = worth(p);
    for (int i = 0; i < n; ++i) {
        const move m = moves[static_cast<std::size_t>(i)];
        position after = p;
        after.play(m);
        const int value = 4 * (worth(after) - now) + 3 * (best_next(after) - now);
        const int kind = kind_order(p, m);
        if (!best || value > best_value || (value == best_value && kind > best_kind)) {
            best = m;
            best_value = value;
            best_kind = kind;
        }
    }
    return best;
}

} // namespace velanor::solver
