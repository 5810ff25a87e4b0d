// The card flight: a card played to an ace pile by the automatic move glides
// there in equal steps, a drop or an undo cuts it short, and the card that
// wins the game ends it when it lands.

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

    // Lays the table out for a window `width` pixels wide, as its resize does.
    void lay_out_for(int width, bool scale_cards)
    {
        set(keys::scale_cards, scale_cards);
        window.width_twips = width * 15;
        g.scale_x = static_cast<float>(width) / 800;
        g.stretch_cards();
    }
};

// --- the flight from its start to its landing -------------------------------

struct flight_case {
    const char* name;
    const char* position;
    int source; // dropped on itself: the automatic move
    int pile;   // where it flies
    int width;  // of the window, in pixels
    bool scale_cards;
    int steps;        // worked by hand: |dx| / u + |dy| / u + 3, u = 175 scale_x
    float land_left;  // the pile's top card
    float under_left; // the card it covers, 0 when it lands alone
    int score;
};

std::ostream& operator<<(std::ostream& out, const flight_case& f)
{
    return out << f.name;
}

const flight_case flights[] = {
    // (715, 300) to pile 0 at (241, 10): 474 / 175 + 290 / 175 + 3 = 2 + 1 + 3.
    {"FromColumnNineRowNineToPileZero", "col 9: ## ## ## ## ## ## ## ## ## AS", 9, 0, 800, true, 6, 241, 0,
     2},
    // (241, 160) to (399, 10): 0 + 0 + 3.
    {"FromColumnThreeRowTwoToPileOne", "ace 1: AH 2H 2H 3H 3H 4H\ncol 3: ## ## 4H", 3, 1, 800, true, 3, 399,
     378, 2},
    // (4, 300) to (715, 10): 711 / 175 + 290 / 175 + 3 = 4 + 1 + 3.
    {"FromColumnZeroRowNineToPileThree", "ace 3: AH 2H 2H 3H 3H\ncol 0: KS QH JC 10D 9S 8H 7C 6D 5S 4H", 0, 3,
     800, true, 8, 715, 694, 1},
    // The tablet's card at (83, 10) flies 2p + 3 steps.
    {"FromTheTabletToPileZero", "ace 0: AH 2H 2H 3H 3H\ntablet: [4H]", tablet, 0, 800, true, 3, 241, 220, 2},
    {"FromTheTabletToPileOne", "ace 1: AH 2H\ntablet: [2H]", tablet, 1, 800, true, 5, 399, 378, 2},
    {"FromTheTabletToPileThree",
     "ace 0: AS 2S 2S\nace 1: AD 2D 2D\nace 2: AC 2C 2C\nace 3: AH 2H 2H 3H 3H\ntablet: [4H]", tablet, 3, 800,
     true, 9, 715, 694, 2},
    // 1600 px with the cards at their natural size: scale_x 2, scale_y 1, so
    // u = 350. (8, 300) to (1430, 10): 1422 / 350 + 290 / 350 + 3 = 4 + 0 + 3.
    {"FromColumnZeroRowNineToPileThreeWideAndUnscaled",
     "ace 3: AH 2H 2H 3H 3H\ncol 0: KS QH JC 10D 9S 8H 7C 6D 5S 4H", 0, 3, 1600, false, 7, 1430, 1388, 1},
    // (482, 160) to (798, 10): 316 / 350 + 150 / 350 + 3 = 0 + 0 + 3.
    {"FromColumnThreeRowTwoToPileOneWideAndUnscaled", "ace 1: AH 2H 2H 3H 3H 4H\ncol 3: ## ## 4H", 3, 1, 1600,
     false, 3, 798, 756, 2},
};

struct card_flight : ::testing::TestWithParam<flight_case> { };

