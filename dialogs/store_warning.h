#pragma once
// The box that tells the player once that the settings store is not
// working: its message as plain text (it names a path, which may hold
// anything), over the main window.

#include <QMessageBox>

#include <memory>

namespace velanor {

std::unique_ptr<QMessageBox> store_warning_box(QWidget* parent, const QString& message);

} // namespace velanor
