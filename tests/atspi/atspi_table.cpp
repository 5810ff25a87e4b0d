// The game's window on a position given in the table notation, for the test
// that reads and plays it through the desktop accessibility bus.

#include "dialogs/settings_store.h"
#include "mainwindow/frmcards.h"
#include "mainwindow/table_view.h"
#include "support/position.h"

#include <QApplication>

#include <cstdio>
#include <exception>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velanor"));
    velanor::qt_settings_store store;
    velanor::frmcards window(store);
    if (argc > 1) {
        try {
            velanor::testing::load_position(window.current_game(), argv[1]);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "bad position: %s\n", e.what());
            return 2;
        }
    }
    window.show();
    return app.exec();
}
