#pragma once
// The box that tells the player once that the settings store is not
// working: its message as plain text (it names a path, which may hold
// anything), over the main window.
//
// The store finds its problem in the middle of a save, deep in a game
// procedure: the box is shown only once that handler has returned, and it
// does not wait (no event loop of its own runs inside the game's).

#include <QMessageBox>

#include <memory>

namespace velanor {

std::unique_ptr<QMessageBox> store_warning_box(QWidget* parent, const QString& message);

// Queues the box over `window`, window-modal; when it is closed the
// keyboard goes back to `focus_after` (the table).
void show_store_warning_later(QWidget* window, QWidget* focus_after, const QString& message);

} // namespace velanor
