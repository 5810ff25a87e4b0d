#include "mainwindow/auto_finish.h"

#include "solver/position.h"

#include <QEvent>
#include <QWidget>

namespace velanor {

auto_finish::auto_finish(game& g, QWidget& table, std::function<void(int)> send_up)
    : g_(g), table_(table), send_up_(std::move(send_up))
{
    steps_.setInterval(step_ms);
    connect(&steps_, &QTimer::timeout, this, &auto_finish::step);
}

bool auto_finish::nothing_left_to_choose(const game& g)
{
    const solver::position now = solver::position::from_tables(g.tables);
    return now.all_in_view() && !now.won();
}

int auto_finish::next_column(const game& g)
{
    const solver::position now = solver::position::from_tables(g.tables);
    int best = -1;
    int lowest = king + 1;
    for (int c = 0; c < column_count; ++c) {
        if (now.col(c).empty())
            continue;
        const solver::card top = now.col(c).top();
        if (now.ace_target(top) != 0 && solver::rank_of(top) < lowest) {
            best = c;
            lowest = solver::rank_of(top);
        }
    }
    return best;
}

void auto_finish::player_moved()
{
    if (running() || !read_bool(g_.store, keys::finish_automatically) || !g_.window.main_window_enabled() ||
        !nothing_left_to_choose(g_))
        return;
    table_.installEventFilter(this);
    steps_.start();
}

void auto_finish::stop()
{
    steps_.stop();
    table_.removeEventFilter(this);
}

// Each step waits for the card in flight to land, then sends up the next.
void auto_finish::step()
{
    if (g_.window.timer_enabled(timer_id::flight))
        return;
    const int column = g_.window.main_window_enabled() ? next_column(g_) : -1;
    if (column < 0) {
        stop(); // won, or the table is not what it was
        return;
    }
    send_up_(column);
    if (!g_.window.main_window_enabled())
        stop(); // the last card won the game
}

bool auto_finish::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &table_ &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress ||
         event->type() == QEvent::MouseButtonDblClick)) {
        stop();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace velanor
