/*
 * Answers a screen reader's questions about the card table with one list interface and an item per
 * place. The items keep no card data: names, frames and states are worked out from the live table
 * on each question. The list keeps its items' ids and the names last sent. Qt reaches it through
 * the factory that install registers; focus_moved and table_changed then look up that same list
 * and send events for its items.
 */
#include "mainwindow/table_accessibility.h"

#include "mainwindow/child_accessible.h"
#include "mainwindow/table_view.h"
#include "table_events/table_places.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>

#include <array>
#include <vector>

namespace velanor::table_accessibility {

namespace {

// One place of the table. It has no object of its own: the table's
// interface makes the sixteen, registers them and deletes them.
class place_accessible : public child_accessible<table_view>, public QAccessibleActionInterface {
public:
    place_accessible(table_view* table, int place) : child_accessible(table), place_(place) { }

    // A table without a keyboard_play has no valid places. The methods that dereference keyboard()
    // test this first.
    bool isValid() const override { return child_accessible::isValid() && owner()->keyboard() != nullptr; }
    QAccessible::Role role() const override { return QAccessible::ListItem; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        // News is announced, never kept here: a description would be read
        // again, stale, whenever the focus comes back.
        if (t == QAccessible::Name)
            return QString::fromStdString(describe_place(owner()->keyboard()->table(), place_));
        return {};
    }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        // Each side moves in by 5 pixels, so a frame 90 wide gives an item 80 wide. Only the
        // corner is mapped to the screen; the size carries over unchanged.
        const QRect local = owner()->focus_frame_rect(place_).adjusted(5, 5, -5, -5);
        return QRect(owner()->mapToGlobal(local.topLeft()), local.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid())
            return s;
        s.focusable = true;
        s.selectable = true;
        const keyboard_play& keys = *owner()->keyboard();
        // Without the hasFocus test an item would claim the focus while another widget has it.
        s.focused = owner()->hasFocus() && keys.focus() == place_;
        s.selected = keys.held_place() == place_;
        s.invisible = !owner()->isVisible();
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The class has two interface bases, so the cast picks the address of the action part; a
        // bare this would become a void pointer to the wrong base.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    // A screen reader's own "focus" moves the keyboard focus here.
    QStringList actionNames() const override { return {setFocusAction()}; }
    void doAction(const QString& name) override
    {
        if (name != setFocusAction() || !isValid())
            return;
        owner()->setFocus();
        owner()->focus_place(place_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    int place_;
};

// The table: a list of the sixteen places. The score line is read in the
// window's status bar.
class table_accessible : public QAccessibleWidget {
public:
    explicit table_accessible(table_view* table)
        : QAccessibleWidget(table, QAccessible::List, QStringLiteral("Card table"))
    {
        for (int p = 0; p < place_count; ++p) {
            auto* place = new place_accessible(table, p);
            // Registering hands the item to Qt's accessibility cache, which owns it from here on;
            // the id at index p is the way back to place p.
            ids_[static_cast<std::size_t>(p)] = QAccessible::registerAccessibleInterface(place);
        }
    }
    ~table_accessible() override
    {
        for (const QAccessible::Id id : ids_)
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return place_count; }
    QAccessibleInterface* child(int index) const override
    {
        if (index >= 0 && index < place_count)
            return QAccessible::accessibleInterface(ids_[static_cast<std::size_t>(index)]);
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (int p = 0; p < place_count; ++p)
            if (QAccessible::accessibleInterface(ids_[static_cast<std::size_t>(p)]) == child)
                return p;
        return -1;
    }
    QAccessibleInterface* focusChild() const override
    {
        const table_view* table = view();
        if (!table->hasFocus() || !table->keyboard())
            return nullptr;
        return child(table->keyboard()->focus());
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // x and y are screen coordinates, as rect() gives them. Where frames overlap, the lower
        // place number wins.
        for (int p = 0; p < childCount(); ++p)
            if (QAccessibleInterface* c = child(p); c && c->rect().contains(x, y))
                return c;
        return nullptr;
    }
    // The places whose names differ from those last sent, remembered as sent.
    std::vector<int> renamed_places()
    {
        // sent_names_ starts out empty, so the first call returns each place that has a name. A
        // second call with no change in between returns nothing, so the caller must send what it
        // gets.
        std::vector<int> renamed;
        for (int p = 0; p < place_count; ++p) {
            const QString name = child(p)->text(QAccessible::Name);
            QString& sent = sent_names_[static_cast<std::size_t>(p)];
            if (name != sent) {
                renamed.push_back(p);
                sent = name;
            }
        }
        return renamed;
    }

private:
    table_view* view() const { return static_cast<table_view*>(widget()); }

    std::array<QAccessible::Id, place_count> ids_{};
    std::array<QString, place_count> sent_names_{};
};

} // namespace

QAccessibleInterface* factory(const QString&, QObject* object)
{
    if (auto* table = qobject_cast<table_view*>(object))
        return new table_accessible(table);
    return nullptr;
}

void install()
{
    static bool installed = false;
    if (!installed)
        QAccessible::installFactory(&factory);
    installed = true;
}

void focus_moved(table_view& table)
{
    if (!table.hasFocus() || !table.keyboard())
        return;
    // The first query makes the list through the factory; later ones return the cached interface,
    // so its items keep their ids.
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&table);
    if (QAccessibleInterface* place = list ? list->child(table.keyboard()->focus()) : nullptr) {
        QAccessibleEvent event(place, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
}

void table_changed(table_view& table)
{
    // renamed_places belongs to table_accessible alone, hence the cast, which also gives null when
    // Qt has no interface.
    auto* list = dynamic_cast<table_accessible*>(QAccessible::queryAccessibleInterface(&table));
    if (!list || !table.keyboard())
        return;
    for (const int p : list->renamed_places()) {
        QAccessibleEvent event(list->child(p), QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

QString score_sentence(const QString& score)
{
    // spoken::win_sentence compares the whole sentence for a score of 200 with the one shown, so
    // both must keep the same wording.
    return QStringLiteral("Score %1 of 200").arg(score);
}

} // namespace velanor::table_accessibility
