#include "mainwindow/frmcards.h"

#include "assets/card_art.h"
#include "dialogs/about_box.h"
#include "dialogs/colors.h"
#include "dialogs/dialog_flow.h"
#include "dialogs/frm_error.h"
#include "dialogs/frm_select_deal.h"
#include "dialogs/twips.h"
#include "engine/failure.h"
#include "mainwindow/announcer.h"
#include "mainwindow/auto_finish.h"
#include "mainwindow/celebration.h"
#include "mainwindow/drop_target.h"
#include "mainwindow/help_viewer.h"
#include "mainwindow/moves_and_time.h"
#include "mainwindow/score_line.h"
#include "mainwindow/shortcuts_menu.h"
#include "mainwindow/solver_panel.h"
#include "mainwindow/spoken_results.h"
#include "mainwindow/table_accessibility.h"
#include "table_events/table_places.h"
#include "mainwindow/table_view.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace velanor {

namespace {

constexpr int twips_per_pixel = twips::per_pixel;

} // namespace

frmcards::frmcards(settings_store& store) : store_(store), game_(*this, store)
{
    const score_batch building(*this);
    // Read and drawn on a helper thread while the window is built, the icon
    // is handed over just before the native window is made.
    const QIcon icon = art::window_icon();
    setWindowTitle(QStringLiteral("Velanor at https://velanor.example.org"));
    setPalette(alike_when_inactive(palette()));
    table_accessibility::install();
    view_ = new table_view(game_.sprites, this);
    setCentralWidget(view_);
    view_->set_keyboard(&keyboard_);
    view_->setFocus(); // the table takes the keyboard at start
    build_score_line();
    solver_ = std::make_unique<solver_panel>(game_, *view_, store, pause_);
    moves_ =
        std::make_unique<moves_and_time>(game_, [this](const QString& text) { solver_->show_moves(text); });
    solver_->set_win_summary([this] { return win_summary(); });
    finish_ = std::make_unique<auto_finish>(game_, *view_, [this](int column) { send_up_command(column); });
    build_menus();
    build_timers();
    connect_table();
    connect_menus();
    spoken::install(*this);
    load(icon);
}

template <typename Body>
void frmcards::handle(std::string_view name, Body&& body)
{
    {
        const score_batch handler(*this);
        report_and_leave(game_, name, std::forward<Body>(body));
    }
    view_->refresh();
}

frmcards::score_batch::~score_batch()
{
    if (--window_.score_batches_ == 0 && window_.score_line_stale_)
        window_.place_score_line();
}

template <typename Play>
void frmcards::touch_table(Play&& play)
{
    {
        const score_batch move(*this);
        play();
    }
    table_touched();
}

// A player's move through the mouse or a menu: the table is drawn again and
// the screen reader told that the places' names may have changed.
void frmcards::table_touched()
{
    report_and_leave(game_, "table_touched", [this] {
        view_->refresh();
        show_held_cards(); // a move by other means lets go of what the keyboard held
        table_accessibility::table_changed(*view_);
    });
}

// A tick waits while a modal box waits inside a procedure, and is dropped
// if its timer was stopped meanwhile.
void frmcards::timer_tick(timer_id id, std::function<void()> tick)
{
    pause_.run_or_hold(&timer(id), [this, id, tick = std::move(tick)] {
        if (timer(id).isActive())
            tick();
    });
}

