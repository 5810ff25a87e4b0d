/*
 * Turns the two sprites of a drag into a source and a target pile by their positions, then asks
 * the solver's rules about that move. The pile under the card is tried first; only a refused
 * column leads to a second try beside it.
 */
#include "mainwindow/drop_target.h"

#include "display/geometry.h"
#include "table_events/table_places.h"
#include "solver/position.h"

namespace velanor {

namespace {

bool rules_allow(const game& g, int from, int to)
{
    // The move is played on a local position, which is then thrown away.
    solver::position now = solver::position::from_tables(g.tables);
    return now.play({static_cast<std::int8_t>(from), static_cast<std::int8_t>(to)});
}

int place_of_pile(int pile)
{
    return is_column(pile) ? column_place(pile) : ace_place(ace_pile_index(pile));
}

} // namespace

int place_taking_drop(const game& g, const table_events& events, int target, int dragged, float x_px)
{
    if (!sprite_exists(target) || !sprite_exists(dragged))
        return -1;
    const sprite& d = g.sprites.image(dragged);
    const sprite& t = g.sprites.image(target);
    const int source = events.source_pile_at(d.left, d.top);
    const int pile = events.target_pile_at(t.left, t.top);
    if (pile == pile_tablet || pile == source)
        return -1;
    if (rules_allow(g, source, pile))
        return place_of_pile(pile);
    if (!is_column(pile))
        return -1;
    // A step of 0 would name the refused pile again, and a step past the edge no column.
    const int neighbour = pile + retry_column_step(x_px);
    if (neighbour != pile && neighbour >= 0 && is_column(neighbour) && neighbour != source &&
        rules_allow(g, source, neighbour))
        return place_of_pile(neighbour);
    return -1;
}

} // namespace velanor
