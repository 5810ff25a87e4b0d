/*
 * Runs QColorDialog without blocking and turns its `finished` signal into one call of `chosen`,
 * with the packed colour or nullopt.
 */
#include "dialogs/color_picker.h"

#include "dialogs/colors.h"

#include <QColorDialog>

namespace velanor {

void pick_color_with_qt(QWidget* parent, std::int32_t start, color_chosen chosen)
{
    auto* dialog = new QColorDialog(from_color_value(start), parent);
    QObject::connect(dialog, &QColorDialog::finished, dialog,
                     [dialog, chosen = std::move(chosen)](int result) {
                         const QColor color = dialog->selectedColor();
                         // The deletion is only posted, so the dialog and this lambda, which holds
                         // `chosen`, outlast the call below.
                         dialog->deleteLater();
                         if (result == QDialog::Accepted && color.isValid())
                             chosen(to_color_value(color));
                         else
                             chosen(std::nullopt);
                     });
    dialog->open();
}

} // namespace velanor
