// The ace pile record: laying cards on a pile and taking them off keep the
// top two cards, the deeper sprites and the highest slot in use.

#include "support/board.h"

#include <gtest/gtest.h>

namespace velanor {
namespace {

using namespace velanor::testing;

TEST(AcePile, TheFirstCardsSetTheHighestSlotAndPushTheAceDown)
{
    board b;
    game& g = b.g;
    // The reference stays bound to the pile's record, so each check below sees the result of the
    // latest call.
    const ace_record& slots = g.ace(0);
    g.put_on_ace(0, 0, 2, 250);
    EXPECT_EQ(slots[a_highest_slot], 2);
    g.put_on_ace(0, 1, 2, 251);
    // The second card takes the highest slot from 2 to 5, and each card after that adds one. The
    // third therefore gives 6, and the Ace's sprite 250 moves from second to third place.
    EXPECT_EQ(slots[a_highest_slot], 5);
    EXPECT_EQ(slots[a_third_sprite], empty_slot); // nothing moved deeper yet
    EXPECT_EQ(slots[a_second_sprite], 250);
    g.put_on_ace(0, 1, 2, 263);
    EXPECT_EQ(slots[a_highest_slot], 6);
    EXPECT_EQ(slots[a_third_sprite], 250);
    EXPECT_EQ(slots[a_second_sprite], 251);
    EXPECT_EQ(slots[a_top_sprite], 263);
}

TEST(AcePile, TakingTheTwoOffLeavesALoneAceThatCanBeBuiltAgain)
{
    board b("ace 1: AS 2S");
    game& g = b.g;
    const ace_record& slots = g.ace(1);
    g.take_from_ace(1);
    EXPECT_EQ(slots[a_top_rank], 0);
    EXPECT_EQ(slots[a_second_rank], empty_slot);
    // The highest slot must drop from 5 back to 2, or the next card would be laid on a record that
    // still counts the removed one.
    EXPECT_EQ(slots[a_highest_slot], 2);
    g.put_on_ace(1, 1, 1, 226);
    EXPECT_EQ(slots[a_highest_slot], 5);
}

struct taking_case {
    const char* name;
    const char* pile;
    int top_rank;
    int second_rank;
    const char* after;
};

std::ostream& operator<<(std::ostream& out, const taking_case& c)
{
    return out << c.name;
}

// Ranks count from 0 for the Ace, so a 5 is rank 4. Taking one of two 5s leaves rank 4 on top with
// a 4, rank 3, under it.
const taking_case taking_cases[] = {
    {"BothFivesOnTopLeaveTheFirstFiveOverTheSecondFour", "ace 0: AH 2H 2H 3H 3H 4H 4H 5H 5H", 4, 3,
     "ace 0: AH 2H 2H 3H 3H 4H 4H 5H"},
    {"OneSixOnTopLeavesTheSecondFiveOverTheFirst", "ace 0: AH 2H 2H 3H 3H 4H 4H 5H 5H 6H", 4, 4,
     "ace 0: AH 2H 2H 3H 3H 4H 4H 5H 5H"},
    {"ThreeCardsLeaveTheAceAndOneTwo", "ace 0: AH 2H 2H", 1, 0, "ace 0: AH 2H"},
};

struct taking_from_a_pile : ::testing::TestWithParam<taking_case> { };

TEST_P(taking_from_a_pile, LeavesTheCardsBelowInOrder)
{
    const taking_case& c = GetParam();
    board b(c.pile);
    b.g.take_from_ace(0);
    EXPECT_EQ(b.g.ace(0)[a_top_rank], c.top_rank);
    EXPECT_EQ(b.g.ace(0)[a_second_rank], c.second_rank);
    // The whole position is compared as text as well, which catches a wrong card deeper in the
    // pile that the two ranks would miss.
    EXPECT_EQ(b.position(), normalised(c.after));
}

// The test framework accepts only letters, digits and underscores in these names and needs each to
// be unique, so a new case must keep to that.
INSTANTIATE_TEST_SUITE_P(Takes, taking_from_a_pile, ::testing::ValuesIn(taking_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AcePile, AFullPileUsesSlotTwentyEightWithBothKingsOnTop)
{
    board b;
    game& g = b.g;
    g.put_on_ace(3, 0, 3, 275);
    // Two copies of twelve ranks and the Ace make 25 cards. The second card reaches slot 5 and the
    // other 23 add one each, which gives 28.
    for (int rank = 1; rank <= 12; ++rank) {
        // The first copies get sprites 276 to 287 and the second copies 288 to 299, so no sprite
        // is laid twice.
        g.put_on_ace(3, static_cast<i16>(rank), 3, static_cast<i16>(275 + rank));
        g.put_on_ace(3, static_cast<i16>(rank), 3, static_cast<i16>(287 + rank));
    }
    const ace_record& slots = g.ace(3);
    EXPECT_EQ(slots[a_highest_slot], 28);
    EXPECT_EQ(slots[a_top_rank], king);
    EXPECT_EQ(slots[a_second_rank], king);
    EXPECT_EQ(slots[28], 275); // the Ace at the bottom
}

} // namespace
} // namespace velanor
