// The motion drawn between the game's own places: the eased glide of a card
// flight through its tick positions, and a dragged card's lift and settle.
// The sprites' places are the game's and stay as the game sets them.

#include "table_events/card_lift.h"
#include "table_events/flight_glides.h"
#include "table_events/glide.h"
#include "table_events/table_events.h"
#include "support/board.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velanor {
namespace {

using namespace velanor::testing;

float distance(glide_point a, glide_point b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

TEST(Easing, StartsAndEndsInPlaceAndNeverTurnsBack)
{
    struct curve {
        const char* name;
        float (*f)(float);
    };
    for (const curve c : {curve{"ease_in_out", ease_in_out}, curve{"ease_out", ease_out}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.f(0), 0);
        EXPECT_EQ(c.f(1), 1);
        EXPECT_EQ(c.f(-0.5f), 0); // outside the motion's time: clamped
        EXPECT_EQ(c.f(1.5f), 1);
        float last = 0;
        for (int i = 1; i <= 100; ++i) {
            const float now = c.f(static_cast<float>(i) / 100);
            EXPECT_GE(now, last) << i;
            last = now;
        }
    }
    // Slow at both ends, half way at half time.
    EXPECT_FLOAT_EQ(ease_in_out(0.5f), 0.5f);
    EXPECT_LT(ease_in_out(0.1f), 0.1f);
    EXPECT_GT(ease_in_out(0.9f), 0.9f);
    // A settling card arrives slowly.
    EXPECT_GT(ease_out(0.5f), 0.5f);
}

// The game's flight from column 9's tenth card to ace pile 0 in three steps.
struct three_step_flight {
    static constexpr float tick = 30;
    glide_point ticks[4] = {{715, 300}, {557, 203.33f}, {399, 106.67f}, {241, 10}};
    flight_glide glide;

    // Ticks 1..known have come, the first at time 0.
    explicit three_step_flight(int known = 3)
    {
        glide.start(ticks[0], ticks[1], 3, tick, 0);
        for (int k = 2; k <= known; ++k)
            glide.add_tick(ticks[k]);
    }
};

TEST(FlightGlide, PassesThroughTheTickPlacesOnOneEasedCurveAndLandsExactly)
{
    three_step_flight f;
    EXPECT_EQ(f.glide.at(0), f.ticks[0]); // drawn a tick behind the game
    EXPECT_EQ(f.glide.at(90), f.ticks[3]);
    EXPECT_TRUE(f.glide.finished(90));
    EXPECT_FALSE(f.glide.finished(89));
    // Half the time is half the way: the middle of the middle step.
    const glide_point middle = f.glide.at(45);
    EXPECT_NEAR(middle.x, 478, 0.01);
    EXPECT_NEAR(middle.y, 155, 0.01);

    // Drawn at 60 frames a second, the card moves on at every frame, along
    // the flight's line, by well under one of the game's jumps.
    const float jump = distance(f.ticks[0], f.ticks[1]);
    glide_point last = f.glide.at(0);
    int frames_moving = 0;
    for (float t = 1000.0f / 60; t < 90; t += 1000.0f / 60) {
        const glide_point now = f.glide.at(t);
        const float step = distance(last, now);
        EXPECT_GT(step, 0) << t;
        EXPECT_LT(step, jump * 0.75f) << t;
        // On the line from the start to the pile.
        const float along = (now.x - 715) / (241 - 715);
        EXPECT_NEAR(now.y, 300 + along * (10 - 300), 0.05) << t;
        frames_moving += step > 0;
        last = now;
    }
    EXPECT_EQ(frames_moving, 5); // five frames between the start and the landing
}

TEST(FlightGlide, ALateTickIsBridgedTheWayTheCardWasGoing)
{
    three_step_flight late(1); // only the first tick has come
    three_step_flight on_time;
    for (float t : {30.0f, 50.0f, 70.0f}) {
        EXPECT_NEAR(late.glide.at(t).x, on_time.glide.at(t).x, 0.05) << t;
        EXPECT_NEAR(late.glide.at(t).y, on_time.glide.at(t).y, 0.05) << t;
    }
    // It is not over until the game's last tick has landed the card.
    EXPECT_FALSE(late.glide.finished(200));
    late.glide.add_tick(late.ticks[2]);
    late.glide.add_tick(late.ticks[3]);
    EXPECT_TRUE(late.glide.finished(200));
    EXPECT_EQ(late.glide.at(200), late.ticks[3]);
}

TEST(FlightGlides, AGlideHoldsOnlyWhileTheSpriteIsWhereItsLatestTickPutIt)
{
    three_step_flight f;
    flight_glides glides;
    glides.note_tick(225, f.ticks[0], f.ticks[0], f.ticks[1], 3, 30, 0);
    glides.note_tick(225, f.ticks[1], f.ticks[1], f.ticks[2], 2, 30, 30);
    ASSERT_FALSE(glides.empty());
    glide_point drawn;
    ASSERT_TRUE(glides.drawn_at(225, f.ticks[2], drawn));
    EXPECT_EQ(drawn, f.ticks[0]);                          // no frame has been drawn yet
    EXPECT_FALSE(glides.drawn_at(200, f.ticks[2], drawn)); // another sprite
    // The flight cut short: the game has put the card on its pile.
    EXPECT_FALSE(glides.drawn_at(225, f.ticks[3], drawn));
    EXPECT_TRUE(flight_glides::over(glides.all()[0], f.ticks[3], 40));
    EXPECT_FALSE(flight_glides::over(glides.all()[0], f.ticks[2], 40));

    // The third tick carries the same glide on; after it, a new flight of
    // the same sprite starts a glide of its own from where it is drawn.
    glides.note_tick(225, f.ticks[2], f.ticks[2], f.ticks[3], 1, 30, 60);
    EXPECT_TRUE(glides.all()[0].path.finished(90));
    glides.note_tick(225, f.ticks[3], {250, 12}, {300, 10}, 4, 30, 100);
    EXPECT_EQ(glides.all()[0].path.at(100), (glide_point{250, 12}));
    EXPECT_FALSE(glides.all()[0].path.finished(200));
}

// --- lifting cards ---------------------------------------------------------

struct lift_board : board {
    table_events events{g};
    card_lift lift;
    using board::board;
    const sprite& image(int index) const { return g.sprites.image(index); }
    glide_point place(int index) const { return {image(index).left, image(index).top}; }
};

TEST(LiftedCards, ThePileShowsWhatLiesUnderTheLiftedCards)
{
    {
        SCOPED_TRACE("a column: its run, and the card under it is in view already");
        lift_board b("col 4: ## 9S 8D 7C");
        const lifted_cards cards = b.events.lifted_with(b.g.tables.layout[4][2][lf_sprite]);
        ASSERT_EQ(cards.run_count, 2);
        EXPECT_EQ(card_text(cards.run[0]), "8D");
        EXPECT_EQ(card_text(cards.run[1]), "7C");
        EXPECT_EQ(cards.beneath_count, 0);
    }
    {
        SCOPED_TRACE("the tablet: the card turned before it, on the face-up spot");
        lift_board b("tablet: 5H 6C [7D] 8S");
        const lifted_cards cards = b.events.lifted_with(b.g.tablet_current_sprite());
        ASSERT_EQ(cards.beneath_count, 1);
        EXPECT_EQ(card_text(cards.beneath[0].sprite), "6C");
        EXPECT_EQ(cards.beneath[0].at, b.place(b.g.tablet_current_sprite()));
        lift_board first("tablet: [5H] 6C");
        EXPECT_EQ(first.events.lifted_with(first.g.tablet_current_sprite()).beneath_count, 0);
    }
    {
        SCOPED_TRACE("an ace pile: its next two cards in the places of its top two");
        lift_board b("ace 2: AD 2D 2D 3D");
        const ace_record& pile = b.g.ace(2);
        const lifted_cards cards = b.events.lifted_with(pile[a_top_sprite]);
        ASSERT_EQ(cards.beneath_count, 2);
        EXPECT_EQ(card_text(cards.beneath[0].sprite), "2D"); // drawn first, underneath
        EXPECT_EQ(cards.beneath[0].at, b.place(pile[a_second_sprite]));
        EXPECT_EQ(cards.beneath[1].sprite, pile[a_second_sprite]);
        EXPECT_EQ(cards.beneath[1].at, b.place(pile[a_top_sprite]));
        lift_board two("ace 0: AH 2H");
        EXPECT_EQ(two.events.lifted_with(two.g.ace(0)[a_top_sprite]).beneath_count, 1);
        lift_board lone("ace 1: AS");
        EXPECT_EQ(lone.events.lifted_with(lone.g.ace(1)[a_top_sprite]).beneath_count, 0);
    }
}

TEST(CardLift, LiftedCardsFollowThePointerAndARefusedDropGlidesThemBackToThePileThatShowedWhatLayUnder)
{
    lift_board b("tablet: 5H [6C]\ncol 2: 9S 8D 7C");
    const int eight = b.g.tables.layout[2][1][lf_sprite];
    const int seven = b.g.tables.layout[2][2][lf_sprite];
    const auto sprites_before = b.g.sprites;
    b.lift.lift(b.g.sprites, b.events.lifted_with(eight));
    EXPECT_TRUE(b.lift.holds(eight));
    EXPECT_TRUE(b.lift.holds(seven));
    EXPECT_FALSE(b.lift.holds(b.g.tables.layout[2][0][lf_sprite]));
    b.lift.follow(200, -100);
    EXPECT_EQ(b.lift.card(0).at, (glide_point{b.place(eight).x + 200, b.place(eight).y - 100}));
    EXPECT_EQ(b.lift.card(1).at, (glide_point{b.place(seven).x + 200, b.place(seven).y - 100}));

    // Let go where nothing takes them: they glide home within 150 ms.
    b.lift.settle(b.g.sprites, 1000, true);
    EXPECT_EQ(b.lift.state(), card_lift::phase::settling);
    b.lift.advance(b.g.sprites, 1075);
    const glide_point half_way = b.lift.card(0).at;
    EXPECT_LT(distance(half_way, b.place(eight)),
              distance(half_way, {b.place(eight).x + 200, b.place(eight).y - 100}));
    EXPECT_GT(b.lift.shadow(), 0);
    b.lift.advance(b.g.sprites, 1150);
    EXPECT_FALSE(b.lift.active());
    EXPECT_FALSE(b.lift.holds(eight));
    // Nothing of this touched a sprite.
    for (int i = 0; i < sprite_slots; ++i) {
        if (sprite_exists(i)) {
            ASSERT_EQ(b.image(i).left, sprites_before.image(i).left) << i;
            ASSERT_EQ(b.image(i).top, sprites_before.image(i).top) << i;
        }
    }
}

TEST(CardLift, AMadeMoveSettlesTheCardsInTheirNewPlaceAndShowsTheirOldPileAsTheGameHasIt)
{
    lift_board b("tablet: 5H [6D]\ncol 3: 7C");
    const int six = b.g.tablet_current_sprite();
    b.lift.lift(b.g.sprites, b.events.lifted_with(six));
    ASSERT_EQ(b.lift.beneath_count(), 1);
    const sprite& seven = b.image(b.g.tables.layout[3][0][lf_sprite]);
    b.lift.follow(seven.left - b.image(six).left + 5, seven.top + 25 - b.image(six).top);
    ASSERT_TRUE(b.drop(tablet, 3));
    b.lift.settle(b.g.sprites, 0, true);
    EXPECT_EQ(b.lift.beneath_count(), 0);
    EXPECT_FALSE(b.lift.holds(b.g.tablet_current_sprite())); // the 5H, drawn by the table again
    // Let go five pixels right and below its new place: a short way, quickly settled.
    b.lift.advance(b.g.sprites, 20);
    const glide_point on_the_way = b.lift.card(0).at;
    EXPECT_GT(on_the_way.x, b.place(six).x);
    EXPECT_LT(on_the_way.x, b.place(six).x + 5);
    EXPECT_EQ(on_the_way.x - b.place(six).x, on_the_way.y - b.place(six).y);
    b.lift.advance(b.g.sprites, 60);
    EXPECT_FALSE(b.lift.active());
}

TEST(CardLift, WithoutAnimationTheCardsAreInPlaceAtOnceAndAFlightTakesACardOnFromTheLift)
{
    lift_board b("col 0: 9S 8D");
    const int eight = b.g.tables.layout[0][1][lf_sprite];
    b.lift.lift(b.g.sprites, b.events.lifted_with(eight));
    b.lift.follow(30, 30);
    b.lift.settle(b.g.sprites, 0, false);
    EXPECT_FALSE(b.lift.active());

    lift_board c("tablet: 5H [6C]\ncol 0: 9S 8D");
    const int six = c.g.tablet_current_sprite();
    c.lift.lift(c.g.sprites, c.events.lifted_with(six));
    c.lift.follow(4, 4);
    c.lift.settle(c.g.sprites, 0, true);
    ASSERT_EQ(c.lift.beneath_count(), 1); // not moved yet: the 5H still shows in its place
    c.lift.let_go_of(six);
    EXPECT_FALSE(c.lift.active());
    EXPECT_FALSE(c.lift.holds(c.lift.left_behind().beneath[0].sprite));
}

} // namespace
} // namespace velanor

