// The failure convention: resumable procedures go on after "Resume Next",
// report-and-leave procedures leave and keep the choice pending.

#include "engine/failure.h"
#include "support/fake_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velanor {
namespace {

using testing::fake_window;
using testing::table_fixture;

// A resumable procedure of three steps whose second step indexes outside a table.
struct three_steps {
    game& g;
    std::vector<int> done;

    void run()
    {
        resumable(
            g, "three_steps", [&] { done.push_back(1); },
            [&] {
                g.top_index(10) = 0; // there is no column 10
                done.push_back(2);
            },
            [&] { done.push_back(3); });
    }
};

TEST(Failure, ResumeNextContinuesWithTheNextStepAndClearsTheFlag)
{
    table_fixture t;
    t.window.on_error = fake_window::error_choice::resume_next;
    three_steps procedure{t.g, {}};
    procedure.run();
    EXPECT_EQ(procedure.done, (std::vector<int>{1, 3}));
    ASSERT_EQ(t.window.errors.size(), 1u);
    EXPECT_EQ(t.window.errors[0], "Fatel Error in Subroutine three_steps");
    EXPECT_FALSE(t.g.resume_requested);
}

TEST(Failure, ClosingTheErrorWindowLeavesTheProcedure)
{
    table_fixture t;
    t.window.on_error = fake_window::error_choice::close_box;
    three_steps procedure{t.g, {}};
    procedure.run();
    EXPECT_EQ(procedure.done, (std::vector<int>{1}));
}

TEST(Failure, AStepThatSaysStopEndsTheProcedureWithoutAReport)
{
    table_fixture t;
    std::vector<int> done;
    resumable(
        t.g, "refusing",
        [&] {
            done.push_back(1);
            return false;
        },
        [&] { done.push_back(2); });
    EXPECT_EQ(done, (std::vector<int>{1}));
    EXPECT_TRUE(t.window.errors.empty());
}

TEST(Failure, ReportAndLeaveKeepsResumeNextPendingForTheNextResumableProcedure)
{
    table_fixture t;
    t.window.on_error = fake_window::error_choice::resume_next;
    t.g.redisplay_column(12); // fails its range check
    ASSERT_EQ(t.window.errors.size(), 1u);
    EXPECT_EQ(t.window.errors[0], "Fatel Error in Subroutine redisplay_column");
    EXPECT_TRUE(t.g.resume_requested);

    // A later failure goes on even though that report is closed by its close box.
    t.window.on_error = fake_window::error_choice::close_box;
    three_steps procedure{t.g, {}};
    procedure.run();
    EXPECT_EQ(procedure.done, (std::vector<int>{1, 3}));
    EXPECT_FALSE(t.g.resume_requested);
}

// "Close Game" closes the main window from inside the error window, while the
// failed procedure waits for the report to return: the close (exiting set,
// the game ended and counted) is done before the procedure goes on or leaves.
TEST(Failure, CloseGameRunsBeforeTheFailedProcedureReturns)
{
    table_fixture t;
    t.window.on_error = fake_window::error_choice::close_game;
    t.g.set_score(5);
    std::vector<std::string> events;
    t.window.close_game = [&] {
        // What the main window's close does.
        events.push_back("closed");
        t.g.exiting = true;
        t.g.end_game();
    };
    t.g.source_pile = 10; // no column 10: the drop fails
    events.push_back("drop");
    EXPECT_FALSE(t.g.column_to_column(3));
    events.push_back("returned");
    EXPECT_EQ(events, (std::vector<std::string>{"drop", "closed", "returned"}));
    ASSERT_EQ(t.window.errors.size(), 1u);
    EXPECT_EQ(t.window.errors[0], "Fatel Error in Subroutine from_column_to_column");
    EXPECT_TRUE(t.g.exiting);
    EXPECT_EQ(t.store.values["games played"], "1");
    // The failed turn was left: it recorded nothing after the close.
    EXPECT_EQ(t.g.undo_count(), 0);
}

TEST(Failure, AnOverflowOfTheScoreIsTrapped)
{
    table_fixture t;
    t.g.set_score(32767);
    EXPECT_THROW(t.g.add_score(1), run_time_fault);
    EXPECT_EQ(t.g.score, 32767);
}

TEST(Failure, NewGameAndRestartClearAPendingResumeNext)
{
    table_fixture t;
    t.g.resume_requested = true;
    t.g.restart_game();
    EXPECT_FALSE(t.g.resume_requested);
    t.g.resume_requested = true;
    t.g.new_game();
    EXPECT_FALSE(t.g.resume_requested);
}

} // namespace
} // namespace velanor
