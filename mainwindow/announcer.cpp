#include "mainwindow/announcer.h"

#include "mainwindow/child_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QPointer>
#include <QTimer>

#include <deque>

namespace velanor {

namespace {

QPointer<spoken_status> the_status;

// Announcements kept alive after they were shown: Orca may reach the event
// of one a moment after the next was made, and asks the object for its name
// then.
constexpr std::size_t kept_announcements = 8;

// One announcement: a notification that has no object of its own.
class notification_accessible : public child_accessible<spoken_status> {
public:
    notification_accessible(spoken_status* status, QString text)
        : child_accessible(status), text_(std::move(text))
    {
    }

    QAccessible::Role role() const override { return QAccessible::Notification; }
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? text_ : QString(); }
    QRect rect() const override { return {}; }
    QAccessible::State state() const override { return {}; }

private:
    QString text_;
};

std::deque<QAccessible::Id>& shown_announcements()
{
    static std::deque<QAccessible::Id> ids;
    return ids;
}

void forget_announcements()
{
    for (const QAccessible::Id id : shown_announcements())
        QAccessible::deleteAccessibleInterface(id);
    shown_announcements().clear();
}

// The status bar: its name is the score line's sentence, its one child the
// newest announcement.
class status_accessible : public QAccessibleWidget {
public:
    explicit status_accessible(spoken_status* status) : QAccessibleWidget(status, QAccessible::StatusBar) { }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<const spoken_status*>(widget())->status_text();
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return shown_announcements().empty() ? 0 : 1; }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 && !shown_announcements().empty()
            ? QAccessible::accessibleInterface(shown_announcements().back())
            : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* c) const override { return c && c == child(0) ? 0 : -1; }
};

QAccessibleInterface* status_factory(const QString&, QObject* object)
{
    if (auto* status = qobject_cast<spoken_status*>(object))
        return new status_accessible(status);
    return nullptr;
}

// Qt sends an accessibility event for every new text of a label. The
// update handler sees them all on their way to the platform.
void watch_update(QAccessibleEvent* event);

void pass_on(QAccessibleEvent* event)
{
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(&watch_update);
}

} // namespace

void label_name_changed(const QObject* object)
{
    if (!the_status)
        return;
    for (const spoken_status::watched_label& w : the_status->watched_)
        if (w.label == object) {
            the_status->label_changed(w.label);
            return;
        }
}

namespace {

// A widget that keeps its own focus among children that have no object of
// their own (the card table's places) says so in this property: the
// screen reader is told of the focused child, not of the widget.
QAccessibleInterface* focused_child(QAccessibleEvent* event)
{
    QObject* object = event->object();
    if (event->type() != QAccessible::Focus || !object || !object->property(focus_in_children).toBool())
        return nullptr;
    QAccessibleInterface* widget = QAccessible::queryAccessibleInterface(object);
    return widget ? widget->focusChild() : nullptr;
}

void watch_update(QAccessibleEvent* event)
{
    if (QAccessibleInterface* child = focused_child(event)) {
        QAccessibleEvent focus(child, QAccessible::Focus);
        pass_on(&focus);
        return;
    }
    pass_on(event);
    if (event->type() == QAccessible::NameChanged && event->object())
        label_name_changed(event->object());
}

} // namespace

void announce(const QString& text)
{
    if (the_status)
        the_status->say(text);
}

spoken_status::spoken_status(QWidget* window, std::function<QString()> status_text)
    : QWidget(window), status_text_(std::move(status_text))
{
    setObjectName(QStringLiteral("spoken_status"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 0, 0);
    static bool installed = false;
    if (!installed) {
        QAccessible::installFactory(&status_factory);
        QAccessible::installUpdateHandler(&watch_update);
        installed = true;
    }
    the_status = this;
}

spoken_status::~spoken_status()
{
    forget_announcements();
}

void spoken_status::speak_changes_of(const QLabel* label, wording spoken)
{
    watched_.push_back({label, std::move(spoken)});
}

void spoken_status::label_changed(const QLabel* label)
{
    for (watched_label& w : watched_) {
        if (w.label != label)
            continue;
        const QString shown = label->accessibleName().isEmpty() ? label->text() : label->accessibleName();
        // Said once the event that changed the label is done: after the
        // news of the key that caused it.
        const QString text = w.spoken(shown);
        if (!text.isEmpty())
            QTimer::singleShot(0, this, [this, text] { say(text); });
        return;
    }
}

void spoken_status::say(const QString& text)
{
    if (text.isEmpty())
        return;
    auto* note = new notification_accessible(this, text);
    shown_announcements().push_back(QAccessible::registerAccessibleInterface(note));
    while (shown_announcements().size() > kept_announcements) {
        QAccessible::deleteAccessibleInterface(shown_announcements().front());
        shown_announcements().pop_front();
    }
    QAccessibleEvent shown(note, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

QString spoken_status::last_announcement() const
{
    if (shown_announcements().empty())
        return {};
    QAccessibleInterface* note = QAccessible::accessibleInterface(shown_announcements().back());
    return note ? note->text(QAccessible::Name) : QString();
}

} // namespace velanor