void frmcards::connect_table()
{
    view_->set_lift_finder([this](int dragged) { return events_.lifted_with(dragged); });
    view_->set_animation_wanted([this] { return read_bool(store_, keys::anamate); });
    view_->set_handler_guard([this](std::string_view name, const std::function<void()>& body) {
        report_and_leave(game_, name, body);
    });
    view_->set_drop_finder([this](int target, int dragged, float x) {
        const int place = place_taking_drop(game_, events_, target, dragged, x);
        if (place < 0)
            return QRectF();
        const table_rect r = place_rect(game_, place);
        return QRectF(std::round(r.left), std::round(r.top), std::round(r.width), std::round(r.height));
    });
    view_->set_tablet_count([this] {
        const int last = game_.tablet_last();
        const int current = game_.tablet_current();
        return last < 0 ? 0 : current < 0 ? last + 1 : last - current;
    });
    connect(view_, &table_view::sprite_clicked, this, [this](int sprite) {
        touch_table([&] { events_.click(sprite); });
        finish_->player_moved();
    });
    connect(view_, &table_view::sprite_double_clicked, this,
            [this](int sprite) { touch_table([&] { events_.double_click(sprite); }); });
    connect(view_, &table_view::sprite_dropped, this, [this](int target, int dragged, float x, float y) {
        touch_table([&] { events_.drag_drop(target, dragged, x * twips_per_pixel, y * twips_per_pixel); });
        finish_->player_moved();
    });
    connect(&timer(timer_id::spin), &QTimer::timeout, this, [this] {
        timer_tick(timer_id::spin, [this] { handle("Timer1_Timer", [this] { game_.spin_tick(); }); });
    });
    connect(&timer(timer_id::reveal), &QTimer::timeout, this, [this] {
        timer_tick(timer_id::reveal, [this] { handle("Timer2_Timer", [this] { game_.reveal_tick(); }); });
    });
    connect(&timer(timer_id::flight), &QTimer::timeout, this,
            [this] { timer_tick(timer_id::flight, [this] { flight_tick(); }); });
}

// Timer3: the game moves the flying card, and the card it will cover, a
// step; the table draws them gliding on from where they are drawn.
void frmcards::flight_tick()
{
    report_and_leave(game_, "Timer3_Timer", [this] {
        const auto& anim = game_.tables.anim_state;
        const std::array<int, 2> moving{anim[anim_flying], anim[anim_covered]};
        const int steps = anim[anim_flight_steps];
        std::array<glide_point, 2> before{};
        for (std::size_t i = 0; i < moving.size(); ++i)
            if (sprite_exists(moving[i]))
                before[i] = {game_.sprites.image(moving[i]).left, game_.sprites.image(moving[i]).top};
        handle("Timer3_Timer", [this] { game_.flight_tick(); });
        for (std::size_t i = 0; i < moving.size(); ++i)
            if (sprite_exists(moving[i]))
                view_->glide_flight_tick(moving[i], before[i], steps, timer(timer_id::flight).interval());
    });
}

void frmcards::connect_menus()
{
    connect(mnuNew, &QAction::triggered, this, &frmcards::new_game_command);
    connect(mnuRestart, &QAction::triggered, this, &frmcards::restart_command);
    connect(mnuScore, &QAction::triggered, this, &frmcards::best_score_command);
    connect(mnuExit, &QAction::triggered, this, &frmcards::exit_command);
    connect(mnuUndo, &QAction::triggered, this, &frmcards::undo_command);
    connect(mnuRedo, &QAction::triggered, this, &frmcards::redo_command);
    connect(mnuFullScreen, &QAction::triggered, this, &frmcards::full_screen_command);
    connect(mnuAboutBox, &QAction::triggered, this, &frmcards::about_command);
    connect(mnuSetings, &QAction::triggered, this, &frmcards::settings_command);
    connect(mnuAbout, &QAction::triggered, this, &frmcards::help_command);
    connect(mnuSelectDeal, &QAction::triggered, this, &frmcards::select_deal_command);
    connect(mnuHint, &QAction::triggered, this, &frmcards::hint_command);
    connect(mnuUndoWinnable, &QAction::triggered, this, &frmcards::undo_to_winnable_command);
    solver_->set_rewind_command(mnuUndoWinnable);
    connect(mnuWinnable, &QAction::toggled, this, [this](bool on) { solver_->set_winnable_only(on); });
    connect(mnuFinish, &QAction::toggled, this,
            [this](bool on) { save_bool(store_, keys::finish_automatically, on); });
    connect(mnuMovesTime, &QAction::toggled, this, [this](bool on) {
        save_bool(store_, keys::show_moves_and_time, on);
        moves_->show();
    });
}

