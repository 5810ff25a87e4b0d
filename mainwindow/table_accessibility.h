#pragma once
// The card table as a screen reader meets it: an accessible list with one
// item per place (the tablet, its turned card, the four ace piles, the ten
// columns), each named for what a player sees there, the focused place
// carrying the focused state. What keyboard play does is announced
// (mainwindow/announcer.h).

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
// After the table changed: a name change for each place whose name is new.
void table_changed(table_view& table);

// "Score 17 of 200".
QString score_sentence(const QString& score);

} // namespace table_accessibility
} // namespace velanor
