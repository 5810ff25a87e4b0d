// Playing to the aces: what a pile takes and the hint for what it refuses,
// the automatic move, the card flight's start, scoring and the end of a game.

#include "support/board.h"

#include <gtest/gtest.h>

namespace velanor {
namespace {

using namespace velanor::testing;

// A pile of `suit` from its Ace up to rank `top` (0 the Ace … 12 the King),
// with one copy or both of the top rank.
std::string pile(int p, char suit, int top, bool both)
{
    static const char* ranks[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    std::string text = "ace " + std::to_string(p) + ": A" + suit;
    for (int rank = 1; rank <= top; ++rank) {
        text += std::string(" ") + ranks[rank] + suit;
        if (rank < top || both)
            text += std::string(" ") + ranks[rank] + suit;
    }
    return text + "\n";
}

struct offer {
    const char* name;
    std::string position;
    int source;
    bool taken;
    const char* hint; // shown on refusal, "" for none
};

std::ostream& operator<<(std::ostream& out, const offer& o) { return out << o.name; }

const offer offers[] = {
    {"AnAceGoesOnAnyEmptyPile", "ace 1: AS\ntablet: [AD]", tablet, true, ""},
    {"ATwoOnAnEmptyPileIsRefused", "tablet: [2H]", tablet, false, "Place a Ace at the bottom of the pile first"},
    {"TheLoneAceTakesOnlyATwoOfItsSuit", pile(0, 'H', 0, false) + "tablet: [2S]", tablet, false,
     "Only a 2 of Hearts can be placed on the Ace of Hearts"},
    {"TheLoneAceTakesItsTwo", pile(0, 'H', 0, false) + "tablet: [2H]", tablet, true, ""},
    {"TheOtherTwoFollows", pile(0, 'H', 1, false) + "tablet: [2H]", tablet, true, ""},
    {"RightRankWrongSuitAsksForThePilesSuit", pile(0, 'H', 1, true) + "tablet: [3S]", tablet, false,
     "Place a 3 of Hearts on top"},
    {"TheSecondSevenFollowsTheFirst", pile(0, 'S', 6, false) + "col 4: 7S", 4, true, ""},
    {"AnEightOnOneSevenAsksForTheOtherSeven", pile(0, 'S', 6, false) + "col 4: 8S", 4, false,
     "Place the other 7 of Spades on top"},
    {"OneTenAsksForTheOtherTen", pile(0, 'H', 9, false) + "col 4: QH", 4, false,
     "Place the other 10 of Hearts on top"},
    {"BothTensAskForAJack", pile(0, 'H', 9, true) + "col 4: QH", 4, false, "Place a Jack of Hearts on top"},
    {"BothClubTensAskForAJackOfClubs", pile(0, 'C', 9, true) + "col 4: KC", 4, false,
     "Place a Jack of Clubs on top"},
    {"ACompletePileSaysSo", pile(0, 'D', 12, true) + "tablet: [AH]", tablet, false,
     "The Diamonds pile is complete"},
};

struct offering_to_a_pile : ::testing::TestWithParam<offer> {};

TEST_P(offering_to_a_pile, TakesTheCardOrExplainsWhatThePileNeeds)
{
    const offer& o = GetParam();
    board b(o.position);
    const std::string before = b.position();
    EXPECT_EQ(b.drop(o.source, ace_pile(0)), o.taken);
    if (o.taken) {
        EXPECT_NE(b.position(), before);
        EXPECT_TRUE(b.window.messages.empty());
    } else {
        EXPECT_EQ(b.position(), before);
        ASSERT_EQ(b.window.messages.size(), 1u);
        EXPECT_EQ(b.window.messages[0], o.hint);
    }
    EXPECT_TRUE(b.window.errors.empty());
}

INSTANTIATE_TEST_SUITE_P(Offers, offering_to_a_pile, ::testing::ValuesIn(offers),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Hints, AreSilentWhenSwitchedOffAndForTheAutomaticMove)
{
    board b(pile(0, 'H', 0, false) + "col 2: 5H");
    b.set(keys::show_message, false);
    EXPECT_FALSE(b.drop(2, ace_pile(0)));
    b.set(keys::show_message, true);
    EXPECT_FALSE(b.drop(2, 2)); // dropped on its own column
    EXPECT_TRUE(b.window.messages.empty());
    EXPECT_FALSE(b.drop(2, ace_pile(0)));
    EXPECT_EQ(b.window.messages.size(), 1u);
}

TEST(AutomaticMove, WithNoAceOfItsSuitOutTheTabletCardStaysSilently)
{
    board b(pile(0, 'S', 0, false) + "tablet: [2H]");
    EXPECT_FALSE(b.drop(tablet, tablet));
    EXPECT_TRUE(b.window.messages.empty());
}

TEST(AutomaticMove, ATabletAceFliesToTheLeftmostEmptyPile)
{
    board b(pile(0, 'S', 0, false) + "tablet: 5C [AD]");
    ASSERT_TRUE(b.drop(tablet, tablet));
    EXPECT_EQ(b.g.ace(1)[a_top_sprite], 250);
    EXPECT_TRUE(b.window.timers[3].enabled);
    const auto& anim = b.g.tables.anim_state;
    EXPECT_EQ(anim[2], 250);
    EXPECT_EQ(anim[3], 9999);
    EXPECT_EQ(anim[5], 1);
    EXPECT_EQ(anim[6], 5); // 2p + 3
    EXPECT_EQ(b.position(), normalised(pile(0, 'S', 0, false) + "ace 1: AD\ntablet: [5C]\nscore: 2"));
}

TEST(AutomaticMove, WithoutAnimationTheCardIsLaidAtOnce)
{
    board b("tablet: [AD]");
    b.set(keys::anamate, false);
    ASSERT_TRUE(b.drop(tablet, tablet));
    EXPECT_FALSE(b.window.timers[3].enabled);
    EXPECT_EQ(b.g.sprites.image(250).left, 241);
}

TEST(AutomaticMove, ADropDuringAFlightFirstPutsTheFlyingCardOnItsPile)
{
    board b(pile(0, 'S', 0, false) + "col 2: 9H 8C 2S\ncol 5: 10S");
    ASSERT_TRUE(b.drop(2, 2));
    ASSERT_TRUE(b.window.timers[3].enabled);
    const int two_of_spades = 226;
    EXPECT_NE(b.g.sprites.image(two_of_spades).left, 262);
    EXPECT_TRUE(b.drop(2, 5));
    EXPECT_FALSE(b.window.timers[3].enabled);
    EXPECT_EQ(b.g.sprites.image(two_of_spades).left, 241);
    EXPECT_EQ(b.g.sprites.image(two_of_spades).top, 10);
    EXPECT_EQ(b.g.top_index(5), 2);
}

TEST(FromAcePile, NothingHappensOnTheTabletAnAcePileOrForALoneAce)
{
    board b(pile(0, 'S', 3, false) + pile(1, 'H', 0, false) + "col 3: 4D\ntablet: [8C]");
    const std::string before = b.position();
    EXPECT_FALSE(b.drop(ace_pile(0), tablet));
    EXPECT_FALSE(b.drop(ace_pile(0), ace_pile(0)));
    EXPECT_FALSE(b.drop(ace_pile(0), ace_pile(2)));
    EXPECT_FALSE(b.drop(ace_pile(1), 5));
    EXPECT_EQ(b.position(), before);
    EXPECT_TRUE(b.window.messages.empty());
}

struct flight_case {
    const char* name;
    std::string position;
    int source;
    int pile;
    int steps;
};

std::ostream& operator<<(std::ostream& out, const flight_case& f) { return out << f.name; }

const flight_case flights[] = {
    {"FromColumnThreeRowTwoToPileOne", pile(1, 'H', 3, false) + "col 3: ## ## 4H", 3, 1, 3},
    {"FromColumnZeroRowNineToPileThree", pile(3, 'H', 2, true) + "col 0: KS QH JC 10D 9S 8H 7C 6D 5S 4H", 0, 3, 8},
    {"FromTheTabletToPileZero", pile(0, 'H', 2, true) + "tablet: [4H]", tablet, 0, 3},
    {"FromTheTabletToPileThree", pile(0, 'S', 1, true) + pile(1, 'D', 1, true) + pile(2, 'C', 1, true)
                                     + pile(3, 'H', 2, true) + "tablet: [4H]",
     tablet, 3, 9},
};

struct card_flight : ::testing::TestWithParam<flight_case> {};

TEST_P(card_flight, TakesItsStepsAndLandsOnThePile)
{
    const flight_case& f = GetParam();
    board b(f.position);
    ASSERT_TRUE(b.drop(f.source, f.source));
    const i16 flying = b.g.tables.anim_state[2];
    ASSERT_EQ(b.g.tables.anim_state[6], f.steps);
    for (int tick = 1; tick < f.steps; ++tick) {
        b.g.flight_tick();
        ASSERT_TRUE(b.window.timers[3].enabled) << "tick " << tick;
    }
    b.g.flight_tick();
    EXPECT_FALSE(b.window.timers[3].enabled);
    EXPECT_EQ(b.g.sprites.image(flying).left, 241 + 158 * f.pile);
    EXPECT_EQ(b.g.sprites.image(flying).top, 10);
    EXPECT_EQ(b.g.sprites.image(b.g.ace(f.pile)[a_second_sprite]).left, 220 + 158 * f.pile);
}

INSTANTIATE_TEST_SUITE_P(Flights, card_flight, ::testing::ValuesIn(flights),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlayingToTheAces, TheOnlyCardOfAColumnLeavesItEmpty)
{
    board b("col 6: AC");
    ASSERT_TRUE(b.drop(6, ace_pile(0)));
    EXPECT_EQ(b.g.top_index(6), -1);
    EXPECT_EQ(b.position(), normalised("ace 0: AC\nscore: 1"));
    EXPECT_EQ(b.undo(), "(6,12,1)");
}

TEST(PlayingToTheAces, AnUncoveredCardIsTurnedUpAndScoredBeforeTheMoveIsRecorded)
{
    board b(pile(0, 'C', 0, false) + "col 4: ## #9D 2C\nscore: 1");
    ASSERT_TRUE(b.drop(4, ace_pile(0)));
    EXPECT_EQ(b.position(), normalised(pile(0, 'C', 1, false) + "col 4: ## 9D\nscore: 3"));
    EXPECT_EQ(b.undo(), "(4,12,1) (99,99,99)");
}

TEST(PlayingToTheAces, ATabletCardScoresTwoAndTheFourthAceElevenMore)
{
    board b(pile(0, 'C', 0, false) + pile(1, 'S', 0, false) + pile(2, 'H', 0, false) + "tablet: 3S [AD]\ncol 1: 2C");
    ASSERT_TRUE(b.drop(tablet, ace_pile(3)));
    EXPECT_EQ(b.g.score, 12);
    ASSERT_TRUE(b.drop(1, ace_pile(0)));
    EXPECT_EQ(b.g.score, 13);
    EXPECT_EQ(b.undo(), "(1,12,1) (16,15,1)");
}

TEST(PlayingToTheAces, TheAceOfSpadesStartsToSpinOnItsPile)
{
    board b("tablet: [AS] AH");
    ASSERT_TRUE(b.drop(tablet, ace_pile(2)));
    EXPECT_EQ(b.g.tables.anim_state[0], 625);
    EXPECT_EQ(b.window.timers[1].interval, 30);
    EXPECT_EQ(b.g.sprites.image(ace_of_spades_sprite).pic, picture::spin(0));
}

// Every card on the aces but the second King of Clubs, on the tablet.
std::string all_but_one_king()
{
    return pile(0, 'H', 12, true) + pile(1, 'S', 12, true) + pile(2, 'D', 12, true) + pile(3, 'C', 12, false)
        + "tablet: [KC]\nscore: 198";
}

TEST(WinningTheGame, TheLastCardDroppedEndsItAtOnceAndTheMoveStaysWithIt)
{
    board b(all_but_one_king());
    ASSERT_TRUE(b.drop(tablet, ace_pile(3)));
    EXPECT_EQ(b.g.score, 200);
    EXPECT_EQ(b.window.win_dialogs_shown, 1);
    EXPECT_FALSE(b.window.enabled);
    EXPECT_EQ(b.g.new_high_score_place, 1);
    EXPECT_EQ(b.undo(), "(16,15,1)");
    EXPECT_EQ(b.store.values["games played"], "1");
    EXPECT_EQ(b.store.values["average score"], "200");
}

TEST(WinningTheGame, WithAFlightTheGameEndsWhenTheCardLands)
{
    board b(all_but_one_king());
    ASSERT_TRUE(b.drop(tablet, tablet));
    EXPECT_EQ(b.g.tables.anim_state[7], 1);
    EXPECT_EQ(b.window.win_dialogs_shown, 0);
    while (b.window.timers[3].enabled)
        b.g.flight_tick();
    EXPECT_EQ(b.window.win_dialogs_shown, 1);
    EXPECT_EQ(b.g.score, 200);
}

TEST(WinningTheGame, WithoutAPlaceTheNextGameStartsWithAnEmptyUndoList)
{
    board b(all_but_one_king());
    b.store.values["high score 5"] = "250"; // a store changed by hand
    const auto deal = b.g.deal_number;
    ASSERT_TRUE(b.drop(tablet, ace_pile(3)));
    EXPECT_EQ(b.window.win_dialogs_shown, 0);
    EXPECT_EQ(b.g.deal_number, deal + 1);
    EXPECT_EQ(b.g.undo_count(), 0);
    EXPECT_FALSE(b.window.undo_visible);
    EXPECT_EQ(b.g.score, 0);
    EXPECT_EQ(b.g.top_index(9), 9);
}

} // namespace
} // namespace velanor
