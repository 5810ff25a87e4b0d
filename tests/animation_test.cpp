// The timers' ticks: the spin of the Ace of Spades, the end of a card reveal.
// (Card flights are tested with the moves that start them.)

#include "support/board.h"

#include <gtest/gtest.h>

namespace velanor {
namespace {

using namespace velanor::testing;

// Ticks until a spin starts, within a generous number of draws.
bool spin_starts(board& b)
{
    for (int tick = 0; tick < 2000; ++tick) {
        b.g.spin_tick();
        if (b.g.tables.anim_state[0] != -1)
            return true;
    }
    return false;
}

TEST(Spin, TheAceOfSpadesLaidAloneSpinsThroughAllTenFramesThenNowAndThen)
{
    board b("ace 2: AS"); // drawing the lone Ace of Spades starts a spin
    ASSERT_EQ(b.g.tables.anim_state[0], 625);
    EXPECT_EQ(b.window.timers[1].interval, 30);
    for (int frame = 1; frame <= 9; ++frame) {
        b.g.spin_tick();
        EXPECT_EQ(b.g.sprites.image(ace_of_spades_sprite).pic, picture::spin(frame));
    }
    EXPECT_EQ(b.g.tables.anim_state[0], -1);
    EXPECT_EQ(b.window.timers[1].interval, 1000);
    ASSERT_TRUE(spin_starts(b));
    EXPECT_EQ(b.g.tables.anim_state[0], 625);
    EXPECT_EQ(b.window.timers[1].interval, 30);
}

TEST(Spin, NeverStartsWhileTheAceOfSpadesIsInTheLayoutOrOnTheTablet)
{
    board in_layout("col 3: AS");
    EXPECT_FALSE(spin_starts(in_layout));
    board on_tablet("tablet: [AS]");
    EXPECT_FALSE(spin_starts(on_tablet));
}

TEST(Spin, TicksThatStartNoSpinLeaveTheSpritesUntouched)
{
    // So the table knows from the model's revision alone that a tick at
    // rest has nothing to repaint.
    board b("col 3: AS");
    const std::uint64_t before = b.g.sprites.revision();
    EXPECT_FALSE(spin_starts(b));
    EXPECT_EQ(b.g.sprites.revision(), before);
}

TEST(Reveal, TheCardTurnsBackToTheBackChosenNow)
{
    board b("col 4: ## 7H");
    game& g = b.g;
    g.tables.anim_state[1] = 1000 + back_sprite(4, 0);
    g.sprites.image(back_sprite(4, 0)).pic = picture::face(2, 9);
    b.window.timers[2].enabled = true;
    b.store.save_setting("card back", "5");
    g.reveal_tick();
    EXPECT_EQ(g.sprites.image(back_sprite(4, 0)).pic, picture::back(5));
    EXPECT_FALSE(b.window.timers[2].enabled);
    EXPECT_EQ(g.tables.anim_state[1], 1);
}

} // namespace
} // namespace velanor
