#include "dialogs/store_warning.h"

namespace velanor {

std::unique_ptr<QMessageBox> store_warning_box(QWidget* parent, const QString& message)
{
    auto box = std::make_unique<QMessageBox>(QMessageBox::Warning, QStringLiteral("Velanor"), message,
                                             QMessageBox::Ok, parent);
    box->setTextFormat(Qt::PlainText);
    return box;
}

} // namespace velanor
