#pragma once
// When the settings store tries another copy's lock again, and how it
// tells the time meanwhile: the event loop's timers in the game, a test's
// own clock in the tests, so that no test waits on the wall clock.

#include <cstdint>
#include <functional>
#include <memory>

namespace velanor {

class lock_retry_schedule {
public:
    virtual ~lock_retry_schedule() = default;
    virtual std::int64_t now_ms() = 0;
    // True where `call_after` is ever called: an event loop runs on this
    // thread. Where none runs (a program with no window) a save waits for
    // the lock on its thread instead, since there is nothing else to do.
    virtual bool can_call_later() = 0;
    // Calls `retry` once, `ms` from now; a later call replaces an earlier one.
    virtual void call_after(int ms, std::function<void()> retry) = 0;
    virtual void sleep_ms(int ms) = 0;
};

// The event loop's timer and clock.
std::unique_ptr<lock_retry_schedule> event_loop_schedule();

} // namespace velanor