// Plays a chosen deal number: the game in progress ends as with New Game.
// The dialog is not waited for; the number comes back once it is chosen.
void frmcards::select_deal_command()
{
    auto* dialog = frmSelectDeal::open_over(this, game_.current_deal);
    connect(dialog, &frmSelectDeal::deal_chosen, this, [this](std::int32_t deal) {
        const std::int32_t before = game_.current_deal;
        solver_->choose_next_deal(deal);
        handle("mnuSelectDeal_Click", [this] { game_.end_game(); });
        table_touched();
        // A new number is spoken from the score line; the same one is not new there.
        if (deal == before && game_.current_deal == deal && isEnabled())
            announce(QStringLiteral("Deal %1").arg(deal));
    });
}

void frmcards::hint_command()
{
    const QString before = solver_->status();
    handle("mnuHint_Click", [this] { solver_->show_hint(); });
    // A new text on the score line is spoken as it changes; the same hint
    // asked again changes nothing there, and is said again here.
    if (solver_->status() == before && !before.isEmpty())
        announce(before);
}

// One card of the automatic finish: a column's top card, or the tablet's
// turned card, dropped on its own pile, which sends it up as the player's
// drop would.
void frmcards::send_up_command(int pile)
{
    touch_table([&] {
        handle("auto_finish", [&] {
            game_.source_pile = static_cast<i16>(pile);
            game_.column_to_column(static_cast<i16>(pile));
        });
    });
}

void frmcards::undo_to_winnable_command()
{
    solver_->undo_to_winnable([this] { undo_command(); });
}

// New Game hands the current game to its end, which deals the next one.
void frmcards::new_game_command()
{
    finish_->stop();
    handle("mnuNew_Click", [this] { game_.end_game(); });
    table_touched();
}

void frmcards::restart_command()
{
    finish_->stop();
    handle("mnuRestart_Click", [this] { game_.restart_game(); });
    table_touched();
    announce(QStringLiteral("Deal %1").arg(game_.current_deal));
}

void frmcards::best_score_command()
{
    handle("mnuScore_Click", [this] { velanor::show_best_scores(*this, store_); });
}

void frmcards::exit_command()
{
    game_.exiting = true;
    close();
}

void frmcards::undo_command()
{
    const place_names before = names_of_places(game_);
    finish_->stop();
    handle("mnuUndo_Click", [this] { game_.do_undo(); });
    table_touched();
    spoken::changes(QStringLiteral("Undo"), QStringLiteral("Nothing to undo"), before, game_);
}

void frmcards::redo_command()
{
    const place_names before = names_of_places(game_);
    finish_->stop();
    handle("mnuRedo_Click", [this] { game_.do_redo(); });
    table_touched();
    spoken::changes(QStringLiteral("Redo"), QStringLiteral("Nothing to redo"), before, game_);
}

void frmcards::full_screen_command()
{
    setWindowState(windowState() ^ Qt::WindowFullScreen);
}

void frmcards::about_command()
{
    make_about_box(this)->open();
}

void frmcards::settings_command()
{
    handle("mnuSetings_Click", [this] { velanor::show_settings(*this, store_); });
}

// A missing help file, or any failure of the viewer, leaves the game as it was.
void frmcards::help_command()
{
    try {
        if (!help_)
            help_ = std::make_unique<help_viewer>();
        help_->show_help_file(this);
    } catch (...) {
    }
}

void frmcards::set_help_folders(const QStringList& folders)
{
    help_ = std::make_unique<help_viewer>(folders);
}

// The table outlives the game it reports through.
frmcards::~frmcards()
{
    view_->set_handler_guard({});
}

