// Undo: each move taken back exactly, points and turned-up cards included,
// and the stack's edges. An undo during a card flight is in flight_test.cpp.

#include "support/board.h"

#include <gtest/gtest.h>

namespace velanor {
namespace {

using namespace velanor::testing;

// One case: before is the position as text, and source and target say where the card or run is
// dragged from and to. Both take a column number or an ace_pile value, and source may also be
// tablet.
struct undone_move {
    const char* name;
    const char* before;
    int source;
    int target;
};

std::ostream& operator<<(std::ostream& out, const undone_move& m)
{
    return out << m.name;
}

// The moves differ in what an undo must restore besides the cards: a face-down card that was
// turned up, a pile going between empty, lone ace and built, and the points. Starting scores are
// above zero, so an undo that merely cleared the score would be noticed.
const undone_move undone_moves[] = {
    {"ARunThatUncoveredACard", "col 0: 9S\ncol 2: #4C 8H 7C\nscore: 3", 2, 0},
    {"ATabletCardOnAColumn", "tablet: 5H [8S] 9D\ncol 2: 9H\nscore: 4", tablet, 2},
    {"AnAcePileCardOnAColumn", "ace 1: AH 2H 2H 3H\ncol 5: 4S\nscore: 9", ace_pile(1), 5},
    {"TheTwoThatLeftTheLoneAce", "ace 0: AD 2D\ncol 5: 3C\nscore: 3", ace_pile(0), 5},
    {"ATabletAceOnAnEmptyPile", "tablet: 3C [AD]\nscore: 7", tablet, ace_pile(2)},
    {"ATabletTwoOnTheLoneAce", "ace 0: AD\ntablet: 3C [2D]\nscore: 7", tablet, ace_pile(0)},
    {"ATabletCardOnABuiltPile", "ace 0: AD 2D 2D\ntablet: 3C [3D]\nscore: 7", tablet, ace_pile(0)},
    {"AColumnAceThatUncoveredACard", "col 3: ## #5D AC\nscore: 2", 3, ace_pile(1)},
    {"AColumnTwoOnTheLoneAce", "ace 3: AC\ncol 3: ## 2C\nscore: 2", 3, ace_pile(3)},
    {"TheFourthAceFromTheTablet", "ace 0: AH\nace 1: AS\nace 3: AC\ntablet: [AD]\nscore: 3", tablet,
     ace_pile(2)},
    {"TheFourthAceFromAColumnThatUncoveredACard",
     "ace 0: AH\nace 1: AS\nace 3: AC\ncol 2: ## #KD AD\nscore: 3", 2, ace_pile(2)},
    {"AKingRunToAnEmptyColumn", "col 3: ## #5D KS QH JC\nscore: 1", 3, 0},
};

struct undoing_a_move : ::testing::TestWithParam<undone_move> { };

TEST_P(undoing_a_move, GivesBackThePositionAndItsPoints)
{
    const undone_move& m = GetParam();
    board b(m.before);
    // Printed from the board after it is set up, not copied from the case's text, so both sides of
    // the comparison come from the same printer.
    const std::string before = print_position(b.g, true);
    ASSERT_TRUE(b.drop(m.source, m.target));
    // Without this check a drop that changed nothing would let the comparison after the undo pass.
    ASSERT_NE(print_position(b.g, true), before);
    b.g.do_undo();
    EXPECT_EQ(print_position(b.g, true), before);
    // A single undo must empty the stack, so each of these moves, turned-up card included, counts
    // as one record.
    EXPECT_EQ(b.g.undo_count(), 0);
    EXPECT_FALSE(b.window.undo_visible);
    EXPECT_TRUE(b.window.errors.empty());
}

INSTANTIATE_TEST_SUITE_P(Moves, undoing_a_move, ::testing::ValuesIn(undone_moves),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Undo, TheFourthAceTakesBackTwelveFromTheTabletAndElevenFromAColumn)
{
    // The fourth ace from the tablet takes the score from 20 to 32. From the column it brings 11,
    // and turning up the KD adds 1, so the total is again 32. The undo has to give back both parts
    // to reach 20.
    board from_tablet("ace 0: AH\nace 1: AS\nace 3: AC\ntablet: [AD]\nscore: 20");
    ASSERT_TRUE(from_tablet.drop(tablet, ace_pile(2)));
    EXPECT_EQ(from_tablet.g.score, 32);
    from_tablet.g.do_undo();
    EXPECT_EQ(from_tablet.g.score, 20);

    board from_column("ace 0: AH\nace 1: AS\nace 3: AC\ncol 2: ## #KD AD\nscore: 20");
    ASSERT_TRUE(from_column.drop(2, ace_pile(2)));
    EXPECT_EQ(from_column.g.score, 32); // one more for the King turned up
    from_column.g.do_undo();
    EXPECT_EQ(from_column.g.score, 20);
}

// Dropping the King's run on the shorter run is recorded as two moves: 10D 9S goes onto the JC in
// column 3, then the whole run goes to the emptied column 0. The first undo therefore shows the
// joined run still in column 3, and the second parts it.
TEST(Undo, AMergeTakesTwoUndos)
{
    board b("col 3: ## #5D KS QH JC\ncol 0: 10D 9S");
    ASSERT_TRUE(b.drop(3, 0));
    b.g.do_undo();
    EXPECT_EQ(b.position(), normalised("col 3: ## #5D KS QH JC 10D 9S"));
    b.g.do_undo();
    EXPECT_EQ(b.position(), normalised("col 3: ## #5D KS QH JC\ncol 0: 10D 9S"));
    EXPECT_EQ(b.g.undo_count(), 0);
}

TEST(Undo, ATabletCardComesBackAsTheCurrentCardAndTheTurningGoesOn)
{
    board b;
    game& g = b.g;
    g.next_tablet_card();
    g.next_tablet_card(); // row 9 is current
    const i16 card = g.tables.tablet[9][f_sprite];
    g.tables.tablet[9][f_rank] = king; // so that it goes to an empty column
    // A top index of -1 makes the column empty, and the redraw brings its sprites into line before
    // the drop.
    g.top_index(0) = -1;
    g.redisplay_column(0);
    ASSERT_TRUE(b.drop(tablet, 0));
    g.do_undo();
    EXPECT_EQ(g.tablet_current(), 9);
    EXPECT_EQ(g.tablet_current_sprite(), card);
    EXPECT_TRUE(g.sprites.image(card).visible);
    EXPECT_EQ(g.sprites.image(card).left, 83);
    // From row 9 the next step is row 14. Had the undo put the card back without making its row
    // current, the turn would count from another row.
    g.next_tablet_card();
    EXPECT_EQ(g.tablet_current(), 14);
}

TEST(Undo, TheOnlyRecordATurnIsUndoneLikeAnyOther)
{
    board b;
    b.g.next_tablet_card();
    const i16 shown = b.g.tablet_current_sprite();
    b.g.do_undo();
    // The record holds -1, so the undo goes back to no card at all, with the placeholder as
    // current sprite. The next turn then lands on row 4 as in a new game.
    EXPECT_EQ(b.g.tablet_current(), -1);
    EXPECT_EQ(b.g.tablet_current_sprite(), placeholder_sprite);
    EXPECT_FALSE(b.g.sprites.image(shown).visible);
    EXPECT_FALSE(b.window.undo_visible);
    b.g.next_tablet_card();
    EXPECT_EQ(b.g.tablet_current(), 4);
}

TEST(Undo, AnEmptyStackIsNeverUndone)
{
    board b("tablet: AH 2H [3H] 4H");
    // Whether there is something to undo must be decided by the count, not by what the first slot
    // holds.
    b.g.tables.undo_list[0] = row3{}; // a stale record (0, 0, 0) under an empty stack
    const std::string before = b.position();
    b.g.do_undo();
    EXPECT_EQ(b.position(), before);
    EXPECT_EQ(b.g.undo_count(), 0);
}

TEST(Undo, AFullStackKeepsTheNewest299)
{
    board b;
    // Each turn adds one record, so the 300th pushes out the oldest, (25,25,-1). The oldest one
    // kept belongs to the second turn and holds row 4, which is where 299 undos end.
    for (int turn = 0; turn < 300; ++turn)
        b.g.next_tablet_card();
    EXPECT_EQ(b.g.undo_count(), 299);
    for (int undo = 0; undo < 299; ++undo)
        b.g.do_undo();
    EXPECT_EQ(b.g.undo_count(), 0);
    // The first turn fell off: the tablet stays at the end of that turn.
    EXPECT_EQ(b.g.tablet_current(), 4);
    EXPECT_TRUE(b.window.errors.empty());
}

TEST(Undo, TheCoveredAceOfSpadesComesBackAsItself)
{
    board b("tablet: 3H [AS]\ncol 5: 9D 2S");
    b.set(keys::anamate, false);
    ASSERT_TRUE(b.drop(tablet, ace_pile(0)));
    ASSERT_TRUE(b.drop(5, ace_pile(0)));
    // Once the 2S covers it, the ace of spades is shown in the pile by last_spin_frame. Undoing
    // must swap the ace's own sprite back in and hide the frame, or the tablet row would hold the
    // wrong sprite.
    EXPECT_EQ(b.g.ace(0)[a_second_sprite], last_spin_frame);
    b.g.do_undo();
    b.g.do_undo();
    EXPECT_EQ(b.g.tables.tablet[1][f_sprite], ace_of_spades_sprite);
    EXPECT_TRUE(b.g.sprites.image(ace_of_spades_sprite).visible);
    EXPECT_FALSE(b.g.sprites.image(last_spin_frame).visible);
}

TEST(Undo, AnEmptiedPileHidesNoCardWhenAnotherSuitIsLaidThere)
{
    board b("tablet: AD [AH]\ncol 5: 9S 2H\ncol 6: 3C 2H\ncol 7: 3S 2D");
    b.set(keys::anamate, false);
    ASSERT_TRUE(b.drop(tablet, ace_pile(0)));
    ASSERT_TRUE(b.drop(5, ace_pile(0)));
    ASSERT_TRUE(b.drop(6, ace_pile(0)));
    // The three undos take back both 2H and then the ace, which leaves pile 0 empty and the AH
    // current at row 1 of the tablet.
    for (int undo = 0; undo < 3; ++undo)
        b.g.do_undo();
    // The AH now goes to pile 1, which makes the AD current, and the diamonds are built on pile 0.
    // If pile 0 still held sprite numbers from the hearts, covering its ace could hide the AH
    // lying on pile 1.
    ASSERT_TRUE(b.drop(tablet, ace_pile(1)));
    ASSERT_TRUE(b.drop(tablet, ace_pile(0)));
    ASSERT_TRUE(b.drop(7, ace_pile(0)));
    const int ace_of_hearts = 200;
    EXPECT_TRUE(b.g.sprites.image(ace_of_hearts).visible);
    EXPECT_EQ(b.g.sprites.image(ace_of_hearts).left, 399);
}

} // namespace
} // namespace velanor
