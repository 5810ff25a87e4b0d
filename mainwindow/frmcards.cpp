#include "mainwindow/frmcards.h"

#include "assets/card_art.h"
#include "dialogs/colors.h"
#include "dialogs/dialog_flow.h"
#include "dialogs/frm_error.h"
#include "dialogs/twips.h"
#include "engine/failure.h"
#include "mainwindow/help_viewer.h"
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

namespace velanor {

namespace {

constexpr int twips_per_pixel = twips::per_pixel;

} // namespace

frmcards::frmcards(settings_store& store) : store_(store), game_(*this, store)
{
    setWindowTitle(QStringLiteral("Velanor at https://velanor.example.org"));
    setWindowIcon(art::program_icon());
    view_ = new table_view(game_.sprites, this);
    setCentralWidget(view_);
    error_window_ = std::make_unique<frmError>(
        this, [this] { game_.resume_requested = true; }, [this] { close(); });
    build_score_line();
    build_menus();
    build_timers();
    connect_table();
    connect_menus();
    load();
}

template <typename Body>
void frmcards::handle(std::string_view name, Body&& body)
{
    report_and_leave(game_, name, std::forward<Body>(body));
    view_->update();
}

void frmcards::connect_table()
{
    view_->set_run_finder([this](int dragged, std::array<int, 23>& run) { return events_.moving_run(dragged, run); });
    connect(view_, &table_view::sprite_clicked, this, [this](int sprite) {
        events_.click(sprite);
        view_->update();
    });
    connect(view_, &table_view::sprite_double_clicked, this, [this](int sprite) {
        events_.double_click(sprite);
        view_->update();
    });
    connect(view_, &table_view::sprite_dropped, this, [this](int target, int dragged, float x, float y) {
        events_.drag_drop(target, dragged, x * twips_per_pixel, y * twips_per_pixel);
        view_->update();
    });
    connect(&timer(timer_id::spin), &QTimer::timeout, this, [this] { handle("Timer1_Timer", [this] { game_.spin_tick(); }); });
    connect(&timer(timer_id::reveal), &QTimer::timeout, this, [this] { handle("Timer2_Timer", [this] { game_.reveal_tick(); }); });
    connect(&timer(timer_id::flight), &QTimer::timeout, this, [this] { handle("Timer3_Timer", [this] { game_.flight_tick(); }); });
}

void frmcards::connect_menus()
{
    connect(mnuNew, &QAction::triggered, this, &frmcards::new_game_command);
    connect(mnuRestart, &QAction::triggered, this, &frmcards::restart_command);
    connect(mnuScore, &QAction::triggered, this, &frmcards::best_score_command);
    connect(mnuExit, &QAction::triggered, this, &frmcards::exit_command);
    connect(mnuUndo, &QAction::triggered, this, &frmcards::undo_command);
    connect(mnuSetings, &QAction::triggered, this, &frmcards::settings_command);
    connect(mnuAbout, &QAction::triggered, this, &frmcards::help_command);
}

// New Game hands the current game to its end, which deals the next one.
void frmcards::new_game_command()
{
    handle("mnuNew_Click", [this] { game_.end_game(); });
}

void frmcards::restart_command()
{
    handle("mnuRestart_Click", [this] { game_.restart_game(); });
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
    handle("mnuUndo_Click", [this] { game_.do_undo(); });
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
        help_->show_help_file();
    } catch (...) {
    }
}

frmcards::~frmcards() = default;

void frmcards::build_score_line()
{
    auto make_label = [this](const char* name, const QString& caption, int left_twips, int width_twips) {
        auto* label = new QLabel(caption, view_);
        label->setObjectName(QString::fromLatin1(name));
        label->setGeometry(twips::rect(left_twips, 0, width_twips, 252));
        // The labels lie on the table in its colour; drawn without a fill,
        // a neighbour's box never hides a label's text.
        QFont font = label->font();
        font.setPointSizeF(8);
        label->setFont(font);
        // Grow a label whose text the design size would cut off.
        label->resize(std::max(label->width(), label->sizeHint().width()), label->height());
        return label;
    };
    LblScoreText = make_label("LblScoreText", QStringLiteral("Score:"), 120, 492);
    LblScore = make_label("LblScore", QStringLiteral("0"), 600, 372);
    LblScore->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LblScoreMax = make_label("LblScoreMax", QStringLiteral("/200"), 1080, 492);
}

