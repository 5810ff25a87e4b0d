#pragma once
// What the three game dialogs share: each is shown without waiting over the
// disabled main window, is deleted when it closes (so that its load runs anew
// at every showing), and runs its unload exactly once, whichever way it is
// closed: its own buttons, the close box, Alt+F4 or Escape.

#include <QDialog>

namespace velanor {

class modeless_dialog : public QDialog {
    Q_OBJECT
public:
    // Escape closes the dialog like its close box, through the unload.
    void reject() override { close(); }

protected:
    modeless_dialog(QWidget* parent, Qt::WindowFlags flags);

    // Runs once, when the dialog closes.
    virtual void unload() = 0;

    void closeEvent(QCloseEvent* event) override;

private:
    bool unloaded_ = false;
};

// The window flags of a dialog with a caption, a fixed single border, a close
// box and no minimise or maximise button.
Qt::WindowFlags fixed_dialog_flags();

} // namespace velanor