TEST_P(card_flight, TakesItsStepsInEqualPartsAndLandsOnThePile)
{
    const flight_case& f = GetParam();
    animated_board b(f.position);
    if (f.width != 800)
        b.lay_out_for(f.width, f.scale_cards);
    const i16 flying = f.source == tablet ? b.g.tablet_current_sprite()
                                          : b.g.tables.layout[f.source][b.g.top_index(f.source)][lf_sprite];
    const float start_left = b.image(flying).left;
    const float start_top = b.image(flying).top;
    ASSERT_TRUE(b.drop(f.source, f.source));
    ASSERT_TRUE(b.flying());
    ASSERT_EQ(b.g.tables.anim_state[2], flying);
    ASSERT_EQ(b.g.tables.anim_state[5], f.pile);
    ASSERT_EQ(b.g.tables.anim_state[6], f.steps);
    const ace_record& pile = b.g.ace(f.pile);
    EXPECT_EQ(pile[a_top_sprite], flying); // the pile holds it from the start
    const float step_x = (f.land_left - start_left) / static_cast<float>(f.steps);
    const float step_y = (10 - start_top) / static_cast<float>(f.steps);
    float left = start_left;
    float top = start_top;
    for (int tick = 1; tick <= f.steps; ++tick) {
        SCOPED_TRACE(::testing::Message() << "tick " << tick);
        ASSERT_TRUE(b.flying());
        b.g.flight_tick();
        EXPECT_NEAR(b.image(flying).left - left, step_x, 0.01);
        EXPECT_NEAR(b.image(flying).top - top, step_y, 0.01);
        left = b.image(flying).left;
        top = b.image(flying).top;
        // The flying card is drawn above every card it passes.
        EXPECT_EQ(b.g.sprites.stacking_order()[static_cast<std::size_t>(b.g.sprites.sprite_count() - 1)],
                  flying);
    }
    EXPECT_FALSE(b.flying());
    EXPECT_EQ(b.image(flying).left, f.land_left);
    EXPECT_EQ(b.image(flying).top, 10);
    if (f.under_left != 0) {
        EXPECT_EQ(b.image(pile[a_second_sprite]).left, f.under_left);
    } else {
        EXPECT_EQ(b.g.tables.anim_state[0], first_spin_frame); // the Ace of Spades alone: it spins
    }
    EXPECT_EQ(b.g.score, f.score);
}

INSTANTIATE_TEST_SUITE_P(Flights, card_flight, ::testing::ValuesIn(flights),
                         [](const auto& info) { return std::string(info.param.name); });

// --- a drop during a flight ---------------------------------------------------

struct drop_during_flight {
    const char* name;
    const char* position;
    int flying_from; // dropped on itself: the card that flies
    int source;      // the drop made while it flies
    int target;
    const char* after;
};

std::ostream& operator<<(std::ostream& out, const drop_during_flight& d)
{
    return out << d.name;
}

const drop_during_flight drops_during_flight[] = {
    {"ARunOntoAnotherColumn", "ace 0: AS\ncol 2: 9H 8C 2S\ncol 5: 10S", 2, 2, 5,
     "ace 0: AS 2S\ncol 5: 10S 9H 8C\nscore: 1"},
    {"ACardOntoAnotherColumn", "col 0: AH\ncol 1: 9S\ncol 2: 8D", 0, 2, 1,
     "ace 0: AH\ncol 1: 9S 8D\nscore: 1"},
};

struct dropping_during_a_flight : ::testing::TestWithParam<drop_during_flight> { };

TEST_P(dropping_during_a_flight, PutsTheFlyingCardOnItsPileBeforeItsOwnMove)
{
    const drop_during_flight& d = GetParam();
    animated_board b(d.position);
    ASSERT_TRUE(b.drop(d.flying_from, d.flying_from));
    ASSERT_TRUE(b.flying());
    const i16 flying = b.g.tables.anim_state[2];
    const int pile = b.g.tables.anim_state[5];
    ASSERT_NE(b.image(flying).left, 241 + 158 * pile);
    EXPECT_TRUE(b.drop(d.source, d.target));
    EXPECT_FALSE(b.flying());
    EXPECT_EQ(b.image(flying).left, 241 + 158 * pile);
    EXPECT_EQ(b.image(flying).top, 10);
    EXPECT_EQ(b.position(), normalised(d.after));
}

INSTANTIATE_TEST_SUITE_P(Drops, dropping_during_a_flight, ::testing::ValuesIn(drops_during_flight),
                         [](const auto& info) { return std::string(info.param.name); });

