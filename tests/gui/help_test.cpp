// The help file is shown in a viewer of our own, found beside the program or
// in its data folder; without it nothing happens.

#include "mainwindow/help_viewer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTextBrowser>

#include <gtest/gtest.h>

namespace velanor {
namespace {

// Writes a help file with the given text into a folder.
bool write_help_file(const QTemporaryDir& folder, const char* text)
{
    QFile file(QDir(folder.path()).absoluteFilePath(QStringLiteral("Velanor.hlp")));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    return file.write(text) == static_cast<qint64>(qstrlen(text));
}

TEST(Help, TheFileIsShownFromTheFirstFolderThatHoldsIt)
{
    QTemporaryDir empty;
    QTemporaryDir with_help;
    ASSERT_TRUE(write_help_file(
        with_help,
        "<html><body><h1>How to play</h1><p>Build down in alternating colours.</p></body></html>"));

    help_viewer viewer({empty.path(), with_help.path()});
    viewer.show_help_file();
    ASSERT_NE(viewer.window(), nullptr);
    EXPECT_TRUE(viewer.window()->isVisible());
    EXPECT_TRUE(viewer.window()->toPlainText().contains(QStringLiteral("alternating colours")));
    // Asked again, the open viewer is left as it is.
    viewer.window()->moveCursor(QTextCursor::End);
    const int position = viewer.window()->textCursor().position();
    viewer.show_help_file();
    EXPECT_EQ(viewer.window()->textCursor().position(), position);
}

// The first dark pixel column of the drawn text lies a margin in from the
// window's left edge, not against it.
TEST(Help, TheTextIsDrawnClearOfTheWindowsEdge)
{
    QTemporaryDir with_help;
    ASSERT_TRUE(write_help_file(
        with_help, "<html><body><p>WWWW MMMM</p><p>Build down in alternating colours.</p></body></html>"));

    help_viewer viewer({with_help.path()});
    viewer.show_help_file();
    ASSERT_NE(viewer.window(), nullptr);
    const QImage page = viewer.window()->viewport()->grab().toImage();
    int first_ink = page.width();
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < first_ink; ++x)
            if (qGray(page.pixel(x, y)) < 128)
                first_ink = x;
    ASSERT_LT(first_ink, page.width()) << "no text drawn";
    EXPECT_GE(first_ink, help_viewer::text_margin - 2);
}

TEST(Help, WithoutTheFileNothingIsShown)
{
    QTemporaryDir empty;
    help_viewer viewer({empty.path()});
    viewer.show_help_file();
    EXPECT_EQ(viewer.window(), nullptr);
}

TEST(Help, TheCurrentFolderIsNeverSearched)
{
    QTemporaryDir elsewhere;
    ASSERT_TRUE(write_help_file(elsewhere, "planted"));
    const QString before = QDir::currentPath();
    QDir::setCurrent(elsewhere.path());
    const QStringList folders = help_viewer::search_folders();
    const QString found = help_viewer().find_help_file();
    QDir::setCurrent(before);
    for (const QString& folder : folders)
        EXPECT_NE(QDir(folder).canonicalPath(), QDir(elsewhere.path()).canonicalPath());
    EXPECT_FALSE(found.startsWith(QDir(elsewhere.path()).canonicalPath()));
    EXPECT_EQ(folders.first(), QCoreApplication::applicationDirPath());
}

} // namespace
} // namespace velanor
