/*
 * Turns board text into a game's tables and sprites, and a game's tables back into text. Loading
 * runs in three stages: parse splits the text into card tokens, assign_sprites gives each token a
 * sprite number, and load_position writes the tables and then has the game draw them. Printing
 * goes the other way, from the sprite numbers in the tables through card_text. Both directions
 * rest on one numbering, 25 sprites to a suit starting at 200, so the copy functions and card_rank
 * and card_suit must change together.
 */
#include "support/position.h"

#include "display/sprite_model.h"

#include <array>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace velanor::testing {

namespace {

// The position of a letter is the suit number used in the sprite arithmetic: H is 0, S 1, D 2, C
// 3.
constexpr const char* suit_letters = "HSDC";
constexpr std::array<const char*, 13> rank_names{"A", "2", "3",  "4", "5", "6", "7",
                                                 "8", "9", "10", "J", "Q", "K"};

// The 8 of Spades (rank 7, suit 1) gives 200 + 25 + 7 = 232.
int first_copy(int rank, int suit)
{
    return 200 + 25 * suit + rank;
}
// Valid for ranks 1 to 12 only. An Ace has no second copy: rank 0 would give 212 + 25 * suit,
// which is the first copy of that suit's King.
int second_copy(int rank, int suit)
{
    return 212 + 25 * suit + rank;
}

// One card as written. Rank, suit and sprite of an anonymous card mean nothing until
// assign_sprites fills them in.
struct card_token {
    bool face_down = false;
    bool anonymous = false;
    // Read for tablet cards only; brackets around a card elsewhere have no effect.
    bool current = false;
    int rank = 0;
    int suit = 0;
    int sprite = 0;
};

[[noreturn]] void bad(std::string_view why, std::string_view where)
{
    throw std::invalid_argument(std::string(why) + ": \"" + std::string(where) + "\"");
}

// Peels the word from the outside in, brackets first and then the face-down mark, so "[#8H]" is
// understood but "#[8H]" is refused.
card_token parse_card(std::string_view word)
{
    card_token card;
    // Kept whole so that an error quotes the word with its brackets and mark.
    const std::string_view original = word;
    if (word.size() >= 2 && word.front() == '[' && word.back() == ']') {
        card.current = true;
        word = word.substr(1, word.size() - 2);
    }
    if (word == "##") {
        card.face_down = card.anonymous = true;
        return card;
    }
    // The word can be empty here, since "[]" loses both its characters above.
    if (!word.empty() && word.front() == '#') {
        card.face_down = true;
        word.remove_prefix(1);
    }
    if (word.size() < 2)
        bad("not a card", original);
    // The suit is the last character and the rank all before it, which lets "10S" split into "10"
    // and "S".
    const std::string_view rank = word.substr(0, word.size() - 1);
    const char suit = word.back();
    card.rank = -1;
    for (int r = 0; r < 13; ++r)
        if (rank == rank_names[static_cast<std::size_t>(r)])
            card.rank = r;
    if (rank == "T")
        card.rank = 9;
    const char* s = std::char_traits<char>::find(suit_letters, 4, suit);
    if (card.rank < 0 || s == nullptr)
        bad("not a card", original);
    card.suit = static_cast<int>(s - suit_letters);
    return card;
}

// Splits on spaces alone and gives no empty words. The views point into the caller's text and must
// not outlive it.
std::vector<std::string_view> words_of(std::string_view text)
{
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && text[at] == ' ')
            ++at;
        std::size_t end = at;
        while (end < text.size() && text[end] != ' ')
            ++end;
        if (end > at)
            words.push_back(text.substr(at, end - at));
        at = end;
    }
    return words;
}

struct parsed_position {
    std::vector<card_token> tablet;
    std::array<std::vector<card_token>, 4> aces;
    std::array<std::vector<card_token>, 10> columns;
    long score = 0;
};

// Here rest is the part after the colon; line is passed only to be quoted in an error.
std::vector<card_token> parse_cards(std::string_view rest, std::string_view line)
{
    std::vector<card_token> cards;
    for (std::string_view word : words_of(rest)) {
        if (word == "-")
            continue;
        cards.push_back(parse_card(word));
    }
    if (cards.size() > 45)
        bad("too many cards", line);
    return cards;
}

