/*
 * Builds the sentence for a suggested move: the card taken in hand, the place it goes, and a note
 * when the win is not proven. A turn of the tablet has neither card nor place, so it skips both
 * helpers. They look up rows and cards in the game's tables but ask the solver's position which
 * run moves, so both must describe the same table.
 */
#include "mainwindow/hint_words.h"

#include "table_events/table_places.h"

namespace velanor {

namespace {

// The card move m takes in hand: the tablet's turned card, an ace pile's
// top card, or the card of a column the drop moves with those on it.
std::string moving_card(const game& g, const solver::position& now, solver::move m)
{
    if (m.from == pile_tablet) {
        const auto& card = g.tables.tablet[g.tablet_current()];
        return card_name(card[f_rank], card[f_suit]);
    }
    if (is_ace_pile(m.from)) {
        const ace_record& pile = g.ace(ace_pile_index(m.from));
        return card_name(pile[a_top_rank], pile[a_suit]);
    }
    int row = g.top_index(m.from);
    if (is_column(m.to)) {
        bool merge = false;
        // A negative start leaves the column's top card as the one named.
        const int start = now.run_start(m.from, m.to, merge);
        if (start >= 0)
            row = start;
    }
    const auto& card = g.tables.layout[m.from][row];
    return card_name(card[lf_rank], card[lf_suit]);
}

std::string where_to(const game& g, const solver::position& now, solver::move m)
{
    if (is_ace_pile(m.to)) {
        const ace_record& pile = g.ace(ace_pile_index(m.to));
        return pile[a_top_rank] == empty_slot ? " to an empty ace pile" : " to its ace pile";
    }
    const int top = g.top_index(m.to);
    bool merge = false;
    // Only merge matters here; the row returned is what moving_card uses.
    now.run_start(m.from, m.to, merge);
    // Columns count from 0, so m.to 3 reads "column 4".
    if (merge)
        return " to column " + std::to_string(m.to + 1) + ", whose cards go onto it";
    if (top < 0)
        return " to the empty column " + std::to_string(m.to + 1);
    const auto& card = g.tables.layout[m.to][top];
    return " onto " + card_name(card[lf_rank], card[lf_suit]);
}

} // namespace

std::string hint_words(const game& g, const solver::position& now, solver::move m, bool proven)
{
    std::string words = solver::is_turn(m) ? "Hint: turn the tablet"
                                           : "Hint: " + moving_card(g, now, m) + where_to(g, now, m);
    if (!proven)
        words += " (not proven to win)";
    return words;
}

} // namespace velanor
