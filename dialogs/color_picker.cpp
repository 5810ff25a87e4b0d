/*
 * Wraps Qt's modal colour dialog, converting the stored integer both ways.
 */
#include "dialogs/color_picker.h"

#include "dialogs/colors.h"

#include <QColorDialog>

namespace velanor {

std::optional<std::int32_t> pick_color_with_qt(QWidget* parent, std::int32_t start)
{
    const QColor chosen = QColorDialog::getColor(from_color_value(start), parent);
    // getColor returns an invalid colour when the player cancels.
    if (!chosen.isValid())
        return std::nullopt;
    return to_color_value(chosen);
}

} // namespace velanor
