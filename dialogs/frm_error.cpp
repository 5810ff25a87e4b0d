/*
 * Shows a failure message in a small modal window and holds the caller until the player answers.
 * The constructor builds the window once; report() fills the label and runs the loop, so one
 * object can serve many reports. Each button runs its stored function, if there is one, while the
 * title bar's close box runs neither.
 */
#include "dialogs/frm_error.h"

#include "dialogs/twips.h"

#include <QLabel>
#include <QPushButton>

namespace velanor {

frmError::frmError(QWidget* parent, std::function<void()> resume, std::function<void()> close_game)
    : QDialog(parent,
              Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      resume_(std::move(resume)),
      close_game_(std::move(close_game))
{
    setWindowTitle(QStringLiteral("Error"));
    setFixedSize(twips::size(3765, 1500));
    setModal(true);
    LblError = new QLabel(this);
    LblError->setObjectName(QStringLiteral("LblError"));
    LblError->setGeometry(twips::rect(120, 120, 3492, 612));
    LblError->setWordWrap(true);
    LblError->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Command1 = new QPushButton(QStringLiteral("Resume Next"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(twips::rect(120, 960, 1572, 372));
    Command2 = new QPushButton(QStringLiteral("Close Game"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(twips::rect(2040, 960, 1572, 372));
    setTabOrder(Command1, Command2);

    connect(Command1, &QPushButton::clicked, this, [this] {
        // Hides the window first; exec() returns once this handler ends, so resume_ runs before
        // report() does.
        accept();
        if (resume_)
            resume_();
    });
    connect(Command2, &QPushButton::clicked, this, [this] {
        if (close_game_)
            close_game_();
        reject();
    });
}

// Waits, in a loop of its own: "Resume Next" carries on with the failed
// procedure's next statement, so the procedure cannot return before the
// player has chosen.
void frmError::report(const QString& message)
{
    LblError->setText(message);
    // A second exec() would nest another loop inside the one already waiting.
    if (isVisible())
        return;
    exec();
}

QString frmError::message() const
{
    return LblError->text();
}

} // namespace velanor
