#pragma once
// Help > About: the program's name, version, licence and icon.

class QMessageBox;
class QWidget;

namespace velanor {

// A new About box over `parent`, deleted when it closes; the caller shows it.
QMessageBox* make_about_box(QWidget* parent);

} // namespace velanor
