#pragma once
// Makes the program's QApplication. Without a display to show the window
// on, Qt would end the program with advice to reinstall it and a core dump;
// instead the player is told plainly that no display was found, and the
// program ends with status 1.

#include <QApplication>

#include <memory>

namespace velanor {

std::unique_ptr<QApplication> start_application(int& argc, char** argv);

} // namespace velanor
