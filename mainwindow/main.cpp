// Velanor: a patience card game.

#include "dialogs/focus_style.h"
#include "store/settings_store.h"
#include "dialogs/store_warning.h"
#include "mainwindow/backing_store_warmer.h"
#include "mainwindow/frmcards.h"
#include "mainwindow/table_view.h"
#include "mainwindow/start_application.h"
#include "mainwindow/start_up_warmer.h"

int main(int argc, char* argv[])
{
    // Declared first, so that it goes last: the helpers end before it.
    std::unique_ptr<QApplication> app;
    // Fonts and the like are readied beside the application and the window
    // as they are built.
    velanor::start_up_warmer warmer;
    app = velanor::start_application(argc, argv);
    warmer.application_made();
    QApplication::setApplicationName(QStringLiteral("Velanor"));
    velanor::use_focus_style(*app);
    velanor::qt_settings_store store;
    velanor::frmcards window(store);
    // The buffer the first frame is painted into is readied while it is shown.
    const velanor::backing_store_warmer first_frame(window);
    window.show();
    // Set once the window is up: a store that cannot be read is told over it,
    // once the handler that met the problem has returned.
    store.on_write_failure([&window](const QString& message) {
        velanor::show_store_warning_later(&window, &window.table(), message);
    });
    return app->exec();
}
