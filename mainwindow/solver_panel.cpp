#include "mainwindow/solver_panel.h"

#include "dialogs/elided_label.h"
#include "engine/failure.h"
#include "mainwindow/hint_words.h"
#include "mainwindow/table_pause.h"
#include "mainwindow/table_view.h"
#include "solver/best_guess.h"

#include <QAction>
#include <QEvent>
#include <QFontMetricsF>
#include <QLabel>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

namespace velanor {

namespace {

const QString thinking = QStringLiteral("Thinking…");

// Undecided gives an empty text, which leaves the label blank.
QString answer_text(solver::verdict v)
{
    switch (v) {
    case solver::verdict::winnable: return QStringLiteral("Can be won");
    case solver::verdict::not_winnable: return QStringLiteral("Can no longer be won");
    case solver::verdict::undecided: break;
    }
    return {};
}

// The budget of a search made again `round` times, each time twice as long.
solver::search_budget longer(solver::search_budget budget, int round)
{
    budget.positions <<= round;
    budget.milliseconds <<= round;
    return budget;
}

// A status cut shorter than a few words' start says nothing: it is left out.
int shortest_status_width(const QFont& font)
{
    return static_cast<int>(std::ceil(QFontMetricsF(font).horizontalAdvance(QStringLiteral("Hint: 10 of…"))));
}

} // namespace

solver_panel::solver_panel(game& g, table_view& view, settings_store& store, table_pause& pause)
    : g_(g), view_(view), store_(store), pause_(pause)
{
    auto make_label = [&](const char* name) {
        // The status may be cut to the room it has; the others show whole or not at all.
        QLabel* label = std::string_view(name) == "LblSolver" ? new elided_label(&view_) : new QLabel(&view_);
        label->setObjectName(QString::fromLatin1(name));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return label;
    };
    LblSolver = make_label("LblSolver");
    LblUnchecked = make_label("LblUnchecked");
    LblDeal = make_label("LblDeal");
    LblMoves = make_label("LblMoves");
    ask_soon_.setSingleShot(true);
    ask_soon_.setInterval(0);
    // The position is read from the tables: never while a modal box waits inside a procedure.
    connect(&ask_soon_, &QTimer::timeout, this, [this] {
        pause_.run_or_hold(&ask_soon_,
                           [this] { report_and_leave(g_, "ask_solver", [this] { ask_solver(); }); });
    });
    // The first search waits for the window's first frame: begun beside the
    // first paint, the search's table and its work only slow that paint down.
    // A window that is shown but never drawn (minimised, hidden) waits no
    // longer than first_frame_wait_ms.
    view_.installEventFilter(this);
    first_frame_late_.setSingleShot(true);
    first_frame_late_.setInterval(first_frame_wait_ms);
    connect(&first_frame_late_, &QTimer::timeout, this, [this] { guarded_first_frame_out(); });
    hint_timer_.setSingleShot(true);
    hint_timer_.setInterval(hint_shown_ms);
    connect(&hint_timer_, &QTimer::timeout, this,
            [this] { report_and_leave(g_, "clear_hint", [this] { view_.clear_hint(); }); });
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
                this,
                [this, ticket, found] {
                    report_and_leave(g_, "take_answer", [&] { take_answer(ticket, found); });
                },
                Qt::QueuedConnection);
        });
    finder_->set_wanted(read_bool(store_, keys::winnable_deals));
}

void solver_panel::set_budget(const solver::search_budget& budget)
{
    budget_ = budget;
    start_solvers(budget, budget);
}

// From the right: the answer, the note that the deal is not yet checked,
// then the deal's number. A label that would run into the score in a narrow
// window is left out, the number first; an empty one takes no room.
// The row is laid from the right: the status, "Not yet checked", the deal's
// number, the moves and time. Where the room after the score is too short
// for them all, the labels furthest left give way first, and the status,
// the freshest words, is cut with an ellipsis to the room left rather than
// written over the score; its text stays whole for the screen reader.
void solver_panel::place(const QLabel& score_end, int table_width)
{
    score_end_ = &score_end;
    const int gap = static_cast<int>(
        std::lround(QFontMetricsF(score_end.font()).horizontalAdvance(QLatin1Char(' ')) * 2));
    std::vector<QLabel*> row;
    for (QLabel* label : {LblSolver, LblUnchecked, LblDeal, LblMoves}) {
        label->setFont(score_end.font());
        if (!label->text().isEmpty())
            row.push_back(label);
        else
            label->hide();
    }
    const int room = table_width - gap - (score_end.geometry().right() + 1 + gap);
    const auto width_of = [&](std::size_t from, std::size_t to) {
        int width = 0;
        for (std::size_t i = from; i < to; ++i)
            width += row[i]->sizeHint().width() + (i > from ? gap : 0);
        return width;
    };
    std::size_t kept = row.size();
    while (kept > 1 && width_of(0, kept) > room)
        --kept;
    int right = table_width - gap;
    for (std::size_t i = 0; i < kept; ++i) {
        const int whole = row[i]->sizeHint().width();
        const int others = i == 0 && kept > 1 ? width_of(1, kept) + gap : 0;
        const int width = i == 0 ? std::min(whole, room - others) : whole;
        const bool cut_is_readable = row[i] == LblSolver && width >= shortest_status_width(row[i]->font());
        row[i]->setGeometry(right - width, score_end.y(), width, score_end.height());
        row[i]->setVisible(width == whole || cut_is_readable);
        right -= width + gap;
    }
    for (std::size_t i = kept; i < row.size(); ++i)
        row[i]->hide();
}

