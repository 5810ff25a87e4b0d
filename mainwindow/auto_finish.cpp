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

namespace {

// The pile of the lowest card the aces take now: a column's top card, or
// the tablet's turned card; ties go to the leftmost column, then the tablet.
int lowest_going_up(const solver::position& p)
{
    int best = -1;
    int lowest = king + 1;
    auto offer = [&](solver::card x, int pile) {
        if (p.ace_target(x) != 0 && solver::rank_of(x) < lowest) {
            best = pile;
            lowest = solver::rank_of(x);
        }
    };
    for (int c = 0; c < column_count; ++c)
        if (!p.col(c).empty())
            offer(p.col(c).top(), c);
    if (p.tablet_current() >= 0)
        offer(p.tablet_card(p.tablet_current()), pile_tablet);
    return best;
}

} // namespace

int auto_finish::next_pile(const game& g)
{
    return lowest_going_up(solver::position::from_tables(g.tables));
}

bool auto_finish::sending_up_wins(const game& g)
{
    solver::position p = solver::position::from_tables(g.tables);
    if (p.won())
        return false; // nothing left to send
    while (!p.won()) {
        const int pile = lowest_going_up(p);
        if (pile < 0)
            return false;
        const solver::card x = pile == pile_tablet ? p.tablet_card(p.tablet_current()) : p.col(pile).top();
        if (!p.play({static_cast<std::int8_t>(pile), p.ace_target(x)}))
            return false;
    }
    return true;
}

void auto_finish::player_moved()
{
    if (running() || !read_bool(g_.store, keys::finish_automatically) || !g_.window.main_window_enabled() ||
        !sending_up_wins(g_))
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
    const int pile = g_.window.main_window_enabled() ? next_pile(g_) : -1;
    if (pile < 0) {
        stop(); // won, or the table is not what it was
        return;
    }
    send_up_(pile);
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
