// Failures inside the moves and undo are reported under the failing
// procedure's own name, and a move that failed before it was made reports
// no move.

#include "support/board.h"

#include <gtest/gtest.h>

namespace velanor {
namespace {

using namespace velanor::testing;

TEST(MoveFailure, ASourceOutsideTheColumnsFailsItsRangeCheckInLayoutToAce)
{
    board b("col 2: AH");
    b.g.source_pile = 11;
    b.g.layout_to_ace(12, false);
    ASSERT_EQ(b.window.errors.size(), 1u);
    EXPECT_EQ(b.window.errors[0], "Fatel Error in Subroutine layout_to_ace");
    EXPECT_EQ(b.position(), normalised("col 2: AH"));
}

TEST(MoveFailure, AColumnCardDroppedOnTheTabletCodeIsReportedAndNoMove)
{
    board b("col 2: AH");
    EXPECT_FALSE(b.drop(2, tablet));
    ASSERT_EQ(b.window.errors.size(), 1u);
    EXPECT_EQ(b.window.errors[0], "Fatel Error in Subroutine from_column_to");
}

TEST(MoveFailure, ResumeNextGoesOnWithTheStepAfterTheFailedOne)
{
    board b("tablet: AH 2H 3H 4H 5H 6H 7H");
    b.window.on_error = fake_window::error_choice::resume_next;
    b.g.tablet_current_sprite() = 7; // names no sprite: hiding it fails
    b.g.next_tablet_card();
    ASSERT_EQ(b.window.errors.size(), 1u);
    EXPECT_EQ(b.window.errors[0], "Fatel Error in Subroutine next_tablet_card");
    EXPECT_FALSE(b.g.resume_requested);
    // The new pass went with the failed step; the steps after it ran and
    // found no card to show.
    EXPECT_EQ(b.g.tablet_current(), -1);
    EXPECT_EQ(b.g.undo_count(), 0);
}

TEST(UndoFailure, IsReportedUnderTheReversalsOwnName)
{
    board b("col 0: 9S\ncol 1: 8H");
    b.g.add_undo(1, 0, 5); // claims six cards moved where column 0 holds one
    b.g.do_undo();
    ASSERT_EQ(b.window.errors.size(), 1u);
    EXPECT_EQ(b.window.errors[0], "Fatel Error in Subroutine undo_from_column_to_column");
    EXPECT_EQ(b.g.undo_count(), 0); // the record is gone all the same
}

TEST(UndoFailure, ABadRecordOffAnAcePileIsReportedByItsReversal)
{
    board b("col 0: 9S");
    b.g.add_undo(40, 0, 1); // no ace pile 28
    b.g.do_undo();
    ASSERT_EQ(b.window.errors.size(), 1u);
    EXPECT_EQ(b.window.errors[0], "Fatel Error in Subroutine undo_from_ace_to_column");
}

} // namespace
} // namespace velanor