void solver_panel::replace()
{
    if (score_end_ && LblSolver->parentWidget())
        place(*score_end_, LblSolver->parentWidget()->width());
}

void solver_panel::set_colors(const QPalette& palette)
{
    for (QLabel* label : {LblSolver, LblUnchecked, LblDeal, LblMoves})
        label->setPalette(palette);
}

void solver_panel::show_moves(const QString& text)
{
    if (text == LblMoves->text())
        return;
    LblMoves->setText(text);
    replace();
}

void solver_panel::show_status(const QString& text)
{
    LblSolver->setText(text);
    replace();
}

QString solver_panel::status() const
{
    return LblSolver->text();
}

void solver_panel::table_changed()
{
    // A move of the player's own ends the Hint waited for and the rewind.
    if (!rewind_undoing_) {
        rewinding_ = false;
        hint_wanted_ = false;
    }
    if (ask_pending_)
        return;
    view_.clear_hint();
    show_status(thinking);
    answered_ = 0;
    ask_pending_ = true;
    ask_soon_.start();
    update_rewind_command();
}

void solver_panel::show_deal_number()
{
    LblDeal->setText(QStringLiteral("Deal %1").arg(g_.current_deal));
}

void solver_panel::show_unchecked()
{
    LblUnchecked->setText(unchecked_ ? QStringLiteral("Not yet checked") : QString());
    replace();
}

// Once the event that changed the table is done, the position is whole.
void solver_panel::ask_solver()
{
    ask_pending_ = false;
    show_deal_number();
    asked_ = solver::position::from_tables(g_.tables);
    search_round_ = 0;
    if (asked_.won()) {
        worker_->cancel();
        ticket_ = answered_ = ticket_ + 1;
        answer_ = {solver::verdict::winnable, {}, 0, 0};
        show_status(win_summary_ ? win_summary_() : QStringLiteral("Won"));
        return;
    }
    if (const auto known = proven_.find(asked_.key()); known != proven_.end()) {
        worker_->cancel();
        if (known->second == solver::verdict::not_winnable) {
            // Seen before and proven lost: no search tells more.
            ticket_ = ticket_ + 1;
            take_answer(ticket_, {solver::verdict::not_winnable, {}, 0, 0});
            return;
        }
    }
    if (before_first_frame_ && view_.isVisible()) {
        search_held_ = true;
        first_frame_late_.start();
    } else
        ticket_ = worker_->solve(asked_, budget_);
    replace();
}

bool solver_panel::eventFilter(QObject* watched, QEvent* event)
{
    // Seen as the first frame's painting begins: the search starts once
    // that frame is out, in the next turn of the event loop.
    if (watched == &view_ && event->type() == QEvent::Paint && before_first_frame_) {
        view_.removeEventFilter(this);
        QTimer::singleShot(0, this, [this] { guarded_first_frame_out(); });
    }
    return QObject::eventFilter(watched, event);
}

void solver_panel::guarded_first_frame_out()
{
    report_and_leave(g_, "first_frame_out", [this] { first_frame_out(); });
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
    ticket_ = worker_->solve(asked_, budget_);
}

