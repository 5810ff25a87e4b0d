// Building on columns: tablet cards, ace pile cards and runs, King runs to
// empty columns and merges, each with its undo records and points.

#include "support/board.h"

#include <gtest/gtest.h>

namespace velanor {
namespace {

using namespace velanor::testing;

// One drop and what it should change. In the positions, ## is a face-down card left unnamed, #4C a
// face-down 4 of Clubs, and brackets mark the tablet's current card.
struct column_move {
    const char* name;
    const char* before;
    int source;
    int target;
    bool made;
    const char* after; // the position after the move, or nullptr when refused
    // Undo records as (from,to,n). From a column, n is one less than the number of cards moved, so
    // the run 8H 7C 6D gives 2; a single card from the tablet (16) or an ace pile (12 or 13 here)
    // gives 1. (99,99,99) goes with a move that turns up a face-down card.
    const char* records;
};

// GoogleTest prints the parameter of a failing case through this operator; without it the struct
// would appear as raw bytes.
std::ostream& operator<<(std::ostream& out, const column_move& m)
{
    return out << m.name;
}

// A merge takes two moves: 10D 9S first go from column 0 onto the Jack in column 3, recorded as
// (0,3,1), then all five cards go to the emptied column 0 as (3,0,4). Where the target's first
// card can't continue the run, a card within the run may still fit the target's last one, as JC
// does on QD.
const column_move column_moves[] = {
    {"BlackSixOnRedSeven", "col 0: 7H\ncol 1: 6S", 1, 0, true, "col 0: 7H 6S", "(1,0,0)"},
    {"RedSixOnRedSevenIsRefused", "col 0: 7H\ncol 1: 6D", 1, 0, false, nullptr, ""},
    {"SixOnEightIsRefused", "col 0: 8H\ncol 1: 6S", 1, 0, false, nullptr, ""},
    {"RedAceOnBlackTwo", "col 0: 2S\ncol 1: AH", 1, 0, true, "col 0: 2S AH", "(1,0,0)"},
    {"TabletKingToEmptyColumn", "tablet: 5H [KS]", tablet, 4, true, "tablet: [5H]\ncol 4: KS\nscore: 1",
     "(16,4,1)"},
    {"TabletQueenToEmptyColumnIsRefused", "tablet: [QS]", tablet, 4, false, nullptr, ""},
    {"TabletCardOnAColumn", "tablet: [8S] 9D\ncol 2: 9H", tablet, 2, true,
     "tablet: 9D\ncol 2: 9H 8S\nscore: 1", "(16,2,1)"},
    {"WholeRunOnABlackNine", "col 0: 9S\ncol 1: 8H 7C 6D", 1, 0, true, "col 0: 9S 8H 7C 6D", "(1,0,2)"},
    {"PartOfTheRunOnARedEight", "col 0: 8D\ncol 1: 8H 7C 6D", 1, 0, true, "col 0: 8D 7C 6D\ncol 1: 8H",
     "(1,0,1)"},
    {"RunThatUncoversAFaceDownCard", "col 0: 9S\ncol 2: #4C 8H 7C", 2, 0, true,
     "col 0: 9S 8H 7C\ncol 2: 4C\nscore: 1", "(2,0,1) (99,99,99)"},
    {"KingRunToAnEmptyColumn", "col 3: ## #5D KS QH JC", 3, 0, true,
     "col 0: KS QH JC\ncol 3: ## 5D\nscore: 1", "(3,0,2) (99,99,99)"},
    {"KingRunMergesWithAColumnThatContinuesIt", "col 3: ## #5D KS QH JC\ncol 0: 10D 9S", 3, 0, true,
     "col 0: KS QH JC 10D 9S\ncol 3: ## 5D\nscore: 1", "(3,0,4) (99,99,99) (0,3,1)"},
    {"NoMergeOnAFaceDownBottomCard", "col 3: ## KS QH JC\ncol 4: #9C 10D 9S", 3, 4, false, nullptr, ""},
    {"NoMergeWhenTheBottomDoesNotFit", "col 3: ## KS QH JC\ncol 0: 10S 9H", 3, 0, false, nullptr, ""},
    {"ACardOfTheRunStillFitsWhereNoMergeDoes", "col 3: KS QH JC\ncol 0: 10S 9H 8S QD", 3, 0, true,
     "col 0: 10S 9H 8S QD JC\ncol 3: KS QH", "(3,0,0)"},
    {"OnlyAKingRunGoesToAnEmptyColumn", "col 3: QH JC", 3, 0, false, nullptr, ""},
    {"AcePileCardCostsAPoint", "ace 1: AH 2H 2H 3H\ncol 5: 4S\nscore: 9", ace_pile(1), 5, true,
     "ace 1: AH 2H 2H\ncol 5: 4S 3H\nscore: 8", "(13,5,1)"},
    {"TheTwoLeavesTheLoneAce", "ace 0: AD 2D\ncol 5: 3C\nscore: 3", ace_pile(0), 5, true,
     "ace 0: AD\ncol 5: 3C 2D\nscore: 2", "(12,5,1)"},
    {"AnAceNeverLeavesItsPile", "ace 0: AD\ncol 5: 2C", ace_pile(0), 5, false, nullptr, ""},
};

struct building_on_columns : ::testing::TestWithParam<column_move> { };

TEST_P(building_on_columns, MovesAndRecordsAsTheRulesSay)
{
    const column_move& m = GetParam();
    board b(m.before);
    // Read back before the drop, so that a refused move can be shown to have changed nothing.
    const std::string before = b.position();
    EXPECT_EQ(b.drop(m.source, m.target), m.made);
    EXPECT_EQ(b.position(), m.after ? normalised(m.after) : before) << "from\n" << before;
    EXPECT_EQ(b.undo(), m.records);
    // Holds for refused moves too: they are turned down without an error or a message.
    EXPECT_TRUE(b.window.errors.empty());
    EXPECT_TRUE(b.window.messages.empty());
}

// The row names become test names, so each must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Moves, building_on_columns, ::testing::ValuesIn(column_moves),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BuildingOnColumns, TheLoneAceIsRedrawnInTheTopCardsPlace)
{
    board b("ace 0: AD 2D\ncol 5: 3C");
    // Sprites run from 200 in the order the deck is built, 25 to a suit, and Diamonds are the
    // third suit: 200 + 2 * 25.
    const int ace_of_diamonds = 250;
    ASSERT_TRUE(b.drop(ace_pile(0), 5));
    const sprite& ace = b.g.sprites.image(ace_of_diamonds);
    EXPECT_TRUE(ace.visible);
    EXPECT_EQ(ace.left, 241);
}

TEST(BuildingOnColumns, AKingFromACompletePileGoesToAnEmptyColumn)
{
    std::string pile = "ace 2: AC";
    // One Ace and two of every other rank make the full 25 cards.
    for (const char* rank : {"2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"})
        pile += std::string(" ") + rank + "C " + rank + "C";
    board b(pile + "\nscore: 25");
    ASSERT_TRUE(b.drop(ace_pile(2), 7));
    const ace_record& slots = b.g.ace(2);
    // The first King stays on top with the second Queen under it.
    EXPECT_EQ(slots[a_top_rank], king);
    // Ranks count from 0 for the Ace, so 11 is a Queen.
    EXPECT_EQ(slots[a_second_rank], 11);
    EXPECT_EQ(slots[a_highest_slot], 27);
    EXPECT_EQ(b.g.score, 24);
    EXPECT_EQ(b.g.top_index(7), 0);
}

TEST(BuildingOnColumns, AFailedDropFromAnAcePileLeavesItsSourceForTheRetry)
{
    board b("ace 0: AD 2D\ncol 5: 3D\ncol 6: 3S");
    EXPECT_FALSE(b.drop(ace_pile(0), 5));
    EXPECT_EQ(b.g.source_pile, ace_pile(0));
    // The retry names only its target, so it depends on the source pile kept from the refused
    // drop.
    EXPECT_TRUE(b.g.column_to_column(6));
}

} // namespace
} // namespace velanor
