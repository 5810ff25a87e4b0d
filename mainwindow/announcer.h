#pragma once
// What a screen reader says of the game's news. Everything the game wants
// spoken goes through announce(): the result of a key, of a menu command, a
// change of the score line's status.
//
// Orca 43 speaks no name or description change that Qt 6.4 sends (Qt sends
// the object where the new text belongs), and Qt 6.4 has no announcement
// event. What it does speak is a notification inside a status bar that
// becomes showing: it reads the notification's own name, with no role word.
// So the window holds a status bar, named for the score, the deal and the
// solver's answer, and each announcement is a new notification in it, shown
// once. A new object for each keeps two quick announcements apart: Orca reads
// a notification's name when it gets to its event, after the next one may
// have been made.

#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QLabel;

namespace velanor {

// Speaks text through the window's status bar; nothing when there is none.
void announce(const QString& text);

// Set true on a widget whose focus lies on one of its accessible children
// (its interface's focusChild()): the screen reader is told of that child
// when the widget takes the focus.
inline constexpr const char* focus_in_children = "velanor_focus_in_children";

// The status bar of the main window: no size and no pixels of its own, only
// an object for the screen reader.
class spoken_status : public QWidget {
    Q_OBJECT
public:
    // status_text gives the status bar's name when asked: the score line's
    // sentence. Only one exists at a time.
    spoken_status(QWidget* window, std::function<QString()> status_text);
    ~spoken_status() override;

    // Each new text of the label (its accessible name, where it has one)
    // is given to wording, and what that returns is announced: nothing
    // when it returns nothing.
    using wording = std::function<QString(const QString& shown)>;
    void speak_changes_of(const QLabel* label, wording spoken);

    void say(const QString& text);
    QString status_text() const { return status_text_ ? status_text_() : QString(); }
    // The newest announcement, or nothing before the first.
    QString last_announcement() const;

private:
    struct watched_label {
        const QLabel* label;
        wording spoken;
    };
    void label_changed(const QLabel* label);
    friend void label_name_changed(const QObject* object);

    std::function<QString()> status_text_;
    std::vector<watched_label> watched_;
};

} // namespace velanor