void solver_panel::take_answer(std::uint64_t ticket, const solver::answer& found)
{
    if (ticket != ticket_ || ask_pending_)
        return; // the table has changed since
    answer_ = found;
    answered_ = ticket;
    // A verdict on the deal as it is played now speaks for it.
    if (found.result != solver::verdict::undecided && unchecked_) {
        unchecked_ = false;
        show_unchecked();
    }
    if (found.result != solver::verdict::undecided) {
        if (proven_.size() > 100'000)
            proven_.clear();
        proven_[asked_.key()] = found.result;
    }
    if (found.result == solver::verdict::undecided && search_round_ < longer_searches) {
        search_longer();
        return;
    }
    show_answer();
}

// Not decided in its budget: the same position again, for twice as long.
// The Hint waited for meanwhile offers the most promising move.
void solver_panel::search_longer()
{
    ++search_round_;
    ticket_ = worker_->solve(asked_, longer(budget_, search_round_));
    if (hint_wanted_) {
        hint_wanted_ = false;
        give_hint();
    }
    if (rewinding_) {
        rewinding_ = false;
        show_status(QStringLiteral("Not yet known whether this can be won: undo stopped here"));
    }
}

void solver_panel::show_answer()
{
    update_rewind_command();
    if (rewinding_) {
        rewind_step();
        return;
    }
    if (hint_wanted_) {
        hint_wanted_ = false;
        give_hint();
        return;
    }
    show_status(answer_text(answer_.result));
}

solver::verdict solver_panel::verdict_now() const
{
    return answered_ == ticket_ && !ask_pending_ ? answer_.result : solver::verdict::undecided;
}

// New Game never waits for the search: with no winnable number ready, the
// number drawn is dealt at once, and the score line says it is not yet checked.
std::int32_t solver_panel::deal_to_play(std::int32_t drawn)
{
    std::int32_t deal = drawn;
    unchecked_ = false;
    if (chosen_deal_ != 0) {
        deal = std::exchange(chosen_deal_, 0);
    } else if (read_bool(store_, keys::winnable_deals)) {
        if (const std::int32_t known = finder_->take_ready())
            deal = known;
        else
            unchecked_ = true;
    }
    show_unchecked();
    return deal;
}

void solver_panel::use_deal_finder(std::unique_ptr<solver::deal_finder> finder)
{
    finder_ = std::move(finder);
    finder_->set_wanted(read_bool(store_, keys::winnable_deals));
}

void solver_panel::set_winnable_only(bool on)
{
    // Saved as well as passed on, since deal_to_play reads the setting from the store at each
    // deal.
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
    // A negative top row means an empty column, which has no card to mark, so its outline is used.
    if (top < 0)
        return outline_rect(sprites.shape(column_outline(m.to)));
    return table_view::sprite_rect(sprites.image(g_.tables.layout[m.to][top][lf_sprite]));
}

void solver_panel::show_hint()
{
    if (ask_pending_) {
        ask_soon_.stop();
        ask_solver();
    }
    start_held_search();
    // While a longer search goes on, the last one's undecided answer stands.
    if (answered_ != ticket_ && search_round_ == 0) {
        hint_wanted_ = true; // the answer's arrival gives it
        show_status(thinking);
        return;
    }
    give_hint();
}

QString solver_panel::no_win_words() const
{
    // At the deal's start there is nothing to undo: only another deal helps.
    if (g_.undo_count() == 0)
        return QStringLiteral("This deal cannot be won: New Game (F2) deals another");
    return QStringLiteral("No win from here: Settings > Undo to Last Winnable Position");
}

void solver_panel::give_hint()
{
    if (asked_.won())
        return;
    if (answer_.result == solver::verdict::not_winnable) {
        show_status(no_win_words());
        return;
    }
    if (answer_.result == solver::verdict::winnable && !answer_.moves.empty()) {
        mark_hint(answer_.moves.front(), true);
        return;
    }
    if (const auto guess = solver::best_guess(asked_))
        mark_hint(*guess, false);
    else
        show_status(QStringLiteral("No move is left"));
}

void solver_panel::mark_hint(solver::move m, bool proven)
{
    show_status(QString::fromStdString(hint_words(g_, asked_, m, proven)));
    view_.show_hint(source_rect(m), target_rect(m));
    hint_timer_.start();
}

// --- undo to the last winnable position -------------------------------------------

void solver_panel::undo_to_winnable(std::function<void()> undo_one)
{
    undo_one_ = std::move(undo_one);
    rewinding_ = true;
    hint_wanted_ = false;
    if (ask_pending_) {
        ask_soon_.stop();
        ask_solver();
    }
    start_held_search();
    if (answered_ == ticket_)
        rewind_step();
    else
        show_status(thinking);
}

// One answer in: a position proven winnable ends the rewind, a lost one is
// undone and the one before it asked.
void solver_panel::rewind_step()
{
    switch (answer_.result) {
    case solver::verdict::winnable:
        rewinding_ = false;
        show_status(QStringLiteral("Can be won from here"));
        return;
    case solver::verdict::undecided:
        rewinding_ = false;
        show_status(QStringLiteral("Not yet known whether this can be won: undo stopped here"));
        return;
    case solver::verdict::not_winnable: break;
    }
    if (g_.undo_count() == 0 || !undo_one_) {
        rewinding_ = false;
        show_status(no_win_words());
        return;
    }
    rewind_undoing_ = true;
    undo_one_();
    rewind_undoing_ = false;
}

void solver_panel::set_rewind_command(QAction* command)
{
    rewind_command_ = command;
    update_rewind_command();
}

void solver_panel::update_rewind_command()
{
    if (rewind_command_)
        rewind_command_->setEnabled(verdict_now() == solver::verdict::not_winnable && g_.undo_count() > 0);
}

} // namespace velanor
