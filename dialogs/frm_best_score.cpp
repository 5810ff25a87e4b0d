#include "dialogs/frm_best_score.h"

#include "dialogs/dialog_layout.h"
#include "dialogs/elided_label.h"
#include "dialogs/twips.h"
#include "engine/failure.h"
#include "engine/high_scores.h"

#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <utility>

namespace velanor {

namespace {

constexpr int row_top(int place)
{
    return 600 + 360 * (place - 1);
}
constexpr int highlight_top(int place)
{
    return 480 + 360 * (place - 1);
}

QString from_store(const std::string& text)
{
    return QString::fromStdString(text);
}

// A label at its designed place, widened or heightened where the installed
// fonts would cut its text off.
QLabel* make_label(QWidget* parent, const char* name, const QString& text, QRect design)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    // The names, dates and figures come from the player and the store: shown
    // as typed, never read as markup (an <img> would load any file named).
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(design);
    label->resize(label->size().expandedTo(label->sizeHint()));
    return label;
}

// A value from the store in its column: as tall as the font needs, never
// wider than the column, cut with an ellipsis where it is longer.
elided_label* make_value(QWidget* parent, const char* name, QRect column)
{
    auto* label = new elided_label(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(column);
    label->resize(column.width(), std::max(column.height(), label->sizeHint().height()));
    return label;
}

// The table's columns, in twips from the frame's left: each value ends a
// little before the next column begins, the last one at the frame's edge.
constexpr int score_left = 600;
constexpr int name_left = 1440;
constexpr int date_left = 4200;
constexpr int frame_width = 5652;
constexpr int column_gap = 60;
constexpr int date_right = frame_width - 120;

// The highlight: a rounded rectangle with a black border and no fill, which
// lets clicks through to what lies under it.
class rounded_outline : public QWidget {
public:
    explicit rounded_outline(QWidget* parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::NoBrush);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const qreal radius = std::min(box.width(), box.height()) / 4;
        painter.drawRoundedRect(box, radius, radius);
    }
};

} // namespace

QString average_score_text(double sum, double played)
{
    // nearbyint rounds halves to even; a tie such as 87.25 is exact in binary,
    // so the division of two whole numbers lands on it exactly.
    const double tenths = std::nearbyint(10.0 * sum / played) + 0.0; // + 0.0 turns -0 into 0
    QLocale locale = QLocale::system();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    QString text = locale.toString(tenths / 10.0, 'f', 1);
    const QString zero_tenth = locale.decimalPoint() + locale.zeroDigit();
    if (text.endsWith(zero_tenth))
        text.chop(zero_tenth.size());
    return text;
}

frmBestScore::frmBestScore(main_window_link& main, settings_store& store)
    : modeless_dialog(main.main_widget(), fixed_dialog_flags()), main_(main), store_(store)
{
    setObjectName(QStringLiteral("frmBestScore"));
    setWindowTitle(QStringLiteral("Scores"));
    build_table();
    build_statistics();

    place_highlight(main_.current_game().take_high_score_place());
    load_statistics();
    load_scores();

    connect(cmdClearScore, &QPushButton::clicked, this, &frmBestScore::ask_to_clear_scores);
    connect(cmdOK, &QPushButton::clicked, this, &frmBestScore::close);
    // The frame's title clear of the top edge, and a margin round it all.
    lower_contents(this, frame_title_margin);
    setFixedSize(size_around_contents(this).expandedTo(twips::size(5895, 3405)));
}

