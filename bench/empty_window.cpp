// The floor of the screen measurements: a plain Qt window of the game's
// first size that draws nothing of its own. Whatever the game costs beyond
// this window is the game's.
//
//   velanor_empty_window [--tick MS]
//
// With --tick it also runs a timer that wakes the program every MS
// milliseconds and does nothing, so that the cost of a timer's wake-ups can
// be told apart from what the game does in them.

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("empty window"));
    window.resize(800, 600);
    window.show();
    QTimer tick;
    if (argc == 3 && std::strcmp(argv[1], "--tick") == 0) {
        QObject::connect(&tick, &QTimer::timeout, [] {});
        tick.start(std::atoi(argv[2]));
    }
    return app.exec();
}
