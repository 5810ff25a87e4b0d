#pragma once
// Shows the help file "Velanor.hlp", a simple HTML file we ship, in a small
// viewer window of our own. The file is looked for beside the program and in
// its installed data folder, never in the current folder.

#include <QString>
#include <QStringList>

#include <memory>

class QTextBrowser;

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
    // we ship is not shown either, and the player is told so.
    void show_help_file();
    QTextBrowser* window() const { return browser_.get(); }

private:
    QStringList folders_;
    std::unique_ptr<QTextBrowser> browser_;
};

} // namespace velanor