// Takes exactly one digit below count, so "ace 4", "col 10" and "col 3 " with a blank before the
// colon are all refused.
int index_after(std::string_view head, std::string_view prefix, int count, std::string_view line)
{
    const std::string_view digits = head.substr(prefix.size());
    if (digits.size() != 1 || digits[0] < '0' || digits[0] - '0' >= count)
        bad("no such pile", line);
    return digits[0] - '0';
}

// The views made here look into line, which the next getline overwrites; the tokens hold no views,
// so they may outlive it. A second line for the same pile replaces the first.
parsed_position parse(std::string_view text)
{
    parsed_position position;
    std::istringstream lines{std::string(text)};
    std::string line;
    while (std::getline(lines, line)) {
        std::string_view view = line;
        // The comment goes before the trimming, so that a line holding only a comment becomes
        // empty and is skipped.
        if (const auto comment = view.find("--"); comment != std::string_view::npos)
            view = view.substr(0, comment);
        while (!view.empty() && (view.front() == ' ' || view.front() == '\t'))
            view.remove_prefix(1);
        while (!view.empty() && (view.back() == ' ' || view.back() == '\t' || view.back() == '\r'))
            view.remove_suffix(1);
        if (view.empty())
            continue;
        const auto colon = view.find(':');
        if (colon == std::string_view::npos)
            bad("no colon", line);
        const std::string_view head = view.substr(0, colon);
        const std::string_view rest = view.substr(colon + 1);
        if (head == "tablet")
            position.tablet = parse_cards(rest, line);
        else if (head.starts_with("ace "))
            position.aces[static_cast<std::size_t>(index_after(head, "ace ", 4, line))] =
                parse_cards(rest, line);
        else if (head.starts_with("col "))
            position.columns[static_cast<std::size_t>(index_after(head, "col ", 10, line))] =
                parse_cards(rest, line);
        else if (head == "score")
            position.score = std::stol(std::string(rest));
        else
            bad("unknown line", line);
    }
    return position;
}

// Gives every named card its copy, then the anonymous face-down cards any
// card nobody named, from the end of the pack.
void assign_sprites(parsed_position& position)
{
    // Indexed by sprite number. The highest copy is 212 + 25 * 3 + 12 = 299, which the 300 entries
    // just hold.
    std::array<bool, 300> used{};
    auto name = [&](card_token& card) {
        if (card.anonymous)
            return;
        // The first "8H" takes 207 and the second 219; a third is an error. An Ace named twice is
        // an error already.
        const int first = first_copy(card.rank, card.suit);
        const int second = card.rank == 0 ? -1 : second_copy(card.rank, card.suit);
        if (!used[static_cast<std::size_t>(first)])
            card.sprite = first;
        else if (second > 0 && !used[static_cast<std::size_t>(second)])
            card.sprite = second;
        else
            bad("card named too often", card_text(first));
        used[static_cast<std::size_t>(card.sprite)] = true;
    };
    // Visits tablet, ace piles, then columns, whatever the order of the lines in the text; this
    // decides which mention of a card counts as the first.
    auto each = [&](auto&& action) {
        for (card_token& card : position.tablet)
            action(card);
        for (auto& pile : position.aces)
            for (card_token& card : pile)
                action(card);
        for (auto& column : position.columns)
            for (card_token& card : column)
                action(card);
    };
    // All named cards must be settled before any anonymous one, or a "##" could take a card that
    // is named later on the table.
    each(name);
    int next = last_face_sprite;
    each([&](card_token& card) {
        if (!card.anonymous)
            return;
        while (used[static_cast<std::size_t>(next)])
            --next;
        used[static_cast<std::size_t>(next)] = true;
        card.sprite = next;
        card.rank = card_rank(next);
        card.suit = card_suit(next);
    });
}

} // namespace

// Offsets 0 to 12 in a suit's block are first copies and 13 to 24 second copies from the 2 up: 244
// gives 44 % 25 = 19, and 19 - 12 = 7, an 8. Expects a face sprite or last_spin_frame.
int card_rank(int sprite)
{
    if (sprite == last_spin_frame)
        return 0;
    const int k = (sprite - 200) % 25;
    return k <= 12 ? k : k - 12;
}

