#pragma once
// How a game procedure handles a run-time failure.
//
// A resumable procedure (the moves and the tablet) is written as a list of
// steps. When a step fails, the failure is reported under the procedure's
// name; if the player chose "Resume Next" the flag is cleared and the next
// step runs, as if the failed one had done nothing further; otherwise the
// procedure is left with the steps done so far in force. A step may return
// false to leave the procedure normally (a refused move).
//
// A report-and-leave procedure (the display, the score, the end of a game,
// undo) reports and returns, and leaves "Resume Next" pending.

#include "engine/game.h"

#include <exception>
#include <type_traits>

namespace velanor {

namespace detail {

// Runs one step; true when the procedure goes on with the next one.
template <typename Step>
bool run_step(game& g, std::string_view name, Step& step)
{
    try {
        if constexpr (std::is_void_v<decltype(step())>) {
            step();
            return true;
        } else {
            return static_cast<bool>(step());
        }
    } catch (const std::exception&) {
        g.report_error(name);
        if (!g.resume_requested)
            return false;
        g.resume_requested = false;
        return true;
    }
}

} // namespace detail

template <typename... Steps>
void resumable(game& g, std::string_view name, Steps&&... steps)
{
    // The fold stops at the first step that says not to go on.
    (void)(detail::run_step(g, name, steps) && ...);
}

template <typename Body>
void report_and_leave(game& g, std::string_view name, Body&& body)
{
    try {
        body();
    } catch (const std::exception&) {
        g.report_error(name);
    }
}

} // namespace velanor
