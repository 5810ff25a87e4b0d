#pragma once
// A clock and a timer for the settings store that the test moves on by
// hand: the store's retries of a held lock run when the test says, and
// its waits are read off this clock, never the wall clock.

#include "store/lock_retry.h"

#include <functional>
#include <memory>

namespace velanor::testing {

class manual_schedule : public lock_retry_schedule {
public:
    struct state {
        std::int64_t now = 0;
        int asked_after = -1; // the delay of the retry waiting, or -1
        std::function<void()> retry;
    };
    explicit manual_schedule(std::shared_ptr<state> s) : state_(std::move(s)) { }

    std::int64_t now_ms() override { return state_->now; }
    bool can_call_later() override { return true; }
    void call_after(int ms, std::function<void()> retry) override
    {
        state_->asked_after = ms;
        state_->retry = std::move(retry);
    }
    void sleep_ms(int ms) override { state_->now += ms; }

private:
    std::shared_ptr<state> state_;
};

// Moves the clock on to each retry the store asks for and runs it, until
// `until_ms` has passed or none is waiting; true when one is still waiting.
inline bool run_retries(manual_schedule::state& s, std::int64_t until_ms)
{
    while (s.retry && s.now + s.asked_after <= until_ms) {
        s.now += s.asked_after;
        auto retry = std::exchange(s.retry, nullptr);
        s.asked_after = -1;
        retry();
    }
    return static_cast<bool>(s.retry);
}

} // namespace velanor::testing
