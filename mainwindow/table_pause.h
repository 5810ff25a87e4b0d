#pragma once
// While a modal box waits inside a game procedure (the error window after a
// failure, the game's own message on a refused drop), the procedure stands
// half done and the game's tables may be half changed: no timer of the
// window reads them then. A tick that falls due meanwhile is held and runs
// once, after the box has closed and the handler that opened it has
// returned.

#include <QObject>

#include <functional>
#include <utility>
#include <vector>

namespace velanor {

class table_pause {
public:
    bool paused() const { return depth_ > 0; }

    // Marks a modal box's wait for as long as it lives.
    class scope {
    public:
        explicit scope(table_pause& pause) : pause_(pause) { ++pause_.depth_; }
        ~scope() { pause_.end(); }
        scope(const scope&) = delete;
        scope& operator=(const scope&) = delete;

    private:
        table_pause& pause_;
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
