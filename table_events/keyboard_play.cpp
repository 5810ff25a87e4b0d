/*
 * Plays the table from the keyboard by turning a focused place and a held place into the click and
 * drop events a mouse would give. Arrows and jump keys move the focus; activate() turns the
 * tablet, picks up, or drops what is held. Picking up changes nothing on the table: it notes the
 * place and the game's table_changes, and a hold whose number no longer matches counts as none.
 * Whether a drop was accepted is learnt by comparing the tables before and after it.
 */
#include "table_events/keyboard_play.h"

#include <cmath>
#include <limits>

namespace velanor {

namespace {

// Gives -1 when the column has no face-up card, which includes a top index below 0, where the loop
// does not run. Callers that index with the result must rule that out first.
int first_face_up_row(const game& g, int column)
{
    const int top = g.top_index(column);
    for (int r = 0; r <= top; ++r)
        if (g.tables.layout[column][r][lf_face_down] == 0)
            return r;
    return -1;
}

// The parts of the tables a move changes.
struct table_look {
    layout_table layout;
    tablet_table tablet;
    checked_array<ace_record, 4> aces;
    i16 undo_count;
    row3 newest;
    std::uint32_t deal;
    friend bool operator==(const table_look&, const table_look&) = default;
};

table_look look_of(game& g)
{
    return {g.tables.layout, g.tables.tablet,       g.tables.aces,
            g.undo_count(),  g.tables.undo_list[0], g.deal_number};
}

} // namespace

void keyboard_play::set_focus(int place)
{
    if (place >= 0 && place < place_count)
        focus_ = place;
}

// Finds the place in the other row whose middle lies nearest. The strict comparison below lets the
// lower-numbered place win a tie.
int keyboard_play::place_across(int place) const
{
    const bool from_top = in_top_row_place(place);
    const int first = from_top ? first_column_place : 0;
    const int end = from_top ? place_count : first_column_place;
    const float from = place_middle(g_, place);
    int best = first;
    float best_distance = std::numeric_limits<float>::max();
    for (int p = first; p < end; ++p) {
        const float distance = std::fabs(place_middle(g_, p) - from);
        if (distance < best_distance) {
            best = p;
            best_distance = distance;
        }
    }
    return best;
}

keyboard_play::outcome keyboard_play::move_focus(direction d)
{
    const bool top = in_top_row_place(focus_);
    const int first = top ? 0 : first_column_place;
    const int last = top ? first_column_place - 1 : place_count - 1;
    int next = focus_;
    switch (d) {
    case direction::left: next = focus_ > first ? focus_ - 1 : focus_; break;
    case direction::right: next = focus_ < last ? focus_ + 1 : focus_; break;
    case direction::up: next = top ? focus_ : place_across(focus_); break;
    case direction::down: next = top ? place_across(focus_) : focus_; break;
    }
    if (next == focus_) {
        // Indexed by the direction's value, so the enum must run left, right, up, down from 0.
        constexpr const char* edges[] = {"Left edge", "Right edge", "Top edge", "Bottom edge"};
        return {outcome::kind::nothing, edges[static_cast<int>(d)]};
    }
    focus_ = next;
    return {outcome::kind::focus_moved, describe_place(g_, focus_)};
}

keyboard_play::outcome keyboard_play::jump_to(int place)
{
    if (place < 0 || place >= place_count)
        return {};
    // The place is described even when the focus was already there, so pressing a jump key again
    // repeats the description.
    const bool moved = place != focus_;
    focus_ = place;
    return {moved ? outcome::kind::focus_moved : outcome::kind::nothing, describe_place(g_, focus_)};
}

bool keyboard_play::is_jump_key(int key)
{
    return (key >= '0' && key <= '9') || key == 'T' || key == 'A';
}

keyboard_play::outcome keyboard_play::jump_key(int key)
{
    if (key >= '1' && key <= '9')
        return jump_to(column_place(key - '1'));
    if (key == '0')
        return jump_to(column_place(9));
    if (key == 'T')
        return jump_to(focus_ == place_tablet ? place_turned_card : place_tablet);
    // Repeated presses step through the four ace places and return from the last to the first;
    // from anywhere else the first is chosen.
    if (key == 'A')
        return jump_to(is_ace_place(focus_) && focus_ < ace_place(3) ? focus_ + 1 : ace_place(0));
    return {};
}

keyboard_play::outcome keyboard_play::activate()
{
    // Asks held_place(), not held_: if the table has changed since the pick-up, the stale hold is
    // dropped below and the key acts as a fresh press.
    if (held_place() != -1)
        return drop_on(focus_);
    held_ = -1;
    if (focus_ == place_tablet) {
        events_.click(tablet_sprite);
        return {outcome::kind::turned, turn_sentence(g_)};
    }
    return pick_up();
}

keyboard_play::outcome keyboard_play::pick_up()
{
    bool face_up = false;
    if (focus_ == place_turned_card)
        face_up = g_.tablet_current() >= 0;
    else if (is_ace_place(focus_))
        face_up = g_.ace(pile_of_ace_place(focus_))[a_top_rank] != empty_slot;
    else
        face_up = first_face_up_row(g_, column_of_place(focus_)) >= 0;
    if (!face_up)
        return {outcome::kind::nothing, "Nothing to pick up on " + place_title(focus_)};
    held_ = focus_;
    // Any later change of this number ends the hold, since the held place may then show other
    // cards.
    held_changes_ = g_.table_changes;
    return {outcome::kind::picked_up, "Picked up " + held_card_name()};
}

keyboard_play::outcome keyboard_play::drop_on(int target)
{
    // Both are read before the drop: a move takes the cards off the held place, and
    // held_card_name() would then name what is left there.
    const std::string card = held_card_name();
    const table_look before = look_of(g_);
    // Let go in the middle of the target, clear of the edges where a refused
    // drop would be tried on a neighbour.
    const float middle_twips = card_width(g_.scale_y) / 2 * static_cast<float>(g_.window.twips_per_pixel_x());
    events_.drag_drop(target_sprite(target), held_sprite(), middle_twips, 0);
    if (look_of(g_) == before) {
        // Still held: the player may try another pile, or put it back with Escape.
        return {outcome::kind::refused, card + " cannot go on " + place_title(target)};
    }
    held_ = -1;
    // Checked before the undo list is read, because after a new deal its first entry no longer
    // tells of this move.
    if (g_.deal_number != before.deal)
        return {outcome::kind::moved, card + " to the aces: the game is over"};
    // The landing place comes from the move's own record, not from `target`, as the drop may have
    // been taken by a neighbouring pile.
    const i16 to = g_.tables.undo_list[0][u_to];
    const int landed = is_ace_pile(to) ? ace_place(to - pile_first_ace) : column_place(to);
    return {outcome::kind::moved, moved_card_name() + " to " + place_title(landed)};
}

keyboard_play::outcome keyboard_play::put_back()
{
    if (held_place() == -1) {
        held_ = -1;
        return {};
    }
    // Named while held_ is still set, since held_card_name() looks the card up through it.
    const std::string card = held_card_name();
    const int from = held_;
    held_ = -1;
    return {outcome::kind::put_back, card + " put back on " + place_title(from)};
}

keyboard_play::outcome keyboard_play::reveal()
{
    if (!is_column_place(focus_))
        return {};
    const int column = column_of_place(focus_);
    const int face_up = first_face_up_row(g_, column);
    // The row just beneath the first face-up card: face-up from row 3 gives 2. With no face-up
    // card it is the top row, so top index 4 gives 4, and top index -1 gives -1, meaning nothing
    // to reveal.
    const int covered = (face_up == -1 ? g_.top_index(column) + 1 : face_up) - 1;
    if (covered < 0)
        return {outcome::kind::nothing, place_title(focus_) + " has no face-down card"};
    events_.double_click(back_sprite(column, covered));
    const row4& card = g_.tables.layout[column][covered];
    return {outcome::kind::revealed,
            "Face down in " + place_title(focus_) + ": " + card_name(card[lf_rank], card[lf_suit])};
}

bool keyboard_play::table_unchanged_since_pick_up() const
{
    // Not the undo list: an undo and the same move made again leave it as it was.
    return g_.table_changes == held_changes_;
}

int keyboard_play::held_place() const
{
    return held_ != -1 && table_unchanged_since_pick_up() ? held_ : -1;
}

// The sprite a mouse would drag from the held place: any card of it tells
// the drop handler the pile it comes from.
int keyboard_play::held_sprite() const
{
    if (held_ == place_turned_card)
        return g_.tablet_current_sprite();
    if (is_ace_place(held_))
        return g_.ace(pile_of_ace_place(held_))[a_top_sprite];
    const int column = column_of_place(held_);
    return g_.tables.layout[column][g_.top_index(column)][lf_sprite];
}

// The sprite a mouse would let go over on a place.
int keyboard_play::target_sprite(int place) const
{
    if (is_column_place(place))
        return column_drop_zone(column_of_place(place));
    if (is_ace_place(place))
        return ace_drop_target(pile_of_ace_place(place));
    return tablet_sprite;
}

// Fills `sprites` from the first face-up card to the top one and returns how many were written;
// entries past that count keep their old values. The held_place() check also guarantees a face-up
// row, since pick_up() refused columns without one.
int keyboard_play::lifted_sprites(std::array<int, 23>& sprites) const
{
    const int place = held_place();
    if (place == -1)
        return 0;
    if (!is_column_place(place)) {
        sprites[0] = held_sprite();
        return 1;
    }
    const int column = column_of_place(place);
    int count = 0;
    for (int r = first_face_up_row(g_, column); r <= g_.top_index(column); ++r)
        sprites[static_cast<std::size_t>(count++)] = g_.tables.layout[column][r][lf_sprite];
    return count;
}

table_point keyboard_play::hover_point(int place) const
{
    const float w = card_width(g_.scale_y);
    const float h = card_height(g_.scale_y);
    std::array<int, 23> lifted{};
    // Over its own pile the run hangs straight above its first card, by 12% of the card height: 12
    // pixels for a height of 100.
    if (place == held_place() && lifted_sprites(lifted) > 0) {
        const sprite& base = g_.sprites.image(lifted[0]);
        return {base.left, base.top - std::round(h * 0.12f)};
    }
    // Over another pile the cards hang a little to the right of where they
    // would land, clear of the corner that names the card they would go on.
    const float aside = std::round(w * 0.12f);
    if (is_column_place(place)) {
        const int column = column_of_place(place);
        const column_fan fan = g_.fan_of(to16(column), 1);
        // The last top in the fan is taken as the landing height, so the fan must hold at least
        // one entry.
        const float landing = fan.top[static_cast<std::size_t>(fan.count - 1)];
        return {column_left(column, g_.scale_x) + aside, landing + std::round(h * 0.08f)};
    }
    const float left = is_ace_place(place) ? ace_pile_left(pile_of_ace_place(place), g_.scale_x)
                                           : face_up_spot_left(g_.scale_x);
    return {left + aside, top_row_top + std::round(h * 0.3f)};
}

std::string keyboard_play::held_card_name() const
{
    if (held_ == place_turned_card) {
        const row3& card = g_.tables.tablet[g_.tablet_current()];
        return card_name(card[f_rank], card[f_suit]);
    }
    if (is_ace_place(held_)) {
        const ace_record& slots = g_.ace(pile_of_ace_place(held_));
        return card_name(slots[a_top_rank], slots[a_suit]);
    }
    const int column = column_of_place(held_);
    std::string run;
    // Names the whole run from its first face-up card to the top, joined by commas, as in "9 of
    // Diamonds, 8 of Clubs".
    for (int r = first_face_up_row(g_, column); r <= g_.top_index(column); ++r) {
        const row4& card = g_.tables.layout[column][r];
        run += (run.empty() ? "" : ", ") + card_name(card[lf_rank], card[lf_suit]);
    }
    return run;
}

// What the newest move laid on its target: the card, or a run's first and
// last card and how many ("9 of Diamonds through 7 of Hearts, 3 cards").
std::string keyboard_play::moved_card_name() const
{
    const row3& record = g_.tables.undo_list[0];
    const i16 to = record[u_to];
    if (is_ace_pile(to)) {
        const ace_record& slots = g_.ace(to - pile_first_ace);
        return card_name(slots[a_top_rank], slots[a_suit]);
    }
    // Between columns the record's extra field holds the cards moved beyond the first: 2 means 3
    // cards, and with the target's top index at 7 the run starts at row 7 - 3 + 1 = 5. From
    // elsewhere a single card moves.
    const int count = is_column(record[u_from]) ? record[u_extra] + 1 : 1;
    const row4& first = g_.tables.layout[to][g_.top_index(to) - count + 1];
    const std::string first_name = card_name(first[lf_rank], first[lf_suit]);
    if (count == 1)
        return first_name;
    const row4& last = g_.tables.layout[to][g_.top_index(to)];
    // Ends in a comma because drop_on() goes on with " to " and the place.
    return first_name + " through " + card_name(last[lf_rank], last[lf_suit]) + ", " + std::to_string(count) +
        " cards,";
}

} // namespace velanor
