// A second reference for the start-up measurement: a plain Qt main window
// with the game's three menus and its score line, and nothing of the game.
// Whatever the game's first frame costs beyond this window is the game's
// own; what this window costs beyond the empty one is Qt's for a menu bar
// and a line of text.

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("menu window"));
    for (const char* title : {"&File", "&Settings", "&Help"})
        window.menuBar()->addMenu(QString::fromLatin1(title))->addAction(QStringLiteral("&New Game"));
    auto* table = new QWidget;
    window.setCentralWidget(table);
    QFont bold = window.font();
    bold.setBold(true);
    bold.setPixelSize(13);
    int x = 8;
    for (const char* text : {"Score:", "0", "/200"}) {
        auto* label = new QLabel(QString::fromLatin1(text), table);
        label->setFont(bold);
        label->move(x, 530);
        x += label->sizeHint().width() + 4;
    }
    window.resize(800, 600);
    window.show();
    return app.exec();
}
