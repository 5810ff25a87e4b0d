#include "mainwindow/table_pause.h"

#include <QTimer>

#include <algorithm>

namespace velanor {

void table_pause::run_or_hold(const void* key, std::function<void()> tick)
{
    if (!paused()) {
        tick();
        return;
    }
    const bool held_already =
        std::any_of(held_.begin(), held_.end(), [key](const auto& held) { return held.first == key; });
    if (!held_already)
        held_.emplace_back(key, std::move(tick));
}

// The held ticks wait for the next turn of the event loop: by then the
// handler whose failure was reported has finished what it resumed.
void table_pause::end()
{
    if (--depth_ > 0 || held_.empty() || release_posted_)
        return;
    release_posted_ = true;
    QTimer::singleShot(0, &context_, [this] { run_held(); });
}

void table_pause::run_held()
{
    release_posted_ = false;
    auto ticks = std::exchange(held_, {});
    for (auto& [key, tick] : ticks)
        run_or_hold(key, std::move(tick)); // a tick that reports a failure holds the rest again
}

} // namespace velanor
