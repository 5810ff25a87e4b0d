#pragma once
// What the main window tells a screen reader beyond the places' names: the
// status bar with the score line, and the news of each command that the
// screen shows (mainwindow/announcer.h speaks it).

#include "table_events/table_places.h"

#include <QString>

namespace velanor {

class frmcards;

namespace spoken {

// Makes the window's status bar and speaks every change of the score line
// that a player sees: a new deal's number, the solver's answers and
// messages, the full score of a won game. After every dialog and message
// the keyboard comes back to the table's focused place.
void install(frmcards& window);

// Announces what a command changed on the table: "Undo: Turned card: Queen
// of Diamonds; Ace pile 3: Diamonds, 11 cards, up to the first Jack", or
// the nothing text when nothing changed.
void changes(const QString& command, const QString& nothing, const place_names& before, const game& after);

// "Won! Score 200 of 200": said when the score line shows the full score.
QString win_sentence(const QString& score_sentence);

} // namespace spoken
} // namespace velanor
