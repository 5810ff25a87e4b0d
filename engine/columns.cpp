// Building on columns: down by one rank in alternating colours; an empty
// column takes only a King or a run headed by one. A card uncovered by a
// move is turned up by the column's redraw, never here.

#include "engine/failure.h"

namespace velanor {

namespace {

// Whether a card may go on column `column`: on its top card by the building
// rule, or on the empty column when it is a King.
bool column_takes(const game& g, int column, i16 rank, i16 suit)
{
    const i16 top = g.top_index(column);
    if (top == -1)
        return rank == king;
    const row4& under = g.tables.layout[column][top];
    return fits_on(rank, suit, under[lf_rank], under[lf_suit]);
}

// Lays a face-up card on top of a column.
void lay_on_column(game& g, int column, i16 rank, i16 suit, i16 sprite)
{
    const i16 top = add16(g.top_index(column), 1);
    g.top_index(column) = top;
    row4& place = g.tables.layout[column][top];
    place[lf_rank] = rank;
    place[lf_suit] = suit;
    place[lf_face_down] = 0;
    place[lf_sprite] = sprite;
}

} // namespace

// Plays the tablet's current card onto column `target`.
bool game::from_tablet_to_column(i16 target)
{
    bool result = false;
    i16 rank = 0;
    i16 suit = 0;
    i16 sprite = 0;
    resumable(
        *this, "from_tablet_to_column",
        [&] {
            const row3& card = tables.tablet[tablet_current()];
            rank = card[f_rank];
            suit = card[f_suit];
            sprite = card[f_sprite];
            return column_takes(*this, target, rank, suit);
        },
        [&] { lay_on_column(*this, target, rank, suit, sprite); },
        [&] { sprites.image(sprite).visible = false; },
        [&] {
            redisplay_column(target);
            take_from_tablet();
            add_undo(pile_tablet, target, 1);
        },
        [&] { result = true; });
    return result;
}

// Moves the top card of ace pile `source_pile` - 12 back onto column
// `target`, at the cost of a point.
bool game::from_ace_to_column(i16 target)
{
    bool result = false;
    i16 pile = 0;
    i16 rank = 0;
    i16 suit = 0;
    i16 sprite = 0;
    resumable(
        *this, "from_ace_to_column",
        [&] {
            pile = to16(ace_pile_index(source_pile));
            rank = ace(pile)[a_top_rank];
            suit = ace(pile)[a_suit];
            sprite = ace(pile)[a_top_sprite];
            return column_takes(*this, target, rank, suit);
        },
        [&] { lay_on_column(*this, target, rank, suit, sprite); },
        [&] {
            sprites.image(sprite).visible = false;
            // The Ace is left alone and will be drawn in the top card's place.
            if (rank == 1 && ace(pile)[a_second_rank] == 0)
                sprites.image(ace(pile)[a_second_sprite]).visible = false;
        },
        [&] { take_from_ace(pile); }, [&] { add_score(-1); },
        [&] {
            redisplay_column(target);
            redisplay_aces(pile, ace(pile)[a_top_rank] == 0 ? 1 : 2);
            add_undo(ace_pile_code(pile), target, 1);
        },
        [&] { result = true; });
    return result;
}

// Moves the cards of column `source_pile` from the one that fits the target
// upwards. A face-up King goes to an empty column, or merges with a column
// whose whole pile continues the run from below.
bool game::from_column_to_column(i16 target)
{
    bool result = false;
    resumable(*this, "from_column_to_column", [&] {
        const i16 source = source_pile;
        const i16 top = top_index(source);
        const bool target_empty = top_index(target) == -1;
        // Each rank occurs at most once in the face-up run, so at most one
        // card of it fits the target's top card; scanning down finds it.
        // Face-down cards only ever lie under the face-up run (cards are laid
        // on a column face up, and only its top card is ever turned), so the
        // scan ends at the first of them: none below it may move.
        for (i16 i = top; i >= 0; --i) {
            const row4& card = tables.layout[source][i];
            if (card[lf_face_down] != 0)
                return;
            if (card[lf_rank] == king) {
                if (target_empty) {
                    run_move(source, target, i, result);
                    return;
                }
                const row4& bottom = tables.layout[target][0];
                const row4& source_top = tables.layout[source][top];
                if (bottom[lf_face_down] == 0 &&
                    fits_on(bottom[lf_rank], bottom[lf_suit], source_top[lf_rank], source_top[lf_suit])) {
                    merge_columns(source, target, i, result);
                    return;
                }
            } else if (!target_empty && column_takes(*this, target, card[lf_rank], card[lf_suit])) {
                run_move(source, target, i, result);
                return;
            }
        }
    });
    return result;
}

// Moves rows first_row..top of `source` onto `target`, keeping their order.
void game::run_move(i16 source, i16 target, i16 first_row, bool& result)
{
    const i16 top = top_index(source);
    const i16 count = to16(top - first_row + 1);
    resumable(
        *this, "from_column_to_column",
        [&] {
            for (int j = first_row; j <= top; ++j) {
                const row4 card = tables.layout[source][j];
                lay_on_column(*this, target, card[lf_rank], card[lf_suit], card[lf_sprite]);
                top_index(source) = add16(top_index(source), -1);
                sprites.image(card[lf_sprite]).visible = false;
            }
        },
        [&] {
            redisplay_column(source);
            redisplay_column(target);
        },
        [&] { add_undo(source, target, to16(count - 1)); }, [&] { result = true; });
}

// The King-run at king_row..top of `source` and every card of `target` end up
// together in `target`. Recorded as two moves, so two Undo commands take it
// back: target's cards onto source, then the whole run to target.
void game::merge_columns(i16 source, i16 target, i16 king_row, bool& result)
{
    const i16 top = top_index(source);
    const i16 target_cards = to16(top_index(target) + 1);
    const i16 merged = to16(top + target_cards - king_row + 1);
    resumable(
        *this, "from_column_to_column",
        [&] {
            for (int r = 0; r < target_cards; ++r) {
                const row4& card = tables.layout[target][r];
                row4& place = tables.layout[source][top + 1 + r];
                place = card;
                place[lf_face_down] = 0;
            }
        },
        [&] {
            for (int r = 0; r < merged; ++r) {
                row4& place = tables.layout[target][r];
                place = tables.layout[source][king_row + r];
                place[lf_face_down] = 0;
            }
        },
        [&] {
            top_index(target) = to16(merged - 1);
            top_index(source) = to16(king_row - 1);
        },
        [&] { add_undo(target, source, to16(target_cards - 1)); },
        [&] {
            redisplay_column(source);
            redisplay_column(target);
        },
        [&] { add_undo(source, target, to16(merged - 1)); }, [&] { result = true; });
}

} // namespace velanor
