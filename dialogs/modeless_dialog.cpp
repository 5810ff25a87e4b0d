#include "dialogs/modeless_dialog.h"

#include <QCloseEvent>

namespace velanor {

modeless_dialog::modeless_dialog(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
}

void modeless_dialog::closeEvent(QCloseEvent* event)
{
    // QDialog's own handling would route the close through reject(), which
    // here closes again; the unload is all a close needs.
    event->accept();
    if (unloaded_)
        return;
    unloaded_ = true;
    unload();
}

Qt::WindowFlags fixed_dialog_flags()
{
    return Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
        Qt::WindowCloseButtonHint;
}

} // namespace velanor
