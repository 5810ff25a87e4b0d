// A column too long for the table's area closes its rows up to end above the
// score line, face-down rows first, and opens them again as it shortens;
// the mouse, keyboard play and the places the screen reader names follow
// the rows as they are drawn.

#include "display/column_fan.h"
#include "table_events/keyboard_play.h"
#include "support/board.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velanor {
namespace {

using namespace velanor::testing;

column_cards cards_of(int face_down, int face_up)
{
    column_cards cards;
    for (int r = 0; r < face_down + face_up; ++r)
        cards.face_down[static_cast<std::size_t>(r)] = r < face_down;
    cards.count = face_down + face_up;
    return cards;
}

float card_h(float scale)
{
    return round_half_even(card_height(scale));
}

// The gaps between the rows, in design units, as the fan has them.
void expect_gaps(const column_fan& fan, int face_down, float scale, float down_gap, float up_gap)
{
    for (int r = 0; r + 1 < fan.count; ++r) {
        const float gap =
            (fan.top[static_cast<std::size_t>(r + 1)] - fan.top[static_cast<std::size_t>(r)]) / scale;
        EXPECT_NEAR(gap, r < face_down ? down_gap : up_gap, 1e-3f) << "row " << r;
    }
}

TEST(ColumnFan, AColumnThatFitsStandsExactlyAsDesigned)
{
    for (float scale : {0.7875f, 1.0f, 1.25f, 2.4f}) {
        SCOPED_TRACE(scale);
        const column_cards cards = cards_of(9, 13);
        const float foot = column_row_top(21, scale) + card_h(scale);
        for (float bottom : {no_table_bottom, foot}) {
            const column_fan fan = fan_column(cards, scale, card_h(scale), bottom);
            ASSERT_EQ(fan.count, 22);
            EXPECT_FALSE(fan.closed_up);
            for (int r = 0; r < 22; ++r)
                EXPECT_EQ(fan.top[static_cast<std::size_t>(r)], column_row_top(r, scale)) << "row " << r;
        }
    }
    const column_fan empty = fan_column(cards_of(0, 0), 1, 96, 200);
    EXPECT_EQ(empty.count, 0);
    EXPECT_EQ(empty.top[0], 120);
    EXPECT_EQ(empty.foot(96), 216);
}

// Each case's gaps are worked out by hand from the designed 20 units a row:
// the face-down rows give up to 16 units each first, then the face-up rows
// up to 4 each; past that every row gives alike.
TEST(ColumnFan, ClosesFaceDownRowsFirstThenFaceUpRowsJustEnoughToFit)
{
    const struct {
        const char* what;
        int face_down;
        int face_up;
        float scale;
        float bottom;
        float down_gap; // in design units
        float up_gap;
    } cases[] = {
        {"a little too long", 9, 13, 1, 600, 20 - 36.0f / 9, 20},
        {"backs closed up some", 9, 13, 1, 500, 20 - 136.0f / 9, 20},
        {"backs closed, faces a little", 9, 13, 1, 460, 4, 20 - 32.0f / 12},
        {"closest that shows every card", 9, 13, 1, 444, 4, 16},
        {"shorter still: all rows alike", 9, 13, 1, 400, 4 * 184.0f / 228, 16 * 184.0f / 228},
        {"no face-down card", 0, 13, 1, 420, 0, 17},
        {"maximized at 1920 x 1080", 9, 13, 2.4f, 1010, 4 * 492.0f / 547.2f, 16 * 492.0f / 547.2f},
        {"20 cards at 1920 x 1080", 9, 11, 2.4f, 1010, 4, 20 - 74.4f / 24},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const float h = card_h(c.scale);
        const column_fan fan = fan_column(cards_of(c.face_down, c.face_up), c.scale, h, c.bottom);
        EXPECT_TRUE(fan.closed_up);
        EXPECT_EQ(fan.top[0], column_row_top(0, c.scale));
        EXPECT_NEAR(fan.foot(h), c.bottom, 1e-3f) << "closed just enough to fit";
        expect_gaps(fan, c.face_down, c.scale, c.down_gap, c.up_gap);
    }
}

TEST(ColumnFan, WithNoRoomBelowTheFirstCardTheCardsLieOnIt)
{
    const column_fan fan = fan_column(cards_of(3, 4), 1, 96, 150);
    for (int r = 0; r < fan.count; ++r)
        EXPECT_EQ(fan.top[static_cast<std::size_t>(r)], 120);
}

// ---- on the table ----------------------------------------------------------------

constexpr float score_line_top = 530; // at 800 x 600

// Nine backs under a King-to-Ace run: 22 cards, which at 800 x 600 would
// end 106 pixels below the score line's top.
constexpr const char* long_column =
    "col 9: ## ## ## ## ## ## ## ## ## KH QS JH 10S 9H 8S 7H 6S 5H 4S 3H 2S AH\n"
    "col 0: 8C\n"
    "col 4: ## ## 5D";

struct long_board : board {
    long_board()
    {
        window.table_bottom = score_line_top;
        load_position(g, long_column);
        set(keys::anamate, false);
    }
    const sprite& card(int column, int row) { return g.sprites.image(drawn_sprite(column, row)); }
    int drawn_sprite(int column, int row)
    {
        const row4& c = g.tables.layout[column][row];
        return c[lf_face_down] != 0 ? back_sprite(column, row) : c[lf_sprite];
    }
};

TEST(ColumnFan, ALongColumnIsDrawnAboveTheScoreLineAndOpensAgainAsItShortens)
{
    long_board b;
    const int top = b.g.top_index(9);
    ASSERT_EQ(top, 21);
    for (int r = 0; r <= top; ++r) {
        EXPECT_LE(b.card(9, r).top + b.card(9, r).height, score_line_top) << "row " << r;
        if (r > 0) {
            EXPECT_GT(b.card(9, r).top, b.card(9, r - 1).top) << "row " << r;
        }
    }
    EXPECT_EQ(b.card(9, top).top + b.card(9, top).height, score_line_top);
    // The backs closed up before the faces.
    EXPECT_LT(b.card(9, 1).top - b.card(9, 0).top, b.card(9, 11).top - b.card(9, 10).top);
    // The short columns keep their designed places.
    EXPECT_EQ(b.card(4, 2).top, column_row_top(2, 1));

    // The 7 of Hearts and the cards on it go onto the 8 of Clubs: what is
    // left of the column fits, and stands as designed again.
    EXPECT_TRUE(b.drop(9, 0));
    ASSERT_EQ(b.g.top_index(9), 14);
    for (int r = 0; r <= 14; ++r)
        EXPECT_EQ(b.card(9, r).top, column_row_top(r, 1)) << "row " << r;
    // And the column that took them closes up in its turn only if it must.
    EXPECT_EQ(b.card(0, 7).top, column_row_top(7, 1));
}

// The mouse finds a card of a closed-up column by where it is drawn, and
// its place is that of its column.
TEST(ColumnFan, TheMouseFindsTheCardsWhereTheyAreDrawn)
{
    long_board b;
    table_events events(b.g);
    for (int r = 9; r <= 21; ++r) {
        const sprite& s = b.card(9, r);
        const float strip = r < 21 ? b.card(9, r + 1).top - s.top : s.height;
        EXPECT_EQ(b.g.sprites.sprite_at(s.left + s.width / 2, s.top + strip / 2), b.drawn_sprite(9, r))
            << "row " << r;
        EXPECT_EQ(events.source_pile_at(s.left, s.top), 9);
    }
}

// A card sent to the aces from a closed-up column flies from where it is
// drawn: each tick takes it a step along the way from there.
TEST(ColumnFan, AFlightStartsWhereTheCardIsDrawn)
{
    long_board b;
    b.set(keys::anamate, true);
    const int ace = b.drawn_sprite(9, 21);
    const sprite before = b.g.sprites.image(ace);
    ASSERT_NE(before.top, column_row_top(21, 1)) << "the Ace is drawn closed up";
    EXPECT_TRUE(b.drop(9, 9)); // dropped on its own column: off to the aces
    ASSERT_TRUE(b.window.timers[3].enabled);
    const float steps = b.g.tables.anim_state[anim_flight_steps];
    // A step for every 175 pixels across and down, and three more.
    EXPECT_EQ(steps,
              std::floor(std::fabs(before.left - ace_pile_left(0, 1)) / 175) +
                  std::floor(std::fabs(before.top - top_row_top) / 175) + 3);
    b.g.flight_tick();
    EXPECT_FLOAT_EQ(b.g.sprites.image(ace).top, before.top + (top_row_top - before.top) / steps);
}

// Keyboard play and the screen reader speak of a column by its rectangle,
// from its first card to the foot of its last as drawn, and hold cards
// over the place the next card would be drawn at.
TEST(ColumnFan, ThePlacesAndTheHeldCardsFollowTheRowsAsDrawn)
{
    long_board b;
    const table_rect column = place_rect(b.g, column_place(9));
    const sprite& last = b.card(9, 21);
    EXPECT_EQ(column.top, b.card(9, 0).top);
    EXPECT_NEAR(column.top + column.height, last.top + last.height, 0.5f);
    EXPECT_LE(column.top + column.height, score_line_top + 0.5f);

    table_events events(b.g);
    keyboard_play keys(b.g, events);
    // Held over the long column, a card hangs where a 23rd card would be drawn.
    const column_fan with_one_more = b.g.fan_of(9, 1);
    EXPECT_LE(with_one_more.foot(last.height), score_line_top);
    const table_point over = keys.hover_point(column_place(9));
    EXPECT_NEAR(over.top, with_one_more.top[22] + std::round(last.height * 0.08f), 1e-3f);
}

} // namespace
} // namespace velanor