void frmcards::build_score_line()
{
    auto make_label = [this](const char* name, const QString& caption) {
        auto* label = new score_label(caption, view_);
        label->setObjectName(QString::fromLatin1(name));
        // The labels lie on the table in its colour; drawn without a fill,
        // a neighbour's box never hides a label's text.
        return label;
    };
    LblScoreText = make_label("LblScoreText", QStringLiteral("Score:"));
    LblScore = make_label("LblScore", QStringLiteral("0"));
    LblScore->setAccessibleName(table_accessibility::score_sentence(LblScore->text()));
    LblScore->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LblScoreMax = make_label("LblScoreMax", QStringLiteral("/200"));
}

void frmcards::build_menus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    mnuNew = file->addAction(QStringLiteral("&New Game"));
    mnuNew->setShortcut(QKeySequence(Qt::Key_F2));
    mnuRestart = file->addAction(QStringLiteral("&Restart Game"));
    mnuRestart->setShortcut(QKeySequence(Qt::Key_F3));
    mnuSelectDeal = file->addAction(QStringLiteral("&Select Deal..."));
    mnuScore = file->addAction(QStringLiteral("&Best Score"));
    mnuExit = file->addAction(QStringLiteral("&Exit"));
    mnuExit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    QMenu* settings = new shortcuts_menu(QStringLiteral("&Settings"), this);
    menuBar()->addMenu(settings);
    settings->setObjectName(QStringLiteral("mnuSettings"));
    mnuUndo = settings->addAction(QStringLiteral("&Undo"));
    // Ctrl+Z is the desktop's key for Undo, beside the game's own Ctrl+U.
    mnuUndo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_U), QKeySequence(Qt::CTRL | Qt::Key_Z)});
    mnuRedo = settings->addAction(QStringLiteral("&Redo"));
    mnuRedo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    mnuRedo->setVisible(false);
    mnuHint = settings->addAction(QStringLiteral("&Hint"));
    mnuHint->setShortcuts({QKeySequence(Qt::Key_H), QKeySequence(Qt::CTRL | Qt::Key_H)});
    mnuUndoWinnable = settings->addAction(QStringLiteral("Undo to &Last Winnable Position"));
    mnuWinnable = settings->addAction(QStringLiteral("&Winnable Deals Only"));
    mnuWinnable->setCheckable(true);
    mnuWinnable->setChecked(read_bool(store_, keys::winnable_deals));
    mnuFinish = settings->addAction(QStringLiteral("&Finish Automatically"));
    mnuFinish->setCheckable(true);
    mnuFinish->setChecked(read_bool(store_, keys::finish_automatically));
    mnuMovesTime = settings->addAction(QStringLiteral("Show &Moves and Time"));
    mnuMovesTime->setCheckable(true);
    mnuMovesTime->setChecked(read_bool(store_, keys::show_moves_and_time));
    mnuSetings = settings->addAction(QStringLiteral("&Change Settings"));
    mnuFullScreen = settings->addAction(QStringLiteral("&Full Screen"));
    mnuFullScreen->setShortcut(QKeySequence(Qt::Key_F11));

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    mnuAbout = help->addAction(QStringLiteral("&Help"));
    mnuAbout->setShortcut(QKeySequence(Qt::Key_F1));
    mnuAboutBox = help->addAction(QStringLiteral("&About Velanor"));

    mnuNew->setObjectName(QStringLiteral("mnuNew"));
    mnuRestart->setObjectName(QStringLiteral("mnuRestart"));
    mnuScore->setObjectName(QStringLiteral("mnuScore"));
    mnuExit->setObjectName(QStringLiteral("mnuExit"));
    mnuUndo->setObjectName(QStringLiteral("mnuUndo"));
    mnuRedo->setObjectName(QStringLiteral("mnuRedo"));
    mnuFullScreen->setObjectName(QStringLiteral("mnuFullScreen"));
    mnuAboutBox->setObjectName(QStringLiteral("mnuAboutBox"));
    mnuSetings->setObjectName(QStringLiteral("mnuSetings"));
    mnuAbout->setObjectName(QStringLiteral("mnuAbout"));
    mnuSelectDeal->setObjectName(QStringLiteral("mnuSelectDeal"));
    mnuHint->setObjectName(QStringLiteral("mnuHint"));
    mnuWinnable->setObjectName(QStringLiteral("mnuWinnable"));
    mnuUndoWinnable->setObjectName(QStringLiteral("mnuUndoWinnable"));
    mnuFinish->setObjectName(QStringLiteral("mnuFinish"));
    mnuMovesTime->setObjectName(QStringLiteral("mnuMovesTime"));
}

