// Velanor: a patience card game.

#include "dialogs/focus_style.h"
#include "dialogs/settings_store.h"
#include "mainwindow/frmcards.h"

#include <QApplication>
#include <QMessageBox>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velanor"));
    velanor::use_focus_style(app);
    velanor::qt_settings_store store;
    velanor::frmcards window(store);
    store.on_write_failure([&window](const QString& message) {
        QMessageBox::warning(&window, QStringLiteral("Velanor"), message);
    });
    window.show();
    return app.exec();
}
