#pragma once
// Shows the help file "Velanor.hlp", a simple HTML file we ship, in a small
// viewer window of our own. The file is looked for beside the program and in
// its installed data folder, never in the current folder.

#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>

class QRect;
class QTextBrowser;
class QWidget;

namespace velanor {

class help_viewer {
public:
    // Looks for the help file in these folders, in order.
    explicit help_viewer(QStringList folders = search_folders());
    ~help_viewer();

    // Beside the program, then the installed data folder.
    static QStringList search_folders();
    // The help file's path, or empty when there is none.
    QString find_help_file() const;

    // Opens the file at its start, or leaves an open viewer as it is.
    // Without a help file nothing is shown; a file too large to be the one
    // we ship is not shown either, and the player is told so in a box that
    // this returns without waiting for (modal to `beside`). A new viewer
    // opens beside `beside` (the game's window), where the screen has room.
    void show_help_file(QWidget* beside = nullptr);
    QTextBrowser* window() const { return browser_.get(); }
    // The space in pixels between the window's edges and the help text.
    static constexpr int text_margin = 14;
    // Closes the viewer, if it is open.
    void close();

    // Where a window of `size` goes beside `main` on a screen whose free area
    // is `screen`: to its right, else to its left, else over its right side,
    // always inside the screen.
    static QRect place_beside(const QRect& main, QSize size, const QRect& screen);

private:
    QStringList folders_;
    std::unique_ptr<QTextBrowser> browser_;
};

} // namespace velanor
