#pragma once
// While the error window waits for the player, the procedure that failed
// stands half done and the game's tables may be half changed: no timer of
// the window reads them then. A tick that falls due meanwhile is held and
// runs once, after the window has closed and the handler that failed has
// returned.

#include <QObject>

#include <functional>
#include <utility>
#include <vector>

namespace velanor {

class error_pause {
public:
    bool paused() const { return depth_ > 0; }

    // Marks the error window's wait for as long as it lives.
    class scope {
    public:
        explicit scope(error_pause& pause) : pause_(pause) { ++pause_.depth_; }
        ~scope() { pause_.end(); }
        scope(const scope&) = delete;
        scope& operator=(const scope&) = delete;

    private:
        error_pause& pause_;
    };

    // Runs `tick` now, or holds it until the pause is over. A tick held
    // again under the same key before then still runs only once.
    void run_or_hold(const void* key, std::function<void()> tick);

private:
    void end();
    void run_held();

    int depth_ = 0;
    bool release_posted_ = false;
    std::vector<std::pair<const void*, std::function<void()>>> held_;
    QObject context_; // the posted release goes with the pause
};

} // namespace velanor
