#pragma once
// The card table as a screen reader meets it: an accessible list with one
// item per place (the tablet, its turned card, the four ace piles, the ten
// columns), each named for what a player sees there, the focused place
// carrying the focused state, and the score line read as one sentence.
// What keyboard play does is announced through the accessibility events.

#include <QString>

class QAccessibleInterface;
class QObject;

namespace velanor {

class table_view;

namespace table_accessibility {

// Makes Qt give the table its accessible list; call once before the window is shown.
void install();

// The interface Qt asks for a table_view, or nullptr for other objects.
QAccessibleInterface* factory(const QString& class_name, QObject* object);

// After the keyboard focus moved among the places.
void focus_moved(table_view& table);
// After the table changed: every place's name may be new.
void table_changed(table_view& table);
// A sentence for the screen reader to speak: what was picked up or moved,
// or why a move was refused. Kept as the table's description.
void announce(table_view& table, const QString& text);

// "Score 17 of 200".
QString score_sentence(const QString& score);

} // namespace table_accessibility
} // namespace velanor