void frmcards::build_menus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    mnuNew = file->addAction(QStringLiteral("&New Game"));
    mnuNew->setShortcut(QKeySequence(Qt::Key_F2));
    mnuRestart = file->addAction(QStringLiteral("&Restart Game"));
    mnuRestart->setShortcut(QKeySequence(Qt::Key_F3));
    mnuScore = file->addAction(QStringLiteral("&Best Score"));
    mnuExit = file->addAction(QStringLiteral("&Exit"));
    mnuExit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    QMenu* settings = menuBar()->addMenu(QStringLiteral("&Settings"));
    settings->setObjectName(QStringLiteral("mnuSettings"));
    mnuUndo = settings->addAction(QStringLiteral("&Undo"));
    mnuUndo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_U));
    mnuSetings = settings->addAction(QStringLiteral("&Change Settings"));

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    mnuAbout = help->addAction(QStringLiteral("&Help"));
    mnuAbout->setShortcut(QKeySequence(Qt::Key_F1));

    mnuNew->setObjectName(QStringLiteral("mnuNew"));
    mnuRestart->setObjectName(QStringLiteral("mnuRestart"));
    mnuScore->setObjectName(QStringLiteral("mnuScore"));
    mnuExit->setObjectName(QStringLiteral("mnuExit"));
    mnuUndo->setObjectName(QStringLiteral("mnuUndo"));
    mnuSetings->setObjectName(QStringLiteral("mnuSetings"));
    mnuAbout->setObjectName(QStringLiteral("mnuAbout"));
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
void frmcards::load()
{
    game_.change_back(read_card_back(store_));
    apply_back_color(read_color(store_, keys::back_color));
    apply_text_color(read_color(store_, keys::text_color));
    // Second copies take their faces from the first copies.
    for (int s = 0; s < 4; ++s)
        for (int r = 1; r <= king; ++r)
            game_.sprites.image(face_sprite(s, r, 1)).pic = game_.sprites.image(face_sprite(s, r, 0)).pic;

    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    designed_outer_size_ = screen.width() < designed_table_width ? screen - QSize(10, 10)
                                                                 : QSize(designed_table_width, 600);
    winId(); // the native window, so that the frame's margins are known
    set_outer_size(designed_outer_size_);
    game_.scale_x = scale_from_width(designed_outer_size_.width(), twips_per_pixel);
    game_.scale_y = read_bool(store_, keys::scale_cards) ? game_.scale_x : 1.0f;
    place_score_line();
    game_.new_game();
}

// The window is sized by its outer frame, as the player's screen measures it.
void frmcards::set_outer_size(QSize outer)
{
    resize(outer - (frameGeometry().size() - geometry().size()));
}

void frmcards::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // A window manager may add its frame only now: keep the outer size designed.
    if (!shown_before_ && frameGeometry().size() != designed_outer_size_)
        set_outer_size(designed_outer_size_);
    shown_before_ = true;
}

void frmcards::place_score_line()
{
    const int top = frameGeometry().height() - 70;
    for (QLabel* label : {LblScoreText, LblScore, LblScoreMax})
        label->move(label->x(), top);
}

void frmcards::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    place_score_line();
    events_.resize(frameGeometry().width(), isMinimized());
    view_->note_resize();
    view_->update();
}

void frmcards::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        events_.key_down(table_events::space_bar);
        view_->update();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

// Closing the window ends the game in progress; the close is never cancelled.
void frmcards::closeEvent(QCloseEvent* event)
{
    if (!closing_) {
        closing_ = true;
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
    LblScore->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void frmcards::set_undo_visible(bool visible)
{
    mnuUndo->setVisible(visible);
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

bool frmcards::message_box(std::string_view text, std::string_view title, message_buttons buttons)
{
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())),
                    QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
                    buttons == message_buttons::ok ? QMessageBox::Ok : QMessageBox::Ok | QMessageBox::Cancel, this);
    return box.exec() == QMessageBox::Ok;
}

void frmcards::show_error_window(std::string_view message)
{
    error_window_->report(QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size())));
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

void frmcards::show_win_dialog()
{
    velanor::show_win_dialog(*this, store_);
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
}

void frmcards::apply_text_color(std::int32_t color)
{
    for (QLabel* label : {LblScoreText, LblScore, LblScoreMax}) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, from_color_value(color));
        label->setPalette(p);
    }
    for (int i = 0; i < outline_count; ++i)
        game_.sprites.shape(i).border_color = color;
    view_->update();
}

void frmcards::refresh_table()
{
    view_->update();
}

} // namespace velanor
