/*
 * Puts a move into words by working out which cards it would take from its source pile and joining
 * their names to the names of the two places. The position is only read, and it must be the one
 * before the move, since the cards are looked up where they still lie.
 */
#include "solver/notation.h"

#include "engine/place_names.h"

namespace velanor::solver {

std::string card_name(card c)
{
    // Indexed by rank and suit number: card 22 is suit 1, rank 9, so "10S".
    static constexpr const char* ranks[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    static constexpr char suits[] = {'H', 'S', 'D', 'C'};
    return std::string(ranks[rank_of(c)]) + suits[suit_of(c)];
}

std::string pile_name(int pile_code)
{
    // Tested first because the tablet's code is also above pile_first_ace.
    if (pile_code == pile_tablet)
        return tablet_place_name();
    if (pile_code >= pile_first_ace)
        return ace_pile_place_name(pile_code - pile_first_ace);
    return column_place_name(pile_code);
}

namespace {

// The cards a drop takes from its source, as they lie from the bottom up.
std::string moved_cards(const position& p, move m)
{
    if (m.from == pile_tablet)
        return card_name(p.tablet_card(p.tablet_current()));
    if (m.from >= pile_first_ace) {
        const int suit = p.suit_of_pile(m.from - pile_first_ace);
        // A pile holds one Ace and then two of each rank, so half the count is the top card's
        // rank: 6 cards give rank 3, a 4.
        return card_name(make_card(suit, p.ace_count(suit) / 2));
    }
    const column& source = p.col(m.from);
    int first = source.size - 1;
    bool merge = false;
    // A drop on an ace pile takes the top card alone; between columns the rules decide where the
    // run starts.
    if (m.to < column_count)
        first = p.run_start(m.from, m.to, merge);
    std::string text;
    // When run_start finds nothing to move it gives -1, and the text stays empty.
    for (int r = first; r >= 0 && r < source.size; ++r) {
        if (!text.empty())
            text.append(" ");
        text.append(card_name(source.cards[static_cast<std::size_t>(r)]));
    }
    if (merge)
        text.append(", taking ").append(pile_name(m.to)).append(" along");
    return text;
}

} // namespace

std::string describe(const position& before, move m)
{
    if (is_turn(m))
        return "turn the tablet";
    const std::string cards = moved_cards(before, m);
    std::string text;
    if (m.from == pile_tablet)
        text.append(tablet_place_name()).append(" ").append(cards);
    else
        text.append(pile_name(m.from)).append(" (").append(cards).append(")");
    return text.append(" to ").append(pile_name(m.to));
}

} // namespace velanor::solver
