/*
 * Gives each place on the table its pile code, its rectangle in pixels and its spoken text. The
 * text is built by the helper for that kind of place, with the title put in front. To report a
 * move, a caller takes the names of all places before and after it and passes both sets to the
 * comparison. The game is only read, and rectangles are worked out from the current scales on each
 * call, so none needs refreshing after a resize.
 */
#include "table_events/table_places.h"

#include "engine/place_names.h"

#include <algorithm>
#include <array>

namespace velanor {

namespace {

constexpr std::array<const char*, 13> rank_words = {"Ace", "2", "3",  "4",    "5",     "6",   "7",
                                                    "8",   "9", "10", "Jack", "Queen", "King"};
constexpr std::array<const char*, 4> suit_words = {"Hearts", "Spades", "Diamonds", "Clubs"};

std::string count_of(int n, const char* one, const char* many)
{
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string describe_tablet(const game& g)
{
    // Both values are indexes, so a count needs one added. With last at 39 and no card turned the
    // text is "40 cards"; with card 0 turned it is "39 cards".
    const int last = g.tablet_last();
    const int current = g.tablet_current();
    if (last < 0)
        return "empty";
    if (current < 0)
        return count_of(last + 1, "card", "cards");
    // Every card has been turned, so the text also gives the full count that the next pass starts
    // with.
    if (current == last)
        return "0 cards, " + std::to_string(last + 1) + " in the next pass";
    return count_of(last - current, "card", "cards");
}

std::string describe_turned_card(const game& g)
{
    if (g.tablet_current() < 0)
        return "empty";
    const row3& card = g.tables.tablet[g.tablet_current()];
    return card_name(card[f_rank], card[f_suit]);
}

std::string describe_ace_pile(const game& g, int pile)
{
    // An empty pile is answered before its suit is read, since the suit is used as an index into
    // the words.
    const ace_record& slots = g.ace(pile);
    if (slots[a_top_rank] == empty_slot)
        return "empty";
    // Each rank but the Ace lies twice on a pile, so the count tells the
    // first copy on top from the second.
    const std::string suit = suit_words[static_cast<std::size_t>(slots[a_suit])];
    const int top = slots[a_top_rank];
    // Both Kings are tested ahead of the general count, so a full pile is called complete instead
    // of being given as 25 cards.
    if (top == king && slots[a_second_rank] == king)
        return suit + " complete";
    if (top == 0)
        return suit + ", 1 card, the Ace";
    const bool pair = slots[a_second_rank] == top;
    // The Ace counts once and each lower rank twice. With a 7 on top (rank 6) one copy makes 12
    // cards and both make 13.
    return suit + ", " + std::to_string(2 * top + (pair ? 1 : 0)) + " cards, up to the " +
        (pair ? "second " : "first ") + rank_words[static_cast<std::size_t>(top)];
}

std::string describe_column(const game& g, int column)
{
    const int top = g.top_index(column);
    if (top < 0)
        return "empty";
    std::string text;
    int face_down = 0;
    for (int r = 0; r <= top; ++r) {
        const row4& card = g.tables.layout[column][r];
        // Face-down cards are only counted, never named, so the text does not give away what they
        // are.
        if (card[lf_face_down] != 0) {
            ++face_down;
            continue;
        }
        if (!text.empty())
            text += ", ";
        text += card_name(card[lf_rank], card[lf_suit]);
    }
    // The count goes in front of the named cards. The comma is left out when no card is face up,
    // so the text can be just "3 face down".
    if (face_down > 0)
        text = std::to_string(face_down) + " face down" + (text.empty() ? "" : ", " + text);
    return text;
}

} // namespace

i16 pile_code_of_place(int place)
{
    if (is_column_place(place))
        return to16(column_of_place(place));
    if (is_ace_place(place))
        return ace_pile_code(pile_of_ace_place(place));
    return pile_tablet;
}

table_rect place_rect(const game& g, int place)
{
    // Both card measures come from scale_y while the left edges come from scale_x. A change of
    // scale_x therefore moves the places apart without widening the cards.
    const float w = card_width(g.scale_y);
    const float h = card_height(g.scale_y);
    if (place == place_tablet)
        return {tablet_left(g.scale_x), top_row_top, w, h};
    if (place == place_turned_card)
        return {face_up_spot_left(g.scale_x), top_row_top, w, h};
    if (is_ace_place(place)) {
        // The card under the top one shows at the pile's left once it holds two.
        const int pile = pile_of_ace_place(place);
        const ace_record& slots = g.ace(pile);
        const float right = ace_pile_left(pile, g.scale_x) + w;
        // The right edge stays with the top card and only the left edge moves. At scale 1 pile 0
        // starts at 241 with one card and at 220 with two, so it grows 21 pixels wider.
        const bool shows_under = slots[a_top_rank] != empty_slot && slots[a_second_rank] != empty_slot;
        const float left = shows_under ? ace_under_left(pile, g.scale_x) : ace_pile_left(pile, g.scale_x);
        return {left, top_row_top, right - left, h};
    }
    const i16 column = to16(column_of_place(place));
    const column_fan fan = g.fan_of(column);
    const float first = fan.top[0];
    // The foot of the fan is a position on the table, so the first card's top is taken off to get
    // a height.
    return {column_left(column, g.scale_x), first, w, fan.foot(h) - first};
}

float place_middle(const game& g, int place)
{
    if (is_ace_place(place)) {
        const int pile = pile_of_ace_place(place);
        // This is halfway between the under card's left edge and the top card's right edge. The
        // rectangle is not used because it narrows when the pile has fewer than two cards.
        return (ace_under_left(pile, g.scale_x) + ace_pile_left(pile, g.scale_x) + card_width(g.scale_y)) / 2;
    }
    const table_rect r = place_rect(g, place);
    return r.left + r.width / 2;
}

std::string card_name(int rank, int suit)
{
    // Values outside the two word tables get a text of their own instead of being used as indexes.
    // Rank 11 with suit 3 is the "Queen of Clubs".
    if (rank < 0 || rank > 12 || suit < 0 || suit > 3)
        return "no card";
    return std::string(rank_words[static_cast<std::size_t>(rank)]) + " of " +
        suit_words[static_cast<std::size_t>(suit)];
}

std::string place_title(int place)
{
    if (place == place_tablet)
        return tablet_place_name();
    if (place == place_turned_card)
        return turned_card_place_name();
    if (is_ace_place(place))
        return ace_pile_place_name(pile_of_ace_place(place));
    return column_place_name(column_of_place(place));
}

std::string turn_sentence(const game& g)
{
    return describe_place(g, place_turned_card) + ". " + describe_place(g, place_tablet);
}

place_names names_of_places(const game& g)
{
    place_names names;
    for (int p = 0; p < place_count; ++p)
        names[static_cast<std::size_t>(p)] = describe_place(g, p);
    return names;
}

std::string changed_places(const place_names& before, const place_names& after)
{
    std::string text;
    // Places are compared by their spoken text, so a change that leaves the text the same is not
    // reported.
    for (std::size_t p = 0; p < before.size(); ++p)
        if (before[p] != after[p])
            text += (text.empty() ? "" : "; ") + after[p];
    return text;
}

std::string describe_place(const game& g, int place)
{
    std::string what;
    if (place == place_tablet)
        what = describe_tablet(g);
    else if (place == place_turned_card)
        what = describe_turned_card(g);
    else if (is_ace_place(place))
        what = describe_ace_pile(g, pile_of_ace_place(place));
    else
        what = describe_column(g, column_of_place(place));
    return place_title(place) + ": " + what;
}

} // namespace velanor