// A redo made while a card still flies: that card lands on its pile first,
// as it does before a drop or an undo, even when the move redone is a turn
// of the tablet, which lands nothing itself. (A redo is made as a drop on
// its pile, which does not fly; the card in flight is put back in the air
// here by hand, where the flight had it after its first step.)
TEST(FlightAndRedo, ARedoLandsTheCardInFlightFirst)
{
    animated_board b("col 0: AH\ntablet: 5H 6C 7D");
    ASSERT_TRUE(b.drop(0, 0));
    ASSERT_TRUE(b.flying());
    b.g.flight_tick();
    const i16 flying = b.g.tables.anim_state[2];
    const auto in_the_air = b.g.tables.anim_state;
    const sprite mid_way = b.image(flying);
    while (b.flying())
        b.g.flight_tick();
    b.g.next_tablet_card();
    b.g.do_undo();
    ASSERT_TRUE(b.g.can_redo());
    b.g.tables.anim_state = in_the_air;
    b.g.sprites.move(flying, mid_way.left, mid_way.top, mid_way.width, mid_way.height);
    b.window.timers[3].enabled = true;

    b.g.do_redo();
    EXPECT_FALSE(b.flying());
    EXPECT_EQ(b.image(flying).left, 241);
    EXPECT_EQ(b.image(flying).top, 10);
    EXPECT_TRUE(b.image(flying).visible);
    EXPECT_EQ(b.position(), normalised("ace 0: AH\ntablet: 5H 6C [7D]\nscore: 1"));
    EXPECT_TRUE(b.window.errors.empty());
}

// A new deal while the winning card flies: the next game's first flight
// must not end that game when it lands.
TEST(FlightAndNewDeal, ANewDealCallsOffTheWinOfTheCardInFlight)
{
    animated_board b("col 0: AH\ncol 4: 10D");
    ASSERT_TRUE(b.drop(0, 0));
    ASSERT_TRUE(b.flying());
    b.g.tables.anim_state[7] = 1; // as if the card in flight won the game
    // The next deals until one has an Ace face up on a column.
    int column = -1;
    for (std::int32_t deal = 1; column < 0 && deal < 1000; ++deal) {
        b.g.new_game(deal);
        for (int c = 0; c < 10 && column < 0; ++c)
            if (b.g.tables.layout[c][c][lf_rank] == 0)
                column = c;
    }
    ASSERT_GE(column, 0);
    EXPECT_EQ(b.g.tables.anim_state[7], 0);
    const std::int32_t deal = b.g.current_deal;
    ASSERT_TRUE(b.drop(column, column));
    ASSERT_TRUE(b.flying());
    while (b.flying())
        b.g.flight_tick();
    EXPECT_EQ(b.g.current_deal, deal); // still the same game
    EXPECT_EQ(read_statistic(b.store, keys::games_played), 0);
    EXPECT_EQ(b.window.win_dialogs_shown, 0);
}

// --- an undo during a flight --------------------------------------------------

// The last card of the game, in flight: the game ends when it lands.
const char* last_card_in_column =
    "ace 0: AH 2H 2H 3H 3H 4H 4H 5H 5H 6H 6H 7H 7H 8H 8H 9H 9H 10H 10H JH JH QH QH KH KH\n"
    "ace 1: AS 2S 2S 3S 3S 4S 4S 5S 5S 6S 6S 7S 7S 8S 8S 9S 9S 10S 10S JS JS QS QS KS KS\n"
    "ace 2: AD 2D 2D 3D 3D 4D 4D 5D 5D 6D 6D 7D 7D 8D 8D 9D 9D 10D 10D JD JD QD QD KD KD\n"
    "ace 3: AC 2C 2C 3C 3C 4C 4C 5C 5C 6C 6C 7C 7C 8C 8C 9C 9C 10C 10C JC JC QC QC KC\n"
    "col 5: KC\nscore: 199";
