#pragma once
// An accessible object with no QObject of its own and no children, inside
// a widget that makes it: a place of the table, an item of a menu, an
// announcement. What a screen reader needs to find its way up is here
// once; each kind says only its role, its text, its state and its actions.

#include <QAccessible>
#include <QPointer>
#include <QWidget>

namespace velanor {

template <typename Owner>
class child_accessible : public QAccessibleInterface {
public:
    explicit child_accessible(Owner* owner) : owner_(owner) { }

    bool isValid() const override { return !owner_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return parent() ? parent()->window() : nullptr; }
    QAccessibleInterface* parent() const override
    {
        return owner_ ? QAccessible::queryAccessibleInterface(owner_.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override { }

protected:
    Owner* owner() const { return owner_.data(); }

private:
    QPointer<Owner> owner_;
};

} // namespace velanor
