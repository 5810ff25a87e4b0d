// Opens the real main window on a position written in the table notation,
// so that how a position looks can be seen under a window manager and
// screenshots compared at any screen size and device pixel ratio.
//
// usage: velanor_position_window POSITION_FILE [--maximized] [--grab OUT.png]
//
// With --grab the window's table is saved as it is drawn once it has been
// shown, and the program ends.

#include "store/settings_store.h"
#include "mainwindow/frmcards.h"
#include "mainwindow/table_view.h"
#include "support/position.h"

#include <QApplication>
#include <QFile>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <stdexcept>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: velanor_position_window POSITION_FILE [--maximized] [--grab OUT.png]\n");
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 2;
    }
    const std::string position = file.readAll().toStdString();
    bool maximized = false;
    QString grab;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--maximized") == 0)
            maximized = true;
        else if (std::strcmp(argv[i], "--grab") == 0 && i + 1 < argc)
            grab = QString::fromLocal8Bit(argv[++i]);
    }

    velanor::qt_settings_store store;
    velanor::frmcards window(store);
    try {
        velanor::testing::load_position(window.current_game(), position);
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
    window.refresh_table();
    if (maximized)
        window.showMaximized();
    else
        window.show();
    if (!grab.isEmpty())
        QTimer::singleShot(1000, &window, [&] {
            window.table().grab().save(grab);
            QApplication::quit();
        });
    return app.exec();
}
