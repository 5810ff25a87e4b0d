#pragma once
// Select Deal: the player types the number of the deal to play. The dialog
// is opened without waiting for it; the number chosen comes back as the
// signal deal_chosen, and only a number exactly as typed is ever chosen:
// anything that is not a whole number from 1 to 2147483647 is refused with
// a message that gives the range, and the dialog stays open.

#include <QDialog>

#include <cstdint>

class QDialogButtonBox;
class QLabel;
class QLineEdit;

namespace velanor {

class frmSelectDeal : public QDialog {
    Q_OBJECT
public:
    // Opens over `parent`, which it keeps from input until it closes, and
    // deletes itself once closed. `current` is offered to begin with.
    static frmSelectDeal* open_over(QWidget* parent, std::int32_t current);

    QLabel* lblPrompt;
    QLineEdit* txtDeal;
    QLabel* lblRefused; // empty until a number is refused
    QDialogButtonBox* buttons;

signals:
    void deal_chosen(std::int32_t deal);

private:
    frmSelectDeal(QWidget* parent, std::int32_t current);
    void try_accept();
};

} // namespace velanor