void frmBestScore::build_table()
{
    Frame1 = new QGroupBox(QStringLiteral("Best Scores"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(twips::rect(120, 0, frame_width, 2532));
    lblScoreText =
        make_label(Frame1, "lblScoreText", QStringLiteral("Score:"), twips::rect(score_left, 240, 612, 252));
    lblNameText =
        make_label(Frame1, "lblNameText", QStringLiteral("Name:"), twips::rect(name_left, 240, 852, 252));
    lblHighScoreDateText1 = make_label(Frame1, "lblHighScoreDateText1", QStringLiteral("Date:"),
                                       twips::rect(date_left, 240, 732, 252));
    for (int i = 1; i <= 5; ++i) {
        const int top = row_top(i);
        const QByteArray n = QByteArray::number(i);
        place_label[i] = make_label(Frame1, ("Label" + n).constData(), QString::number(i) + QLatin1Char('.'),
                                    twips::rect(240, top, 204, 252));
        lblHighScore[i] = make_value(Frame1, "lblHighScore", twips::rect(score_left, top, 732, 252));
        lblHighScoreName[i] = make_value(
            Frame1, "lblHighScoreName", twips::rect(name_left, top, date_left - column_gap - name_left, 252));
        lblHighScoreDate[i] =
            make_value(Frame1, "lblHighScoreDate", twips::rect(date_left, top, date_right - date_left, 252));
    }
    shpBestSquare = new rounded_outline(Frame1);
    shpBestSquare->setObjectName(QStringLiteral("shpBestSquare"));
    shpBestSquare->setGeometry(twips::rect(120, 480, 5412, 372));
    shpBestSquare->hide();
}

void frmBestScore::build_statistics()
{
    lblGamesPlayedText = make_label(this, "lblGamesPlayedText", QStringLiteral("Games Played:"),
                                    twips::rect(240, 2640, 1335, 255));
    lblGamesPlayed = make_value(this, "lblGamesPlayed", twips::rect(1560, 2640, 1095, 255));
    lblAverageScoreText = make_label(this, "lblAverageScoreText", QStringLiteral("Average Score:"),
                                     twips::rect(240, 2880, 1335, 255));
    lblAverageScore = make_value(this, "lblAverageScore", twips::rect(1560, 2880, 1095, 255));
    lblGamesWonText =
        make_label(this, "lblGamesWonText", QStringLiteral("Games Won:"), twips::rect(240, 3120, 1335, 255));
    lblGamesWon = make_value(this, "lblGamesWon", twips::rect(1560, 3120, 1095, 255));
    keep_values_clear_of_captions();

    cmdClearScore = new QPushButton(QStringLiteral("Clear Score"), this);
    cmdClearScore->setObjectName(QStringLiteral("cmdClearScore"));
    cmdClearScore->setGeometry(twips::rect(3120, 2760, 1212, 372));
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(twips::rect(4560, 2760, 1212, 372));
    cmdOK->setDefault(true);
    for (QPushButton* button : {cmdClearScore, cmdOK})
        button->resize(button->size().expandedTo(button->sizeHint()));
}

// Where the installed fonts make a caption longer than designed, its value
// starts further right, so that the caption is never covered; it still ends
// where it was designed to, clear of the buttons.
void frmBestScore::keep_values_clear_of_captions()
{
    constexpr int gap = 4;
    int left = twips::to_pixels(1560);
    for (QLabel* caption : {lblGamesPlayedText, lblAverageScoreText, lblGamesWonText})
        left = std::max(left, caption->x() + caption->sizeHint().width() + gap);
    for (QLabel* value : {lblGamesPlayed, lblAverageScore, lblGamesWon}) {
        const int right = value->geometry().right();
        value->setGeometry(left, value->y(), std::max(right + 1 - left, 0), value->height());
    }
}

// Places 1..5 frame their row; no_high_score_place hides it. Other values leave
// the highlight as designed, hidden.
void frmBestScore::place_highlight(int place)
{
    if (place >= 1 && place <= 5) {
        shpBestSquare->move(shpBestSquare->x(), twips::to_pixels(highlight_top(place)));
        shpBestSquare->show();
        shpBestSquare->raise();
    } else if (place == no_high_score_place) {
        shpBestSquare->hide();
    }
}

void frmBestScore::load_statistics()
{
    lblGamesWon->setText(from_store(read_raw(store_, keys::games_won)));
    lblGamesPlayed->setText(from_store(read_raw(store_, keys::games_played)));
    const double played = read_statistic(store_, keys::games_played);
    if (played != 0)
        lblAverageScore->setText(average_score_text(read_statistic(store_, keys::average_score), played));
}

void frmBestScore::load_scores()
{
    for (int i = 1; i <= 5; ++i) {
        lblHighScore[i]->setText(from_store(store_.get_setting(keys::high_score(i), "0")));
        lblHighScoreName[i]->setText(from_store(read_text(store_, keys::high_score_name(i))));
        lblHighScoreDate[i]->setText(from_store(read_text(store_, keys::high_score_date(i))));
    }
    name_rows();
}

// A screen reader reads the table row by row: the place's number speaks
// for its row ("Place 1: 4242, Keys, 02/01/2027"); a cell is read as its
// text, an empty one with its column's caption ("Name: none") rather than
// by the frame's title. Orca reads no label inside the frame when the
// dialog opens: the rows are in the dialog's own name as well.
void frmBestScore::name_rows()
{
    auto shown = [](const QLabel* label, const QString& empty) {
        return label->text().isEmpty() ? empty : label->text();
    };
    auto cell = [](QLabel* label, const QString& caption) {
        label->setAccessibleName(label->text().isEmpty() ? caption + QStringLiteral(" none") : QString());
    };
    QStringList rows{windowTitle()};
    for (int i = 1; i <= high_score_places; ++i) {
        rows << QStringLiteral("Place %1: %2, %3, %4")
                    .arg(i)
                    .arg(lblHighScore[i]->text(), shown(lblHighScoreName[i], QStringLiteral("no name")),
                         shown(lblHighScoreDate[i], QStringLiteral("no date")));
        place_label[i]->setAccessibleName(rows.back());
        cell(lblHighScore[i], lblScoreText->text());
        cell(lblHighScoreName[i], lblNameText->text());
        cell(lblHighScoreDate[i], lblHighScoreDateText1->text());
    }
    for (const auto& [caption, value] : {std::pair{lblGamesPlayedText, lblGamesPlayed},
                                         {lblAverageScoreText, lblAverageScore},
                                         {lblGamesWonText, lblGamesWon}})
        rows << caption->text() + QLatin1Char(' ') + shown(value, QStringLiteral("none"));
    setAccessibleName(rows.join(QStringLiteral(". ")));
    shpBestSquare->setAccessibleName(QStringLiteral("The new entry"));
    cell(lblGamesPlayed, lblGamesPlayedText->text());
    cell(lblAverageScore, lblAverageScoreText->text());
    cell(lblGamesWon, lblGamesWonText->text());
}

// Asks first, in a box modal to this dialog that the click does not wait for:
// the answer comes back as the box's `finished`, and only OK clears.
void frmBestScore::ask_to_clear_scores()
{
    auto* confirm = new QMessageBox(QMessageBox::NoIcon, QStringLiteral("Clear Scores?"),
                                    QStringLiteral("Are you sure you want to clear the high scores?"),
                                    QMessageBox::Ok | QMessageBox::Cancel, this);
    connect(confirm, &QMessageBox::finished, confirm, &QObject::deleteLater);
    connect(confirm, &QMessageBox::finished, this, [this](int answer) {
        if (answer == QMessageBox::Ok)
            clear_scores();
    });
    confirm->open();
}

// Empties the table and the played-games statistics; "games won" and the
// highlight stay as they are.
void frmBestScore::clear_scores()
{
    clear_high_scores(store_);
    lblAverageScore->clear();
    lblGamesPlayed->clear();
    for (int i = 1; i <= high_score_places; ++i) {
        lblHighScore[i]->setText(QStringLiteral("0"));
        lblHighScoreName[i]->clear();
        lblHighScoreDate[i]->clear();
    }
    name_rows();
}

void frmBestScore::showEvent(QShowEvent* event)
{
    modeless_dialog::showEvent(event);
    cmdOK->setFocus();
}

// A click on the dialog's own background closes it, as OK does.
void frmBestScore::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton && rect().contains(at) && childAt(at) == nullptr)
        close();
}

void frmBestScore::unload()
{
    if (main_.current_game().exiting)
        return;
    if (!shpBestSquare->isHidden()) {
        shpBestSquare->hide();
        // The deal has no handler of its own: a failure is reported here.
        report_and_leave(main_.current_game(), "frmBestScore_Unload",
                         [this] { main_.current_game().deal_after_high_score(); });
        main_.refresh_table();
    }
    main_.set_main_enabled(true);
    main_.show_main_in_front();
}

} // namespace velanor
