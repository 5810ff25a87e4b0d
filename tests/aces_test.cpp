// Playing to the aces: what a pile takes and the hint for what it refuses,
// the automatic move, scoring and the end of a game. The card flight is in
// flight_test.cpp.

#include "support/board.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace velanor {
namespace {

using namespace velanor::testing;

// A pile of `suit` from its Ace up to rank `top` (0 the Ace … 12 the King),
// with one copy or both of the top rank.
std::string pile(int p, char suit, int top, bool both)
{
    // The Ace is written once whatever `both` says. Suit H with top 2 and one copy gives "AH 2H 2H
    // 3H", and the closing line break lets further piles or columns be appended.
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

std::ostream& operator<<(std::ostream& out, const offer& o)
{
    // Lets the test framework print a failing case by its name.
    return out << o.name;
}

// Each card is offered to ace pile 0, so a position that gives no pile 0 tests an empty one. The
// `top` passed to the helper is a rank from 0: 6 stands for a 7 and 9 for a 10.
const offer offers[] = {
    {"AnAceGoesOnAnyEmptyPile", "ace 1: AS\ntablet: [AD]", tablet, true, ""},
    {"ATwoOnAnEmptyPileIsRefused", "tablet: [2H]", tablet, false,
     "Place a Ace at the bottom of the pile first"},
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

struct offering_to_a_pile : ::testing::TestWithParam<offer> { };

TEST_P(offering_to_a_pile, TakesTheCardOrExplainsWhatThePileNeeds)
{
    const offer& o = GetParam();
    board b(o.position);
    const std::string before = b.position();
    // The return value alone is not enough, so the position is compared too: a taken card must
    // change it and a refused one must leave it as it was.
    EXPECT_EQ(b.drop(o.source, ace_pile(0)), o.taken);
    if (o.taken) {
        EXPECT_NE(b.position(), before);
        EXPECT_TRUE(b.window.messages.empty());
    } else {
        EXPECT_EQ(b.position(), before);
        // This has to stop the test when it fails, because the next check reads the first message.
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
    // The hints are on again here, so the silence comes from the kind of drop. The last drop then
    // has to give a message, which shows that neither silent one left the hints switched off.
    EXPECT_FALSE(b.drop(2, 2)); // dropped on its own column
    EXPECT_TRUE(b.window.messages.empty());
    EXPECT_FALSE(b.drop(2, ace_pile(0)));
    EXPECT_EQ(b.window.messages.size(), 1u);
}

struct hint_after_automatic_move {
    const char* position; // an Ace of Diamonds to play, a 5 of Spades to refuse
    int automatic;        // the pile whose Ace is dropped on itself first
    int refused;          // the pile whose 5 is then dropped on the Hearts
};

// The automatic move is silent; the next drop the player makes on an ace
// pile is not, whichever route either of them took.
TEST(Hints, AreShownAgainForTheDropAfterAnAutomaticMove)
{
    // The cases cover all four pairings of tablet and column as the source of the first and the
    // second drop. In the first case the 5 of Spades lies before the Ace in the tablet and is
    // turned up once the Ace has left.
    const hint_after_automatic_move cases[] = {
        {"ace 0: AH\ntablet: 5S [AD]", tablet, tablet},
        {"ace 0: AH\ntablet: [AD]\ncol 4: 5S", tablet, 4},
        {"ace 0: AH\ntablet: [5S]\ncol 3: AD", 3, tablet},
        {"ace 0: AH\ncol 3: AD\ncol 4: 5S", 3, 4},
    };
    for (const hint_after_automatic_move& c : cases) {
        // Adds the position to any failure message, since all the cases run in one test.
        SCOPED_TRACE(c.position);
        board b(c.position);
        // Without the animation the Ace is laid at once, so no card is in flight when the second
        // drop is made.
        b.set(keys::anamate, false);
        ASSERT_TRUE(b.drop(c.automatic, c.automatic));
        ASSERT_TRUE(b.window.messages.empty());
        EXPECT_FALSE(b.drop(c.refused, ace_pile(0)));
        ASSERT_EQ(b.window.messages.size(), 1u);
        EXPECT_EQ(b.window.messages[0], "Only a 2 of Hearts can be placed on the Ace of Hearts");
    }
}

TEST(AutomaticMove, WithNoAceOfItsSuitOutTheTabletCardStaysSilently)
{
    board b(pile(0, 'S', 0, false) + "tablet: [2H]");
    // Dropping a pile on itself is how these tests ask for the automatic move. The only Ace out is
    // of Spades, so the 2 of Hearts has nowhere to go.
    EXPECT_FALSE(b.drop(tablet, tablet));
    EXPECT_TRUE(b.window.messages.empty());
}

TEST(AutomaticMove, ATabletAceFliesToTheLeftmostEmptyPile)
{
    board b(pile(0, 'S', 0, false) + "tablet: 5C [AD]");
    ASSERT_TRUE(b.drop(tablet, tablet));
    EXPECT_EQ(b.g.ace(1)[a_top_sprite], 250);
    // The timer is still running while the pile already holds the card and the score is already
    // counted. The record is therefore brought up to date when the flight starts, not when it
    // lands.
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
    // At scale 1, 241 is the left edge of the top card on pile 0, so the card is already in its
    // final place.
    EXPECT_EQ(b.g.sprites.image(250).left, 241);
}

TEST(FromAcePile, NothingHappensOnTheTabletAnAcePileOrForALoneAce)
{
    board b(pile(0, 'S', 3, false) + pile(1, 'H', 0, false) + "col 3: 4D\ntablet: [8C]");
    const std::string before = b.position();
    // The 4 of Spades is offered to the tablet, its own pile and an empty ace pile, and then the
    // lone Ace to an empty column. One comparison afterwards is enough, as any of the four moves
    // would have changed the position.
    EXPECT_FALSE(b.drop(ace_pile(0), tablet));
    EXPECT_FALSE(b.drop(ace_pile(0), ace_pile(0)));
    EXPECT_FALSE(b.drop(ace_pile(0), ace_pile(2)));
    EXPECT_FALSE(b.drop(ace_pile(1), 5));
    EXPECT_EQ(b.position(), before);
    EXPECT_TRUE(b.window.messages.empty());
}

TEST(PlayingToTheAces, TheOnlyCardOfAColumnLeavesItEmpty)
{
    board b("col 6: AC");
    ASSERT_TRUE(b.drop(6, ace_pile(0)));
    // The top index of an empty column is -1, so 0 means one card is left.
    EXPECT_EQ(b.g.top_index(6), -1);
    EXPECT_EQ(b.position(), normalised("ace 0: AC\nscore: 1"));
    // An undo entry starts with the source and the target: column 6, and 12 for ace pile 0. The
    // tablet appears as 16 and ace pile 3 as 15 in the tests below.
    EXPECT_EQ(b.undo(), "(6,12,1)");
}

TEST(PlayingToTheAces, AnUncoveredCardIsTurnedUpAndScoredBeforeTheMoveIsRecorded)
{
    board b(pile(0, 'C', 0, false) + "col 4: ## #9D 2C\nscore: 1");
    ASSERT_TRUE(b.drop(4, ace_pile(0)));
    // The score goes from 1 to 3: one point for the card from the column and one for turning up
    // the 9 of Diamonds.
    EXPECT_EQ(b.position(), normalised(pile(0, 'C', 1, false) + "col 4: ## 9D\nscore: 3"));
    // The list is printed with the newest entry first. The entry for the turned card stands
    // second, so it was recorded before the move that caused it.
    EXPECT_EQ(b.undo(), "(4,12,1) (99,99,99)");
}

TEST(PlayingToTheAces, ATabletCardScoresTwoAndTheFourthAceElevenMore)
{
    board b(pile(0, 'C', 0, false) + pile(1, 'S', 0, false) + pile(2, 'H', 0, false) +
            "tablet: 3S [AD]\ncol 1: 2C");
    ASSERT_TRUE(b.drop(tablet, ace_pile(3)));
    // The tablet's Ace, as the fourth one out, brings the score to 12. The 2 of Clubs from a
    // column then adds a single point.
    EXPECT_EQ(b.g.score, 12);
    ASSERT_TRUE(b.drop(1, ace_pile(0)));
    EXPECT_EQ(b.g.score, 13);
    EXPECT_EQ(b.undo(), "(1,12,1) (16,15,1)");
}

// The face cards drawn at pile p's place in the top row (scale 1), from
// left to right: the card under the top one at 220 + 158p, the top card at
// 241 + 158p.
std::vector<std::string> cards_drawn_on_pile(game& g, int p)
{
    // The left edge comes first in the pair so that sorting puts the cards in order from left to
    // right. Cards at the same place are then ordered by their text, which keeps the result the
    // same on every run.
    std::vector<std::pair<float, std::string>> drawn;
    for (int i = first_face_sprite; i <= last_face_sprite; ++i) {
        const sprite& s = g.sprites.image(i);
        // Hidden sprites are skipped, so a card that is still placed there but not shown does not
        // count. For pile 1 the accepted left edges run from 378 to 399.
        if (s.visible && s.top == 10 && s.left >= 220 + 158 * p && s.left <= 241 + 158 * p)
            drawn.emplace_back(s.left,
                               card_text(i).append("@").append(std::to_string(static_cast<int>(s.left))));
    }
    std::sort(drawn.begin(), drawn.end());
    std::vector<std::string> texts;
    for (const auto& d : drawn)
        texts.push_back(d.second);
    return texts;
}

TEST(PlayingToTheAces, APileShowsOnlyItsTopTwoCardsAsMoreAreLaid)
{
    board b("ace 1: AH 2H\ntablet: 4H 3H [2H]\ncol 2: 9S 3H");
    ASSERT_TRUE(b.drop(tablet, ace_pile(1)));
    // The Ace must no longer be drawn once two 2s lie over it, although the pile still holds it.
    EXPECT_EQ(cards_drawn_on_pile(b.g, 1), (std::vector<std::string>{"2H@378", "2H@399"}));
    ASSERT_TRUE(b.drop(tablet, ace_pile(1)));
    // The second 3 comes from a column, so the drawing is checked for cards from both sources.
    ASSERT_TRUE(b.drop(2, ace_pile(1)));
    EXPECT_EQ(b.g.ace(1)[a_top_rank], 2);
    EXPECT_EQ(cards_drawn_on_pile(b.g, 1), (std::vector<std::string>{"3H@378", "3H@399"}));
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
    // Three full piles of 25 cards and one of 24 leave a single card to play. A card from the
    // tablet scores two, so 198 ends at 200.
    return pile(0, 'H', 12, true) + pile(1, 'S', 12, true) + pile(2, 'D', 12, true) +
        pile(3, 'C', 12, false) + "tablet: [KC]\nscore: 198";
}

TEST(WinningTheGame, TheLastCardDroppedEndsItAtOnceAndTheMoveStaysWithIt)
{
    board b(all_but_one_king());
    ASSERT_TRUE(b.drop(tablet, ace_pile(3)));
    EXPECT_EQ(b.g.score, 200);
    EXPECT_EQ(b.window.win_dialogs_shown, 1);
    EXPECT_FALSE(b.window.enabled);
    EXPECT_EQ(b.g.new_high_score_place, 1);
    // The game is over, but its last move is still in the undo list.
    EXPECT_EQ(b.undo(), "(16,15,1)");
    EXPECT_EQ(b.store.values["games played"], "1");
    EXPECT_EQ(b.store.values["average score"], "200");
}

TEST(WinningTheGame, WithoutAPlaceTheNextGameStartsWithAnEmptyUndoList)
{
    board b(all_but_one_king());
    b.store.values["high score 5"] = "250"; // a store changed by hand
    // The number is read before the drop, because the drop itself ends the game and deals the next
    // one.
    const auto deal = b.g.deal_number;
    ASSERT_TRUE(b.drop(tablet, ace_pile(3)));
    // The 200 points stay below the stored 250, so there is no place to enter and no dialog. The
    // new deal follows within the same drop.
    EXPECT_EQ(b.window.win_dialogs_shown, 0);
    EXPECT_EQ(b.g.deal_number, deal + 1);
    EXPECT_EQ(b.g.undo_count(), 0);
    EXPECT_FALSE(b.window.undo_visible);
    EXPECT_EQ(b.g.score, 0);
    // Column 9 has ten cards again, which shows that the table was dealt and not just cleared.
    EXPECT_EQ(b.g.top_index(9), 9);
}

} // namespace
} // namespace velanor