namespace velanor {
namespace {

// The glide that settles a card let go lasts in proportion to its way, a
// card's width (71 px) in 100 ms, but never less than 60 ms nor more than
// settle_max_ms; a way under half a pixel is no glide at all.
TEST(SettleGlide, LastsInProportionToItsWayWithinItsLeastAndMost)
{
    const struct {
        glide_point to;
        float ms;
    } cases[] = {
        {{0, 0}, 0},     {{0.3f, 0.3f}, 0},    {{10, 0}, 60},      {{0, 42}, 60},      {{71, 0}, 100},
        {{0, -71}, 100}, {{60, 80}, 140.845f}, {{106.5f, 0}, 150}, {{-300, 400}, 150},
    };
    for (const auto& c : cases) {
        const settle_glide glide = settle_glide::between({0, 0}, c.to, 1000);
        EXPECT_NEAR(glide.duration_ms, c.ms, 0.01f) << c.to.x << ", " << c.to.y;
        EXPECT_FALSE(glide.duration_ms > 0 && glide.finished(1000 + glide.duration_ms - 1));
        EXPECT_TRUE(glide.finished(1000 + glide.duration_ms));
        EXPECT_EQ(glide.at(1000 + glide.duration_ms), c.to);
    }
}

} // namespace
} // namespace velanor