void frmcards::build_timers()
{
    timer(timer_id::spin).setInterval(spin_first_wait_ms);
    timer(timer_id::reveal).setInterval(reveal_ms);
    timer(timer_id::flight).setInterval(flight_step_ms);
    timer(timer_id::spin).start();
}

// The window's load: colours and card back from the settings, the size for
// the screen, the scale factors, then the first game.
void frmcards::load(const QIcon& icon)
{
    game_.change_back(read_card_back(store_));
    apply_back_color(read_color(store_, keys::back_color));
    apply_text_color(read_color(store_, keys::text_color));
    // Second copies take their faces from the first copies.
    for (int s = 0; s < 4; ++s)
        for (int r = 1; r <= king; ++r)
            game_.sprites.image(face_sprite(s, r, 1)).pic = game_.sprites.image(face_sprite(s, r, 0)).pic;

    const QScreen& screen = *QGuiApplication::primaryScreen();
    first_fit_.set_outer_size(start_outer_size(screen.geometry().size(), screen.availableGeometry().size()));
    game_.scale_x = scale_from_width(first_fit_.outer_size().width(), twips_per_pixel);
    game_.scale_y = read_bool(store_, keys::scale_cards) ? game_.scale_x : 1.0f;
    game_.new_game();
    // The first deal's pictures are rendered on a helper thread while the
    // window is made and shown.
    view_->render_ahead();
    setWindowIcon(icon);
    winId(); // the native window, so that the frame's margins are known
    set_outer_size(*this, first_fit_.outer_size());
    place_score_line();
}

void frmcards::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    first_fit_.shown(*this);
}

void frmcards::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    first_fit_.moved(*this);
    // A window manager may frame the window, or change its frame, with a
    // move and no resize: the line keeps to the outer frame's foot.
    if (LblScoreText->y() != score_line_top() && score_batches_ == 0)
        place_score_line();
}

int frmcards::score_line_top() const
{
    return velanor::score_line_top(frameGeometry().height(), view_->height(), score_line_smallest_height);
}

float frmcards::table_area_bottom() const
{
    return static_cast<float>(score_line_top());
}

void frmcards::place_score_line()
{
    score_line_stale_ = false;
    const int top = score_line_top();
    lay_out_score_line({LblScoreText, LblScore, LblScoreMax}, game_.scale_x, game_.scale_y, top,
                       view_->height() - top);
    solver_->place(*LblScoreMax, view_->width());
}

void frmcards::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    report_and_leave(game_, "Form_Resize", [&] {
        events_.resize(frameGeometry().width(), isMinimized());
        place_score_line(); // after the table, whose cards the line grows with
        show_held_cards();
        view_->note_resize(event->oldSize(), event->size());
        view_->repaint_all();
    });
}

bool frmcards::play_key(const QKeyEvent& event)
{
    if (event.modifiers() & ~Qt::KeypadModifier)
        return false;
    const int focus_before = keyboard_.focus();
    keyboard_play::outcome said;
    switch (event.key()) {
    case Qt::Key_Left: said = keyboard_.move_focus(keyboard_play::direction::left); break;
    case Qt::Key_Right: said = keyboard_.move_focus(keyboard_play::direction::right); break;
    case Qt::Key_Up: said = keyboard_.move_focus(keyboard_play::direction::up); break;
    case Qt::Key_Down: said = keyboard_.move_focus(keyboard_play::direction::down); break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        last_message_.clear();
        handle("Form_KeyDown", [&] { said = keyboard_.activate(); });
        break;
    case Qt::Key_Escape: said = keyboard_.put_back(); break;
    case Qt::Key_R: handle("Form_KeyDown", [&] { said = keyboard_.reveal(); }); break;
    default:
        if (!keyboard_play::is_jump_key(event.key()))
            return false;
        said = keyboard_.jump_key(event.key());
    }
    after_keyboard_command(said, focus_before);
    return true;
}

