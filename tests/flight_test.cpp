// The card flight's ticks: a card played to an ace pile by the automatic
// move glides there in equal steps, and a drop or an undo cuts it short.

#include "support/board.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velanor {
namespace {

using namespace velanor::testing;

struct animated_board : board {
    explicit animated_board(std::string_view position) : board(position)
    {
        set(keys::anamate, true);
        window.timers[1].enabled = false; // the spin's timer is driven by hand here
    }
    bool flying() const { return window.timers[3].enabled; }
    const sprite& image(int index) { return g.sprites.image(index); }
};

TEST(Flight, TheCardTravelsInEqualStepsAndLandsExactlyOnItsPile)
{
    // From column 9, row 9 (left 715, top 300) to pile 0 (left 241): 2 + 1 + 3 steps.
    animated_board b("col 9: ## ## ## ## ## ## ## ## ## AS");
    const int ace = 225;
    const float left0 = b.image(ace).left;
    const float top0 = b.image(ace).top;
    ASSERT_TRUE(b.drop(9, 9));
    ASSERT_TRUE(b.flying());
    EXPECT_EQ(b.g.tables.anim_state[6], 6);
    EXPECT_EQ(b.g.ace(0)[a_top_rank], 0); // the pile already holds it
    float left = left0;
    float top = top0;
    const float step_x = (241 - left) / 6;
    const float step_y = (10 - top) / 6;
    for (int tick = 1; tick <= 6; ++tick) {
        ASSERT_TRUE(b.flying()) << "tick " << tick;
        b.g.flight_tick();
        EXPECT_NEAR(b.image(ace).left - left, step_x, 0.01) << "tick " << tick;
        EXPECT_NEAR(b.image(ace).top - top, step_y, 0.01) << "tick " << tick;
        left = b.image(ace).left;
        top = b.image(ace).top;
        // The flying card is drawn above every card it passes.
        EXPECT_EQ(b.g.sprites.stacking_order()[static_cast<std::size_t>(b.g.sprites.sprite_count() - 1)], ace);
    }
    EXPECT_FALSE(b.flying());
    EXPECT_EQ(b.image(ace).left, 241);
    EXPECT_EQ(b.image(ace).top, 10);
    // Landed alone on its pile: the spin starts.
    EXPECT_EQ(b.g.tables.anim_state[0], first_spin_frame);
}

TEST(Flight, TheCoveredCardSlidesUnderTheTopCardAsTheNewOneLands)
{
    animated_board b("ace 1: AH 2H\ntablet: [2H]");
    const int covered = b.g.ace(1)[a_top_sprite];
    ASSERT_TRUE(b.drop(tablet, tablet));
    ASSERT_EQ(b.g.tables.anim_state[6], 5); // a tablet card flies to pile 1 in 5 steps
    for (int tick = 0; tick < 5; ++tick)
        b.g.flight_tick();
    EXPECT_EQ(b.image(covered).left, 378);
    EXPECT_EQ(b.image(b.g.ace(1)[a_top_sprite]).left, 399);
    EXPECT_EQ(b.g.score, 2);
}

TEST(Flight, ANewDropPutsTheFlyingCardOnItsPileBeforeItsOwnMove)
{
    animated_board b("col 0: AH\ncol 1: 9S\ncol 2: 8D");
    ASSERT_TRUE(b.drop(0, 0));
    ASSERT_TRUE(b.flying());
    ASSERT_TRUE(b.drop(2, 1));
    EXPECT_FALSE(b.flying());
    EXPECT_EQ(b.image(200).left, 241);
    EXPECT_EQ(b.image(200).top, 10);
    EXPECT_EQ(b.position(), normalised("ace 0: AH\ncol 1: 9S 8D\nscore: 1"));
}

TEST(Flight, AnUndoPutsTheFlyingCardOnItsPileThenTakesItBack)
{
    animated_board b("col 0: AH");
    ASSERT_TRUE(b.drop(0, 0));
    ASSERT_TRUE(b.flying());
    b.g.do_undo();
    EXPECT_FALSE(b.flying());
    EXPECT_EQ(b.g.ace(0)[a_top_rank], 99);
    EXPECT_EQ(b.g.top_index(0), 0);
    EXPECT_EQ(b.g.score, 0);
    EXPECT_TRUE(b.window.errors.empty());
}

// The last card of the game, in flight: the game ends when it lands.
const char* last_card_to_play =
    "ace 0: AH 2H 2H 3H 3H 4H 4H 5H 5H 6H 6H 7H 7H 8H 8H 9H 9H 10H 10H JH JH QH QH KH KH\n"
    "ace 1: AS 2S 2S 3S 3S 4S 4S 5S 5S 6S 6S 7S 7S 8S 8S 9S 9S 10S 10S JS JS QS QS KS KS\n"
    "ace 2: AD 2D 2D 3D 3D 4D 4D 5D 5D 6D 6D 7D 7D 8D 8D 9D 9D 10D 10D JD JD QD QD KD KD\n"
    "ace 3: AC 2C 2C 3C 3C 4C 4C 5C 5C 6C 6C 7C 7C 8C 8C 9C 9C 10C 10C JC JC QC QC KC\n"
    "col 5: KC\nscore: 199";

TEST(Flight, TheFlightThatCarriesTheWinningCardEndsTheGameWhenItLands)
{
    animated_board b(last_card_to_play);
    ASSERT_TRUE(b.drop(5, 5));
    ASSERT_TRUE(b.flying());
    EXPECT_EQ(b.g.tables.anim_state[7], 1);
    EXPECT_EQ(b.window.win_dialogs_shown, 0);
    while (b.flying())
        b.g.flight_tick();
    EXPECT_EQ(b.window.win_dialogs_shown, 1);
    EXPECT_FALSE(b.window.enabled);
    EXPECT_EQ(b.g.new_high_score_place, 1);
    EXPECT_EQ(read_statistic(b.store, keys::average_score), 200);
}

TEST(Flight, UndoingTheWinningCardInFlightLeavesTheGameGoing)
{
    animated_board b(last_card_to_play);
    ASSERT_TRUE(b.drop(5, 5));
    b.g.do_undo();
    EXPECT_EQ(b.g.tables.anim_state[7], 0);
    EXPECT_EQ(b.g.score, 199);
    EXPECT_EQ(b.window.win_dialogs_shown, 0);
    EXPECT_EQ(b.position(), normalised(last_card_to_play));
}

} // namespace
} // namespace velanor
