#pragma once
// A menu that shows every key of an action beside it ("Ctrl+U, Ctrl+Z"),
// where Qt's own shows only the first.

#include <QMenu>

namespace velanor {

class shortcuts_menu : public QMenu {
    Q_OBJECT
public:
    shortcuts_menu(const QString& title, QWidget* parent);

    // How much wider the keys' column is than Qt makes it: Qt measures the
    // first key of each action only.
    int extra_keys_width() const;

protected:
    void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override;
};

} // namespace velanor