void frmcards::after_keyboard_command(const keyboard_play::outcome& said, int focus_before)
{
    using kind = keyboard_play::outcome::kind;
    if (said.what == kind::focus_moved)
        view_->update_focus_frames(focus_before, keyboard_.focus());
    else if (said.what != kind::nothing)
        view_->refresh();
    show_held_cards();
    // A refused drop on an ace pile says why in the game's own hint.
    const std::string& text =
        said.what == kind::refused && !last_message_.empty() ? last_message_ : said.announcement;
    if (said.changed_table() || said.what == kind::picked_up || said.what == kind::put_back)
        table_accessibility::table_changed(*view_);
    // A focus move is heard as the focused place's name.
    if (said.what == kind::focus_moved)
        table_accessibility::focus_moved(*view_);
    else if (!text.empty())
        announce(QString::fromStdString(text));
}

// The cards the keyboard holds hover over the focused place, lifted as a
// mouse drag lifts them; let go, they settle wherever the game has them.
void frmcards::show_held_cards()
{
    std::array<int, 23> held{};
    if (keyboard_.lifted_sprites(held) == 0) {
        view_->put_down();
        return;
    }
    const table_point at = keyboard_.hover_point(keyboard_.focus());
    view_->show_lifted(held[0], QPointF(at.left, at.top));
}

void frmcards::keyPressEvent(QKeyEvent* event)
{
    bool taken = false;
    report_and_leave(game_, "Form_KeyDown", [&] {
        // The table is the window's only place that takes the keyboard.
        taken = play_key(*event);
        if (!taken && event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
            touch_table([this] { events_.key_down(table_events::space_bar); });
            // Keyboard play starts no automatic finish: a keyboard player
            // hears every card moved, and moves each one.
            announce(QString::fromStdString(turn_sentence(game_)));
            taken = true;
        }
    });
    if (!taken)
        QMainWindow::keyPressEvent(event);
}

// Closing the window ends the game in progress; the close is never cancelled.
void frmcards::closeEvent(QCloseEvent* event)
{
    if (!closing_) {
        // A celebration under way gives way to the win dialog it was to open.
        if (auto* party = view_->findChild<celebration*>())
            party->finish();
        closing_ = true;
        // The help goes with the game, or the program would live on for it alone.
        if (help_)
            help_->close();
        game_.exiting = true;
        handle("Form_Unload", [this] { game_.end_game(); });
        // A score that earned a place opens the win dialog as the window
        // goes: the program lives on until that dialog and the best scores
        // after it are closed, so that the entry is not lost.
        if (!isEnabled())
            stay_until_no_window_is_left();
    }
    event->accept();
}

void frmcards::stay_until_no_window_is_left()
{
    QGuiApplication::setQuitOnLastWindowClosed(false);
    auto* watch = new QTimer(this);
    connect(watch, &QTimer::timeout, this, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                return;
        QApplication::quit();
    });
    watch->start(100);
}

// --- the toolkit layer ------------------------------------------------------

void frmcards::show_score(std::string_view text)
{
    const QString score = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    LblScore->setText(score);
    // The three labels of the score line read as one sentence.
    LblScore->setAccessibleName(table_accessibility::score_sentence(score));
    if (score_batches_ > 0)
        score_line_stale_ = true;
    else
        place_score_line();
}

void frmcards::set_undo_visible(bool visible)
{
    mnuUndo->setVisible(visible);
}

void frmcards::set_redo_visible(bool visible)
{
    mnuRedo->setVisible(visible);
}

bool frmcards::timer_enabled(timer_id id) const
{
    return timer(id).isActive();
}

void frmcards::set_timer_enabled(timer_id id, bool enabled)
{
    if (enabled)
        timer(id).start();
    else
        timer(id).stop();
}

