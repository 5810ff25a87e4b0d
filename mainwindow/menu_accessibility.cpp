/*
 * Answers Qt's accessibility queries for a shortcuts_menu. Once install has registered the
 * factory, Qt gets a menu_accessible for such a menu, and that makes an item_accessible for an
 * action when its child is first asked for. The items are registered with Qt and their ids kept in
 * the menu's map, so the same action gives the same interface until the menu's interface goes and
 * deletes them. Text, ticks and places are read from the live action at each query, not stored.
 */
#include "mainwindow/menu_accessibility.h"

#include "mainwindow/child_accessible.h"
#include "mainwindow/shortcuts_menu.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QMenuBar>
#include <QPointer>

#include <map>

namespace velanor::menu_accessibility {

namespace {

// One item of a menu; it has no object of its own.
class item_accessible : public child_accessible<shortcuts_menu>, public QAccessibleActionInterface {
public:
    item_accessible(shortcuts_menu* menu, QAction* action) : child_accessible(menu), action_(action) { }

    // The action can be deleted while its interface is still registered, so the methods that read
    // it ask this first and give an empty or plain answer when it is gone.
    bool isValid() const override { return child_accessible::isValid() && !action_.isNull(); }
    QAccessible::Role role() const override
    {
        if (!isValid())
            return QAccessible::MenuItem;
        if (action_->isSeparator())
            return QAccessible::Separator;
        return action_->isCheckable() ? QAccessible::CheckBox : QAccessible::MenuItem;
    }
    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        // The ampersand only marks the mnemonic letter: "&Undo" is read as "Undo".
        if (t == QAccessible::Name)
            return QString(action_->text()).remove(QLatin1Char('&'));
        if (t == QAccessible::Accelerator) {
            QStringList keys;
            for (const QKeySequence& k : action_->shortcuts())
                keys << k.toString(QKeySequence::NativeText);
            return keys.join(QStringLiteral(", "));
        }
        return {};
    }
    QRect rect() const override
    {
        if (!isValid())
            return {};
        // actionGeometry is relative to the menu, while accessibility rectangles are in screen
        // coordinates; only the corner needs mapping.
        const QRect r = owner()->actionGeometry(action_);
        return {owner()->mapToGlobal(r.topLeft()), r.size()};
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid())
            return s;
        s.focusable = true;
        // With the visibility test, an item of a closed menu is not reported as focused.
        s.focused = owner()->isVisible() && owner()->activeAction() == action_;
        s.checkable = action_->isCheckable();
        s.checked = action_->isChecked();
        s.disabled = !action_->isEnabled();
        s.invisible = !action_->isVisible() || !owner()->isVisible();
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override
    {
        if (name == pressAction() && isValid())
            action_->trigger();
    }
    // The keys are given by text() as the accelerator instead.
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // Becomes null by itself when the action is deleted, which isValid relies on.
    QPointer<QAction> action_;
};

class menu_accessible : public QAccessibleWidget {
public:
    explicit menu_accessible(shortcuts_menu* menu) : QAccessibleWidget(menu, QAccessible::PopupMenu) { }
    ~menu_accessible() override
    {
        // The items belong to no object whose end would remove them from Qt's registry, so they
        // are deleted here by id.
        for (const auto& [action, id] : items_)
            QAccessible::deleteAccessibleInterface(id);
    }

    // Separators and hidden actions count too, so that a child's index is its index in actions().
    int childCount() const override { return static_cast<int>(menu()->actions().size()); }
    QAccessibleInterface* child(int index) const override
    {
        // value() gives null for an index out of range, negative ones included.
        QAction* action = menu()->actions().value(index);
        if (!action)
            return nullptr;
        // Made once per action and then found again: indexOfChild compares pointers, so a fresh
        // interface at each call would never match.
        auto found = items_.find(action);
        if (found == items_.end())
            found =
                items_
                    .emplace(action,
                             QAccessible::registerAccessibleInterface(new item_accessible(menu(), action)))
                    .first;
        return QAccessible::accessibleInterface(found->second);
    }
    int indexOfChild(const QAccessibleInterface* c) const override
    {
        for (int i = 0; i < childCount(); ++i)
            if (child(i) == c)
                return i;
        return -1;
    }
    QAccessibleInterface* focusChild() const override
    {
        // With no active action the index is -1, and no child has the focus.
        const int index = static_cast<int>(menu()->actions().indexOf(menu()->activeAction()));
        return index >= 0 ? child(index) : nullptr;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        for (int i = 0; i < childCount(); ++i)
            if (QAccessibleInterface* c = child(i); c && c->rect().contains(x, y))
                return c;
        return nullptr;
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return QString(menu()->title()).remove(QLatin1Char('&'));
        return QAccessibleWidget::text(t);
    }
    // The menu bar's item that opens the menu, as in Qt's own menus: the
    // screen reader then speaks no window around it.
    QAccessibleInterface* parent() const override
    {
        // Looks through each menu bar holding this menu's action for the item whose first child is
        // this interface. If none matches, the widget's usual parent is given.
        for (QObject* o : menu()->menuAction()->associatedObjects())
            if (auto* bar = qobject_cast<QMenuBar*>(o))
                if (QAccessibleInterface* items = QAccessible::queryAccessibleInterface(bar))
                    for (int i = 0; i < items->childCount(); ++i)
                        if (QAccessibleInterface* item = items->child(i); item && item->child(0) == this)
                            return item;
        return QAccessibleWidget::parent();
    }

private:
    // The cast holds because the constructor takes nothing but a shortcuts_menu.
    shortcuts_menu* menu() const { return static_cast<shortcuts_menu*>(widget()); }
    // Mutable because child() is const, yet fills the map as items are asked for.
    mutable std::map<QAction*, QAccessible::Id> items_;
};

QAccessibleInterface* factory(const QString&, QObject* object)
{
    // The object's class decides, not the key; null leaves other objects to Qt's other factories.
    if (auto* menu = qobject_cast<shortcuts_menu*>(object))
        return new menu_accessible(menu);
    return nullptr;
}

} // namespace

void install()
{
    static bool installed = false;
    if (!installed)
        QAccessible::installFactory(&factory);
    installed = true;
}

} // namespace velanor::menu_accessibility
