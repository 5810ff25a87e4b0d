// The floor of the screen measurements: a plain Qt window of the game's
// first size that draws nothing of its own. Whatever the game costs beyond
// this window is the game's.

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("empty window"));
    window.resize(800, 600);
    window.show();
    return app.exec();
}