const char* last_card_on_tablet =
    "ace 0: AH 2H 2H 3H 3H 4H 4H 5H 5H 6H 6H 7H 7H 8H 8H 9H 9H 10H 10H JH JH QH QH KH KH\n"
    "ace 1: AS 2S 2S 3S 3S 4S 4S 5S 5S 6S 6S 7S 7S 8S 8S 9S 9S 10S 10S JS JS QS QS KS KS\n"
    "ace 2: AD 2D 2D 3D 3D 4D 4D 5D 5D 6D 6D 7D 7D 8D 8D 9D 9D 10D 10D JD JD QD QD KD KD\n"
    "ace 3: AC 2C 2C 3C 3C 4C 4C 5C 5C 6C 6C 7C 7C 8C 8C 9C 9C 10C 10C JC JC QC QC KC\n"
    "tablet: [KC]\nscore: 198";

struct undo_during_flight {
    const char* name;
    const char* position;
    int source;     // dropped on itself: the card that flies
    bool as_if_won; // the flight is marked as carrying the winning card
};

std::ostream& operator<<(std::ostream& out, const undo_during_flight& u)
{
    return out << u.name;
}

const undo_during_flight undos_during_flight[] = {
    {"ALoneAceLeavesItsPileEmpty", "col 0: AH", 0, false},
    {"TheTwoComesOffTheAceThatStaysInPlace", "ace 0: AH\ncol 1: 8S 2H\ncol 4: 10D", 1, true},
    {"TheWinningCardLeavesTheGameGoing", last_card_in_column, 5, false},
};

struct undoing_during_a_flight : ::testing::TestWithParam<undo_during_flight> { };

TEST_P(undoing_during_a_flight, LandsTheCardTakesItBackAndCallsTheWinOff)
{
    const undo_during_flight& u = GetParam();
    animated_board b(u.position);
    const std::string before = b.position();
    const int before_score = b.g.score;
    ASSERT_TRUE(b.drop(u.source, u.source));
    ASSERT_TRUE(b.flying());
    const int pile = b.g.tables.anim_state[5];
    if (u.as_if_won)
        b.g.tables.anim_state[7] = 1;
    b.g.do_undo();
    EXPECT_FALSE(b.flying());
    EXPECT_EQ(b.g.tables.anim_state[7], 0);
    EXPECT_EQ(b.position(), before);
    EXPECT_EQ(b.g.score, before_score);
    EXPECT_EQ(b.window.win_dialogs_shown, 0);
    EXPECT_TRUE(b.window.errors.empty());
    // A pile that still holds cards shows its top card in the top card's place.
    if (b.g.ace(pile)[a_top_rank] != empty_slot) {
        const sprite& top = b.image(b.g.ace(pile)[a_top_sprite]);
        EXPECT_TRUE(top.visible);
        EXPECT_EQ(top.left, 241 + 158 * pile);
        EXPECT_EQ(top.top, 10);
    }
}

INSTANTIATE_TEST_SUITE_P(Undos, undoing_during_a_flight, ::testing::ValuesIn(undos_during_flight),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the winning card in flight -----------------------------------------------

struct winning_flight {
    const char* name;
    const char* position;
    int source;
};

std::ostream& operator<<(std::ostream& out, const winning_flight& w)
{
    return out << w.name;
}

const winning_flight winning_flights[] = {
    {"FromAColumn", last_card_in_column, 5},
    {"FromTheTablet", last_card_on_tablet, tablet},
};

struct winning_in_flight : ::testing::TestWithParam<winning_flight> { };

TEST_P(winning_in_flight, EndsTheGameWhenTheCardLands)
{
    const winning_flight& w = GetParam();
    animated_board b(w.position);
    ASSERT_TRUE(b.drop(w.source, w.source));
    ASSERT_TRUE(b.flying());
    EXPECT_EQ(b.g.tables.anim_state[7], 1);
    while (b.flying()) {
        EXPECT_EQ(b.window.win_dialogs_shown, 0);
        b.g.flight_tick();
    }
    EXPECT_EQ(b.window.win_dialogs_shown, 1);
    EXPECT_FALSE(b.window.enabled);
    EXPECT_EQ(b.g.score, 200);
    EXPECT_EQ(b.g.new_high_score_place, 1);
    EXPECT_EQ(read_statistic(b.store, keys::games_played), 1);
    EXPECT_EQ(read_statistic(b.store, keys::average_score), 200);
}

INSTANTIATE_TEST_SUITE_P(Wins, winning_in_flight, ::testing::ValuesIn(winning_flights),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace velanor
