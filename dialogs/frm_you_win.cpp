/*
 * Builds the win dialog, picks its headline and, on closing, records the player's name with the
 * score. The constructor lays out the controls, asks the game whether it ended in a win, shows one
 * of two lines to match and counts a win. Enter in the name box closes the dialog, and the base
 * class's close handling then calls unload once. That stores the entry if the game holds a
 * high-score place, and opens the best scores either way.
 */
#include "dialogs/frm_you_win.h"

#include "dialogs/art_picture.h"
#include "dialogs/dialog_layout.h"
#include "dialogs/frm_best_score.h"
#include "dialogs/twips.h"
#include "engine/high_scores.h"

#include <QDate>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QScreen>

#include <algorithm>

namespace velanor {

namespace {

QFont arial_bold(qreal points)
{
    QFont font(QStringLiteral("Arial"));
    // Sizes may be fractional, such as 32.25, which the integer setter could not hold.
    font.setPointSizeF(points);
    font.setBold(true);
    return font;
}

QLabel* make_label(QWidget* parent, const char* name, const QString& text, QRect design)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(design);
    return label;
}

// Grows a label whose text the installed fonts would cut off, keeping its
// alignment: a centred label grows on both sides, a right-aligned one leftwards.
void fit_text(QLabel* label)
{
    const QSize needed = label->sizeHint();
    // Zero when the text already fits, so a label is never made narrower.
    const int extra = std::max(0, needed.width() - label->width());
    QRect r = label->geometry();
    // The right side takes what the halving leaves over: an extra of 7 moves the left edge by 3
    // and the right edge by 4, so no pixel is lost.
    if (label->alignment() & Qt::AlignHCenter)
        r.adjust(-extra / 2, 0, extra - extra / 2, 0);
    else if (label->alignment() & Qt::AlignRight)
        r.adjust(-extra, 0, 0, 0);
    else
        r.setWidth(r.width() + extra);
    r.setHeight(std::max(r.height(), needed.height()));
    label->setGeometry(r);
}

std::string to_store(const QString& text)
{
    return text.toStdString();
}

} // namespace

frmyouwin::frmyouwin(main_window_link& main, settings_store& store)
    : modeless_dialog(main.main_widget(),
                      Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint),
      main_(main),
      store_(store)
{
    setObjectName(QStringLiteral("frmyouwin"));
    build_controls();
    setFixedSize(twips::size(7320, 3435));

    const bool won = game_was_won();
    show_win_line(won);
    // Counted at construction, so one dialog counts one win however it is closed later.
    if (won)
        main_.current_game().count_win();
}

void frmyouwin::build_controls()
{
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(twips::rect(120, 60, 7080, 3192));

    imgLogo = new art_picture(art::art_kind::logo, 0, Frame1);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setGeometry(twips::rect(120, 480, 2292, 2388));
    imgLogo->setFocusPolicy(Qt::NoFocus);

    lblComgrats = make_label(Frame1, "lblComgrats", QStringLiteral("Congratulations"),
                             twips::rect(3360, 480, 2775, 435));
    lblComgrats->setFont(arial_bold(18));
    lblYouWin =
        make_label(Frame1, "lblYouWin", QStringLiteral("You Won!"), twips::rect(3252, 1080, 3000, 756));
    lblYouWin->setFont(arial_bold(32.25));
    lblNewHighScore = make_label(Frame1, "lblNewHighScore", QStringLiteral("You have a new high score!"),
                                 twips::rect(3000, 960, 3372, 852));
    lblNewHighScore->setFont(arial_bold(18));
    lblNewHighScore->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblNewHighScore->setWordWrap(true);
    Label1 = make_label(Frame1, "Label1", QStringLiteral("Your Name"), twips::rect(2400, 2040, 852, 252));
    lblPlatform =
        make_label(Frame1, "lblPlatform", QStringLiteral("Velanor"), twips::rect(3504, 2520, 2400, 360));
    lblPlatform->setFont(arial_bold(15.75));
    lblPlatform->setAlignment(Qt::AlignRight | Qt::AlignTop);
    // Runs after the fonts and alignments are set, because the size hint and the direction of
    // growth depend on them, and before the two placing steps below, which start from the
    // resulting geometry.
    for (QLabel* label : {lblComgrats, lblYouWin, lblNewHighScore, Label1, lblPlatform})
        fit_text(label);

    txtYourName = new QLineEdit(Frame1);
    txtYourName->setObjectName(QStringLiteral("txtYourName"));
    txtYourName->setGeometry(twips::rect(3360, 2040, 2652, 288));
    txtYourName->setMaxLength(32767 * 32); // no practical limit
    txtYourName->resize(txtYourName->width(),
                        std::max(txtYourName->height(), txtYourName->sizeHint().height()));
    txtYourName->installEventFilter(this);
    Label1->setBuddy(txtYourName);
    txtYourName->setAccessibleName(Label1->text());
    Frame1->setFocusPolicy(Qt::NoFocus);
    place_name_caption();
    wrap_high_score_line();
}