int frmcards::timer_interval(timer_id id) const
{
    return timer(id).interval();
}

void frmcards::set_timer_interval(timer_id id, int milliseconds)
{
    timer(id).setInterval(milliseconds);
}

// The one box the window waits for, with the error window: the engine's
// procedures take its answer where they stand, so it runs its own loop; the
// window's timers hold their ticks meanwhile, so nothing reads the tables
// the procedure has left half changed.
bool frmcards::message_box(std::string_view text, std::string_view title, message_buttons buttons)
{
    last_message_ = text;
    const table_pause::scope waiting(pause_);
    QMessageBox box(
        QMessageBox::NoIcon, QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())),
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
        buttons == message_buttons::ok ? QMessageBox::Ok : QMessageBox::Ok | QMessageBox::Cancel, this);
    return box.exec() == QMessageBox::Ok;
}

void frmcards::show_error_window(std::string_view message)
{
    const table_pause::scope waiting(pause_);
    error_window().report(QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size())));
}

frmError& frmcards::error_window()
{
    if (!error_window_)
        error_window_ = std::make_unique<frmError>(
            this, [this] { game_.resume_requested = true; }, [this] { close(); });
    return *error_window_;
}

bool frmcards::main_window_enabled() const
{
    return isEnabled();
}

void frmcards::set_main_window_enabled(bool enabled)
{
    setEnabled(enabled);
}

int frmcards::window_width_twips() const
{
    return frameGeometry().width() * twips_per_pixel;
}

int frmcards::twips_per_pixel_x() const
{
    return twips_per_pixel;
}

// A won game is celebrated on the table first, when cards are to move; the
// win dialog follows the celebration's end.
void frmcards::show_win_dialog()
{
    const bool celebrate = all_ace_piles_complete(game_.tables.aces) && read_bool(store_, keys::anamate) &&
        !game_.exiting && !closing_ && isVisible() && !isMinimized();
    if (!celebrate) {
        velanor::show_win_dialog(*this, store_);
        return;
    }
    const QRect above_score_line(0, 0, view_->width(), std::max(1, LblScoreText->y() - 2));
    new celebration(*view_, game_, above_score_line, win_summary(),
                    [this] { velanor::show_win_dialog(*this, store_); });
}

std::int32_t frmcards::deal_to_play(std::int32_t drawn)
{
    return solver_->deal_to_play(drawn);
}

void frmcards::table_changed()
{
    if (moves_)
        moves_->table_changed();
    solver_->table_changed();
}

// The status once the game is won: what it took.
QString frmcards::win_summary() const
{
    return QStringLiteral("Won deal %1: score %2, %3 moves, %4")
        .arg(game_.current_deal)
        .arg(game_.score)
        .arg(moves_->moves())
        .arg(moves_and_time::time_text(moves_->elapsed_ms()));
}

void frmcards::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && moves_)
        moves_->set_minimized(isMinimized());
}

// --- what the dialogs need ------------------------------------------------------

void frmcards::show_main_in_front()
{
    show();
    raise();
    activateWindow();
}

void frmcards::apply_back_color(std::int32_t color)
{
    const QColor c = from_color_value(color);
    view_->set_table_color(c);
    for (QLabel* label : {LblScoreText, LblScore, LblScoreMax}) {
        QPalette p = label->palette();
        p.setColor(QPalette::Window, c);
        label->setPalette(p);
    }
    solver_->set_colors(LblScore->palette());
}

void frmcards::apply_text_color(std::int32_t color)
{
    for (QLabel* label : {LblScoreText, LblScore, LblScoreMax}) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, from_color_value(color));
        label->setPalette(p);
    }
    solver_->set_colors(LblScore->palette());
    for (int i = 0; i < outline_count; ++i)
        game_.sprites.shape(i).border_color = color;
    view_->refresh();
}

void frmcards::refresh_table()
{
    place_score_line(); // the cards may have been scaled anew
    view_->refresh();
}

} // namespace velanor
