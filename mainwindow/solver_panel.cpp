#include "mainwindow/solver_panel.h"

#include "mainwindow/table_view.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QThread>

#include <cmath>
#include <utility>

namespace velanor {

namespace {

QString answer_text(solver::verdict v)
{
    switch (v) {
    case solver::verdict::winnable: return QStringLiteral("Can be won");
    case solver::verdict::not_winnable: return QStringLiteral("Can no longer be won");
    case solver::verdict::undecided: break;
    }
    return {};
}

} // namespace

solver_panel::solver_panel(game& g, table_view& view, settings_store& store)
    : g_(g), view_(view), store_(store)
{
    auto make_label = [&](const char* name) {
        auto* label = new QLabel(&view_);
        label->setObjectName(QString::fromLatin1(name));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return label;
    };
    LblSolver = make_label("LblSolver");
    LblDeal = make_label("LblDeal");
    ask_soon_.setSingleShot(true);
    ask_soon_.setInterval(0);
    connect(&ask_soon_, &QTimer::timeout, this, &solver_panel::ask_solver);
    // The first search waits for the window's first frame: begun beside the
    // first paint, the search's table and its work only slow that paint down.
    // A window that is shown but never drawn (minimised, hidden) waits no
    // longer than first_frame_wait_ms.
    view_.installEventFilter(this);
    first_frame_late_.setSingleShot(true);
    first_frame_late_.setInterval(first_frame_wait_ms);
    connect(&first_frame_late_, &QTimer::timeout, this, &solver_panel::first_frame_out);
    hint_timer_.setSingleShot(true);
    hint_timer_.setInterval(hint_shown_ms);
    connect(&hint_timer_, &QTimer::timeout, this, [this] { view_.clear_hint(); });
    start_solvers(answer_budget, deal_search_budget);
}

solver_panel::~solver_panel() = default;

void solver_panel::start_solvers(const solver::search_budget& answers, const solver::search_budget& deals)
{
    worker_.reset(); // its thread stops before the next one starts
    finder_ = std::make_unique<solver::deal_finder>(deals, table_positions);
    worker_ = std::make_unique<solver::background_solver>(
        answers, table_positions, [this](std::uint64_t ticket, const solver::answer& found) {
            QMetaObject::invokeMethod(
                this, [this, ticket, found] { take_answer(ticket, found); }, Qt::QueuedConnection);
        });
    finder_->set_wanted(read_bool(store_, keys::winnable_deals));
}

void solver_panel::set_budget(const solver::search_budget& budget)
{
    start_solvers(budget, budget);
}

// From the right: the answer, then the deal's number. A label that would
// run into the score in a narrow window is left out, the number first.
void solver_panel::place(const QLabel& score_end, int table_width)
{
    score_end_ = &score_end;
    const int gap = static_cast<int>(
        std::lround(QFontMetricsF(score_end.font()).horizontalAdvance(QLatin1Char(' ')) * 2));
    int right = table_width - gap;
    for (QLabel* label : {LblSolver, LblDeal}) {
        label->setFont(score_end.font());
        const int width = label->sizeHint().width();
        label->setGeometry(right - width, score_end.y(), width, score_end.height());
        label->setVisible(right - width >= score_end.geometry().right() + gap);
        right -= width + gap;
    }
}

void solver_panel::replace()
{
    if (score_end_ && LblSolver->parentWidget())
        place(*score_end_, LblSolver->parentWidget()->width());
}

void solver_panel::set_colors(const QPalette& palette)
{
    for (QLabel* label : {LblSolver, LblDeal})
        label->setPalette(palette);
}

void solver_panel::table_changed()
{
    if (ask_soon_.isActive())
        return;
    view_.clear_hint();
    LblSolver->setText(QStringLiteral("Thinking…"));
    replace();
    answered_ = 0;
    ask_soon_.start();
}

void solver_panel::show_deal_number()
{
    LblDeal->setText(QStringLiteral("Deal %1").arg(g_.current_deal));
}

// Once the event that changed the table is done, the position is whole.
void solver_panel::ask_solver()
{
    show_deal_number();
    asked_ = solver::position::from_tables(g_.tables);
    if (before_first_frame_ && view_.isVisible()) {
        search_held_ = true;
        first_frame_late_.start();
    } else
        ticket_ = worker_->solve(asked_);
    replace();
}

bool solver_panel::eventFilter(QObject* watched, QEvent* event)
{
    // Seen as the first frame's painting begins: the search starts once
    // that frame is out, in the next turn of the event loop.
    if (watched == &view_ && event->type() == QEvent::Paint && before_first_frame_) {
        view_.removeEventFilter(this);
        QTimer::singleShot(0, this, &solver_panel::first_frame_out);
    }
    return QObject::eventFilter(watched, event);
}

void solver_panel::first_frame_out()
{
    before_first_frame_ = false;
    first_frame_late_.stop();
    start_held_search();
}

void solver_panel::start_held_search()
{
    if (!search_held_)
        return;
    search_held_ = false;
    ticket_ = worker_->solve(asked_);
}

void solver_panel::take_answer(std::uint64_t ticket, const solver::answer& found)
{
    if (ticket != ticket_ || ask_soon_.isActive())
        return; // the table has changed since
    answer_ = found;
    answered_ = ticket;
    LblSolver->setText(answer_text(found.result));
    replace();
}

std::int32_t solver_panel::deal_to_play(std::int32_t drawn)
{
    if (chosen_deal_ != 0)
        return std::exchange(chosen_deal_, 0);
    if (read_bool(store_, keys::winnable_deals))
        if (const std::int32_t known = finder_->take(deal_patience))
            return known;
    return drawn;
}

void solver_panel::set_winnable_only(bool on)
{
    save_bool(store_, keys::winnable_deals, on);
    finder_->set_wanted(on);
}

// --- the hint -------------------------------------------------------------------

namespace {

QRectF outline_rect(const outline& o)
{
    return {std::round(o.left), std::round(o.top), std::round(o.width), std::round(o.height)};
}

} // namespace

QRectF solver_panel::source_rect(solver::move m) const
{
    const sprite_model& sprites = g_.sprites;
    if (solver::is_turn(m))
        return table_view::sprite_rect(sprites.image(tablet_sprite));
    if (m.from == pile_tablet)
        return table_view::sprite_rect(sprites.image(g_.tables.tablet[tablet_control][t_current_sprite]));
    if (m.from >= pile_first_ace)
        return outline_rect(sprites.shape(ace_outline(m.from - pile_first_ace)));
    int row = g_.tables.layout[m.from][top_row][0];
    bool merge = false;
    if (is_column(m.to))
        row = asked_.run_start(m.from, m.to, merge);
    return table_view::sprite_rect(sprites.image(g_.tables.layout[m.from][row][lf_sprite]));
}

QRectF solver_panel::target_rect(solver::move m) const
{
    const sprite_model& sprites = g_.sprites;
    if (solver::is_turn(m))
        return {};
    if (m.to >= pile_first_ace)
        return outline_rect(sprites.shape(ace_outline(m.to - pile_first_ace)));
    const int top = g_.tables.layout[m.to][top_row][0];
    if (top < 0)
        return outline_rect(sprites.shape(column_outline(m.to)));
    return table_view::sprite_rect(sprites.image(g_.tables.layout[m.to][top][lf_sprite]));
}

solver::verdict solver_panel::show_hint()
{
    if (ask_soon_.isActive()) {
        ask_soon_.stop();
        ask_solver();
    }
    start_held_search();
    // No answer yet: wait a moment for the solver's thread, drawing the
    // window meanwhile but taking no input.
    QElapsedTimer waited;
    waited.start();
    while (answered_ != ticket_ && waited.elapsed() < hint_wait_ms) {
        QThread::msleep(5);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    if (answered_ != ticket_ || answer_.result != solver::verdict::winnable || answer_.moves.empty())
        return answered_ == ticket_ ? answer_.result : solver::verdict::undecided;
    const solver::move first = answer_.moves.front();
    view_.show_hint(source_rect(first), target_rect(first));
    hint_timer_.start();
    return solver::verdict::winnable;
}

} // namespace velanor