// "Your Name" ends a little before its box, level with the box's text; the
// box moves right where the caption would otherwise reach the logo.
void frmyouwin::place_name_caption()
{
    // QRect::right() is the last pixel inside, so the 1 gives the first pixel past the logo: left
    // 10 and width 20 have right() 29 and yield 30.
    const int logo_right = imgLogo->geometry().right() + 1;
    const int needed_left = logo_right + caption_gap + Label1->sizeHint().width() + caption_gap;
    if (txtYourName->x() < needed_left)
        txtYourName->move(needed_left, txtYourName->y());
    place_caption_before(Label1, txtYourName);
}

// The high-score line wraps into two lines of even length, centred under
// "Congratulations" and clear of the logo and the frame.
void frmyouwin::wrap_high_score_line()
{
    const QRect designed = lblNewHighScore->geometry();
    const int centre = lblComgrats->geometry().center().x();
    const int logo_right = imgLogo->geometry().right() + 1;
    // The line stays centred, so the tighter side limits both: with 130 pixels free on the left
    // and 150 on the right, the room is 260.
    const int room = 2 * std::min(centre - logo_right - caption_gap, Frame1->width() - caption_gap - centre);
    const int width = balanced_wrap_width(lblNewHighScore, room);
    const int height = std::max(designed.height(), lblNewHighScore->heightForWidth(width));
    lblNewHighScore->setGeometry(centre - width / 2, designed.y(), width, height);
}

bool frmyouwin::game_was_won() const
{
    return main_.current_game().ended_in_a_win();
}

// The two lines occupy overlapping places in the frame, so exactly one of them is visible.
void frmyouwin::show_win_line(bool won)
{
    lblYouWin->setVisible(won);
    lblNewHighScore->setVisible(!won);
    // The dialog has no title bar; a screen reader names it by its line.
    setAccessibleName(won ? lblYouWin->text() : lblNewHighScore->text());
}

bool frmyouwin::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtYourName && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Uses close() because reject() does nothing in this class; the close event leads to
            // unload. Returning true keeps the key from the line edit and the dialog.
            close();
            return true;
        }
    }
    return modeless_dialog::eventFilter(watched, event);
}

void frmyouwin::showEvent(QShowEvent* event)
{
    modeless_dialog::showEvent(event);
    // Moves the window by the distance between the two centres, counting its frame: with the
    // screen centre at x 960, the frame centre at 400 and the position at 200, the new x is 760.
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - frameGeometry().center() + pos());
    // The Enter filter watches only this box, so it needs the focus for Enter to close the dialog.
    txtYourName->setFocus();
}

void frmyouwin::store_entry()
{
    const QString today = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
    main_.current_game().enter_high_score_as(to_store(txtYourName->text()), to_store(today));
}

void frmyouwin::unload()
{
    // The entry goes in before the best-scores dialog is built, so the game already holds it by
    // then. Without a place nothing is stored, but the scores still open.
    if (main_.current_game().has_high_score_place())
        store_entry();
    auto* scores = new frmBestScore(main_, store_);
    scores->show();
    scores->raise();
    scores->activateWindow();
}

} // namespace velanor
