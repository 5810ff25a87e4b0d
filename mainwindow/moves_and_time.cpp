/*
 * Counts moves and playing time and passes the finished text to the shown callback. table_changed
 * and set_minimized update the flags from which run_clock starts or stops the count; the time is
 * the stretches already kept plus the one now running. The timer only calls show again, so a late
 * tick loses no time.
 */
#include "mainwindow/moves_and_time.h"

#include "mainwindow/motion_clock.h"

namespace velanor {

moves_and_time::moves_and_time(game& g, std::function<void(const QString&)> shown, clock now)
    : g_(g), shown_(std::move(shown)), now_(now ? std::move(now) : clock(steady_clock_ms))
{
    redraw_.setInterval(1000);
    connect(&redraw_, &QTimer::timeout, this, &moves_and_time::show);
}

int moves_and_time::moves() const
{
    int made = 0;
    // Records marked tag_face_up_marker are cards turned up: five records with two such marks are
    // three moves.
    for (int i = 0; i < g_.undo_count(); ++i)
        made += g_.tables.undo_list[i][u_from] != tag_face_up_marker;
    return made;
}

std::int64_t moves_and_time::elapsed_ms() const
{
    return kept_ms_ + (running_ ? now_() - since_ms_ : 0);
}

QString moves_and_time::time_text(std::int64_t ms)
{
    const std::int64_t seconds = ms / 1000;
    const auto two = [](std::int64_t n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    // 3723000 ms is 3723 seconds: 1 hour, 62 % 60 = 2 minutes and 3 seconds, so "1:02:03".
    if (seconds >= 3600)
        return QStringLiteral("%1:%2:%3")
            .arg(seconds / 3600)
            .arg(two(seconds / 60 % 60))
            .arg(two(seconds % 60));
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(two(seconds % 60));
}

QString moves_and_time::text() const
{
    return QStringLiteral("Moves %1  %2").arg(moves()).arg(time_text(elapsed_ms()));
}

void moves_and_time::run_clock(bool on)
{
    // Starting a running clock again would move since_ms_ and lose the stretch counted so far.
    if (on == running_)
        return;
    if (on)
        since_ms_ = now_();
    else
        kept_ms_ += now_() - since_ms_;
    running_ = on;
    keep_redrawing(read_bool(g_.store, keys::show_moves_and_time));
}

void moves_and_time::keep_redrawing(bool shown)
{
    // A hidden line has no seconds to redraw: the window sleeps at rest.
    if (!running_ || !shown)
        redraw_.stop();
    else if (!redraw_.isActive())
        redraw_.start();
}

void moves_and_time::table_changed()
{
    if (g_.deal_number != deal_) {
        deal_ = g_.deal_number;
        // Stopped before kept_ms_ is cleared, because stopping adds the old deal's last stretch to
        // it.
        run_clock(false);
        started_ = won_ = false;
        kept_ms_ = 0;
    }
    // Stays set when every move is undone, so the clock runs on until a new deal.
    if (!started_ && g_.undo_count() > 0)
        started_ = true;
    if (all_ace_piles_complete(g_.tables.aces))
        won_ = true;
    run_clock(started_ && !won_ && !minimized_);
    show();
}

void moves_and_time::set_minimized(bool minimized)
{
    minimized_ = minimized;
    run_clock(started_ && !won_ && !minimized_);
}

void moves_and_time::show()
{
    const bool shown = read_bool(g_.store, keys::show_moves_and_time);
    keep_redrawing(shown);
    shown_(shown ? text() : QString());
}

} // namespace velanor
