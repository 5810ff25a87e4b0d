#pragma once
// The error window: "Fatel Error in Subroutine " and the failed procedure's
// name, with "Resume Next" and "Close Game".

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;

namespace velanor {

class frmError : public QDialog {
    Q_OBJECT
public:
    // resume: what "Resume Next" does after the window closes;
    // close_game: closes the main window as its close box does.
    frmError(QWidget* parent, std::function<void()> resume, std::function<void()> close_game);

    // Shows the message and waits until the window is closed. A report made
    // while the window is already open replaces its message and returns at once.
    void report(const QString& message);
    QString message() const;

    QLabel* LblError;
    QPushButton* Command1;
    QPushButton* Command2;

private:
    std::function<void()> resume_;
    std::function<void()> close_game_;
};

} // namespace velanor
