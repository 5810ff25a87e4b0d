/*
 * Builds menus whose key column holds every shortcut of an action, not just the first. For an
 * action with several keys, the style option's text gets a tab and the joined list. Since Qt sizes
 * that column by first keys, the same extra width is added to the reserved column and, through a
 * proxy style, to each item's size.
 */
#include "mainwindow/shortcuts_menu.h"

#include "mainwindow/menu_accessibility.h"

#include <QAction>
#include <QFontMetrics>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

#include <algorithm>

namespace velanor {

namespace {

QString keys_text(const QAction* action)
{
    QStringList shown;
    for (const QKeySequence& key : action->shortcuts())
        shown << key.toString(QKeySequence::NativeText);
    return shown.join(QStringLiteral(", "));
}

// Makes each item as much wider as the longer keys need.
class wider_items : public QProxyStyle {
public:
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override
    {
        QSize s = QProxyStyle::sizeFromContents(type, option, size, widget);
        // The cast yields null for a null widget or another kind of menu, which then keeps its
        // ordinary size.
        if (const auto* menu = dynamic_cast<const shortcuts_menu*>(widget); menu && type == CT_MenuItem)
            s.rwidth() += menu->extra_keys_width();
        return s;
    }
};

} // namespace

shortcuts_menu::shortcuts_menu(const QString& title, QWidget* parent) : QMenu(title, parent)
{
    menu_accessibility::install();
    auto* style = new wider_items;
    // setStyle takes no ownership, so the menu becomes the style's parent and deletes it.
    style->setParent(this);
    setStyle(style);
}

int shortcuts_menu::extra_keys_width() const
{
    const QFontMetrics metrics(font());
    int all = 0;
    int first = 0;
    for (const QAction* a : actions())
        if (a->isVisible() && !a->shortcuts().isEmpty()) {
            all = std::max(all, metrics.horizontalAdvance(keys_text(a)));
            first =
                std::max(first, metrics.horizontalAdvance(a->shortcut().toString(QKeySequence::NativeText)));
        }
    // The widest list and the widest first key may belong to different actions: lists 90 and 40
    // wide with first keys 42 and 40 give 90 - 42 = 48.
    return all - first;
}

void shortcuts_menu::initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const
{
    QMenu::initStyleOption(option, action);
    option->reservedShortcutWidth += extra_keys_width();
    if (action->shortcuts().size() < 2 || action->text().contains(QLatin1Char('\t')))
        return;
    // The menu draws what follows the tab as the keys' column.
    option->text = action->text() + QLatin1Char('\t') + keys_text(action);
}

} // namespace velanor