int card_suit(int sprite)
{
    // This frame lies outside the blocks: 634 would give 434 / 25 = 17, far past the four suits.
    if (sprite == last_spin_frame)
        return 1;
    return (sprite - 200) / 25;
}

std::string card_text(int sprite)
{
    // Checked before the lookups below, which would index outside their arrays. A number that is
    // no card still prints, behind a question mark.
    if (sprite < first_face_sprite || (sprite > last_face_sprite && sprite != last_spin_frame))
        return std::string("?").append(std::to_string(sprite));
    return std::string(rank_names[static_cast<std::size_t>(card_rank(sprite))]) +
        suit_letters[card_suit(sprite)];
}

void load_position(game& g, std::string_view text)
{
    // Parsing and sprite assignment come before the game is touched, so an error in them leaves it
    // as it was. The placement checks further down throw with the tables partly written.
    parsed_position position = parse(text);
    assign_sprites(position);
    game_tables& t = g.tables;

    for (int i = first_face_sprite; i <= last_face_sprite; ++i)
        g.sprites.image(i).visible = false;
    // Column c has a back sprite for each of its rows below c, and column 0 has none.
    for (int c = 1; c <= 9; ++c)
        for (int r = 0; r < c; ++r)
            g.sprites.image(back_sprite(c, r)).visible = false;
    g.sprites.image(last_spin_frame).visible = false;
    g.window.set_timer_enabled(timer_id::flight, false);
    g.window.set_timer_enabled(timer_id::reveal, false);
    t.anim_state[0] = -1;
    // The value reveal_tick also leaves once it has turned a shown card back.
    t.anim_state[1] = 1;
    t.anim_state[7] = 0;

    // An index, not a count: an empty tablet gives -1.
    g.tablet_last() = static_cast<i16>(static_cast<int>(position.tablet.size()) - 1);
    g.tablet_current() = -1;
    g.tablet_current_sprite() = placeholder_sprite;
    for (std::size_t i = 0; i < position.tablet.size(); ++i) {
        const card_token& card = position.tablet[i];
        if (card.face_down)
            bad("a tablet card is never shown face down", card_text(card.sprite));
        t.tablet[static_cast<long>(i)] = row3{};
        t.tablet[static_cast<long>(i)][f_rank] = static_cast<i16>(card.rank);
        t.tablet[static_cast<long>(i)][f_suit] = static_cast<i16>(card.suit);
        t.tablet[static_cast<long>(i)][f_sprite] = static_cast<i16>(card.sprite);
        // If several cards are bracketed, the last one becomes current.
        if (card.current) {
            g.tablet_current() = static_cast<i16>(i);
            g.tablet_current_sprite() = static_cast<i16>(card.sprite);
        }
    }
    g.sprites.image(tablet_sprite).visible = !position.tablet.empty();

    for (i16 p = 0; p < 4; ++p) {
        ace_record& slots = g.ace(p);
        // Clears the old pile first, because put_on_ace below builds on what the record holds.
        slots.fill(0);
        slots[a_top_rank] = slots[a_suit] = slots[a_second_rank] = slots[a_third_sprite] = empty_slot;
        for (const card_token& card : position.aces[static_cast<std::size_t>(p)])
            g.put_on_ace(p, static_cast<i16>(card.rank), static_cast<i16>(card.suit),
                         static_cast<i16>(card.sprite));
        g.sprites.image(ace_drop_target(p)).visible = position.aces[static_cast<std::size_t>(p)].empty();
    }

    for (int c = 0; c < 10; ++c) {
        const auto& cards = position.columns[static_cast<std::size_t>(c)];
        if (cards.size() > 22)
            bad("a column holds at most 22 cards", "col " + std::to_string(c));
        bool seen_face_up = false;
        // Enforces the column's shape: face-down cards first, then face-up ones. In column 3 only
        // rows 0, 1 and 2 may be face down, as there are no back sprites for more.
        for (std::size_t r = 0; r < cards.size(); ++r) {
            const card_token& card = cards[r];
            if (card.face_down && seen_face_up)
                bad("a face-down card lies under the face-up ones", "col " + std::to_string(c));
            if (card.face_down && r >= static_cast<std::size_t>(c))
                bad("column c has face-down cards only in rows below c", "col " + std::to_string(c));
            seen_face_up = seen_face_up || !card.face_down;
            row4& place = t.layout[c][static_cast<long>(r)];
            place[lf_rank] = static_cast<i16>(card.rank);
            place[lf_suit] = static_cast<i16>(card.suit);
            place[lf_face_down] = card.face_down ? 1 : 0;
            place[lf_sprite] = static_cast<i16>(card.sprite);
        }
        if (!cards.empty() && cards.back().face_down)
            bad("a column's top card lies face up", "col " + std::to_string(c));
        // Rows past this index are not cleared; readers must stop at it.
        g.top_index(c) = static_cast<i16>(static_cast<int>(cards.size()) - 1);
    }

    // Drawing waits until all the tables are filled. The second argument is the pile's card count,
    // capped at 2.
    for (i16 p = 0; p < 4; ++p) {
        const std::size_t n = position.aces[static_cast<std::size_t>(p)].size();
        g.redisplay_aces(p, n == 0 ? 0 : n == 1 ? 1 : 2);
    }
    for (i16 c = 0; c < 10; ++c)
        g.redisplay_column(c);
    // Only the left edge follows the scale: at 1.5 it is 124.5, where a resize puts the card too.
    if (g.tablet_current() >= 0)
        g.display_column(g.tablet_current_sprite(), {83 * g.scale_x, 10});
    g.undo_count() = 0;
    g.window.set_undo_visible(false);
    g.set_score(position.score);
}

