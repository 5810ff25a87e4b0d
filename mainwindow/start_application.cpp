#include "mainwindow/start_application.h"

#include <QByteArray>
#include <QList>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace velanor {

namespace {

QtMessageHandler qt_handler = nullptr;
// What Qt says while the application is being made, held back until it is
// known whether a display was found.
QList<std::pair<QtMsgType, QString>>* held_back = nullptr;

void hold_or_refuse(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg) {
        const QByteArray display = qgetenv("DISPLAY");
        const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
        std::fprintf(
            stderr,
            "velanor: no display was found to show the game on (DISPLAY=\"%s\", WAYLAND_DISPLAY=\"%s\").\n"
            "Start Velanor from a desktop session.\n",
            display.constData(), wayland.constData());
        std::fflush(stderr);
        std::_Exit(1);
    }
    held_back->append({type, message});
}

} // namespace

std::unique_ptr<QApplication> start_application(int& argc, char** argv)
{
    QList<std::pair<QtMsgType, QString>> messages;
    held_back = &messages;
    qt_handler = qInstallMessageHandler(hold_or_refuse);
    auto app = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(qt_handler);
    held_back = nullptr;
    // Found: what Qt said on the way goes out as it would have.
    for (const auto& [type, message] : messages) {
        switch (type) {
        case QtDebugMsg: qDebug("%s", qUtf8Printable(message)); break;
        case QtInfoMsg: qInfo("%s", qUtf8Printable(message)); break;
        case QtWarningMsg: qWarning("%s", qUtf8Printable(message)); break;
        default: qCritical("%s", qUtf8Printable(message)); break;
        }
    }
    return app;
}

} // namespace velanor
