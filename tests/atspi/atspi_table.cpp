// The game's window on a position given in the table notation, for the test
// that reads and plays it through the desktop accessibility bus.

#include "store/settings_store.h"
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
    // The help file, where the test says it lies.
    if (const QString help = qEnvironmentVariable("VELANOR_HELP_DIR"); !help.isEmpty())
        window.set_help_folders({help});
    window.show();
    return app.exec();
}
