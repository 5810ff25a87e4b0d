/*
 * Asks for a deal number and hands back only one that read_deal_number accepts. open_over builds
 * the dialog and returns at once, so the caller connects to deal_chosen on the pointer it gets
 * back. OK runs try_accept, which either shows the allowed range and leaves the box ready for
 * another try, or closes the dialog and then emits the number. Cancel closes it with no number
 * sent.
 */
#include "dialogs/frm_select_deal.h"

#include "dialogs/modeless_dialog.h"
#include "engine/deal_number.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velanor {

frmSelectDeal::frmSelectDeal(QWidget* parent, std::int32_t current) : QDialog(parent, fixed_dialog_flags())
{
    setObjectName(QStringLiteral("frmSelectDeal"));
    setWindowTitle(QStringLiteral("Select Deal"));
    auto* layout = new QVBoxLayout(this);
    lblPrompt = new QLabel(QStringLiteral("&Deal number (1 to 2147483647):"), this);
    txtDeal = new QLineEdit(QString::number(current), this);
    txtDeal->setObjectName(QStringLiteral("txtDeal"));
    txtDeal->setMaxLength(64); // room to see what was typed, never a number read in part
    txtDeal->selectAll();
    lblPrompt->setBuddy(txtDeal);
    lblRefused = new QLabel(this);
    lblRefused->setObjectName(QStringLiteral("lblRefused"));
    lblRefused->hide();
    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(lblPrompt);
    layout->addWidget(txtDeal);
    layout->addWidget(lblRefused);
    layout->addWidget(buttons);
    // Holds the dialog at the layout's size hint, so it grows when the refusal line appears and
    // shrinks again when that line is hidden.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(buttons, &QDialogButtonBox::accepted, this, &frmSelectDeal::try_accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A new try clears the old refusal.
    connect(txtDeal, &QLineEdit::textEdited, this, [this] {
        lblRefused->clear();
        lblRefused->hide();
        txtDeal->setAccessibleDescription({});
    });
}

frmSelectDeal* frmSelectDeal::open_over(QWidget* parent, std::int32_t current)
{
    auto* dialog = new frmSelectDeal(parent, current);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open(); // window modal, without an event loop of its own
    return dialog;
}

void frmSelectDeal::try_accept()
{
    const std::optional<std::int32_t> deal = read_deal_number(txtDeal->text().toStdString());
    if (!deal) {
        const QString why =
            QString::fromUtf8(deal_number_range.data(), static_cast<qsizetype>(deal_number_range.size()));
        lblRefused->setText(why);
        lblRefused->show();
        txtDeal->setAccessibleDescription(why); // read with the box the focus goes back to
        txtDeal->setFocus();
        txtDeal->selectAll();
        return;
    }
    // Closing only schedules the deletion for the event loop, so the object still exists for the
    // emit that follows, and receivers run with the dialog already hidden.
    accept();
    emit deal_chosen(*deal);
}

} // namespace velanor