// The printers build their text with append: GCC 12 at -O3 gives a false
// -Wrestrict warning on a literal added to a std::string temporary.
std::string print_position(const game& g, bool show_face_down)
{
    // The text can be loaded again, but a plain "##" then stands for any unnamed card. Even with
    // face-down cards shown, the two copies of a card may swap sprites, since loading numbers them
    // by order of mention.
    std::string out;
    if (g.tablet_last() >= 0) {
        out += "tablet:";
        for (int i = 0; i <= g.tablet_last(); ++i) {
            const std::string card = card_text(g.tables.tablet[i][f_sprite]);
            out += i == g.tablet_current() ? " [" + card + "]" : " " + card;
        }
        out += "\n";
    }
    for (int p = 0; p < 4; ++p) {
        const ace_record& slots = g.ace(p);
        if (slots[a_top_rank] == empty_slot)
            continue;
        // The record keeps the top two cards in slots of their own and deeper ones from slot 6 on,
        // so they are gathered from the top down and printed in reverse, Ace first.
        std::vector<int> down_from_top{slots[a_top_sprite]};
        if (slots[a_highest_slot] >= 5)
            down_from_top.push_back(slots[a_second_sprite]);
        for (int k = 6; k <= slots[a_highest_slot] && k < 29; ++k)
            down_from_top.push_back(slots[k]);
        out += "ace " + std::to_string(p) + ":";
        for (auto it = down_from_top.rbegin(); it != down_from_top.rend(); ++it)
            out.append(" ").append(card_text(*it));
        out += "\n";
    }
    for (int c = 0; c < 10; ++c) {
        if (g.top_index(c) < 0)
            continue;
        out += "col " + std::to_string(c) + ":";
        for (int r = 0; r <= g.top_index(c) && r < 22; ++r) {
            const row4& card = g.tables.layout[c][r];
            if (card[lf_face_down] == 0)
                out.append(" ").append(card_text(card[lf_sprite]));
            else if (show_face_down)
                out.append(" #").append(card_text(card[lf_sprite]));
            else
                out.append(" ##");
        }
        out += "\n";
    }
    out += "score: " + std::to_string(g.score) + "\n";
    return out;
}

std::string print_undo(const game& g)
{
    std::string out;
    for (int i = 0; i < g.undo_count() && i < 300; ++i) {
        const row3& record = g.tables.undo_list[i];
        if (i > 0)
            out += " ";
        out.append("(")
            .append(std::to_string(record[u_from]))
            .append(",")
            .append(std::to_string(record[u_to]));
        out.append(",").append(std::to_string(record[u_extra])).append(")");
    }
    return out;
}

} // namespace velanor::testing
