// The help file is shown in a viewer of our own, found beside the program or
// in its data folder; without it nothing happens.

#include "gui/box_left_open.h"
#include "mainwindow/help_markup.h"
#include "mainwindow/help_viewer.h"
#include "support/hang_guard.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>

#include <functional>
#include <string>
#include <sys/stat.h>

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

std::string nested(const std::string& open, const std::string& close, int levels)
{
    std::string text = "<html><body>";
    for (int i = 0; i < levels; ++i)
        text += open;
    text += "deep";
    for (int i = 0; i < levels; ++i)
        text += close;
    return text + "</body></html>";
}

// The text of the box `show` leaves open, then closed.
QString told_while(const std::function<void()>& show)
{
    QString told;
    if (auto* box = qobject_cast<QMessageBox*>(testing::box_left_open_by(show))) {
        told = box->objectName() + QLatin1Char(':') + box->text();
        box->accept();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return told;
}

TEST(HelpMarkup, NestingIsMeasuredAsABrowserOpensAndClosesElements)
{
    const struct {
        const char* html;
        int elements;
        int tables;
    } cases[] = {
        {"<html><body><p>a</p></body></html>", 3, 0},
        {"<p>a<p>b<p>c", 1, 0},                           // a paragraph ends the one before
        {"<ul><li>a<li>b<li><ul><li>c</ul></ul>", 4, 0},  // so does a list item
        {"<table><tr><td>a<td>b<tr><td>c</table>", 3, 1}, // and a cell, a row
        {"<div><b><i>text</div><div>x</div>", 3, 0},      // an end tag closes what was left open inside
        {"<br><img src=a.png><hr/><div/>", 0, 0},         // empty elements, or closed in their tag
        {"<!-- <table><table> --><style>td < x { }</style>", 0, 0}, // comments and style text
        {"<table><tr><td><table><tr><td>x</td></tr></table></td></tr></table>", 6, 2},
        {"<p title='a > b'><b>x</b></p>", 2, 0},             // a quoted ">" ends no tag
        {"<TABLE><TR><TD>x</td></tr></Table><table>", 3, 1}, // names in any case
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.html);
        const markup_nesting n = measure_nesting(c.html);
        EXPECT_EQ(n.elements, c.elements);
        EXPECT_EQ(n.tables, c.tables);
    }
    const markup_nesting counted =
        measure_nesting("<table><tr><td>a<td>b</table><ul><li>x<li>y<li>z</ul><img src=a>");
    EXPECT_EQ(counted.cells, 2);
    EXPECT_EQ(counted.items, 3);
    EXPECT_EQ(counted.pictures, 1);
}

TEST(Help, TheShippedFileIsWithinEveryLimit)
{
    QFile shipped(QDir(QCoreApplication::applicationDirPath())
                      .absoluteFilePath(QStringLiteral("../mainwindow/Velanor.hlp")));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly)) << shipped.fileName().toStdString();
    const QByteArray text = shipped.readAll();
    EXPECT_LE(text.size(), largest_help_file);
    const markup_nesting n = measure_nesting(text.toStdString());
    EXPECT_FALSE(nests_too_deeply(n));
    EXPECT_FALSE(holds_too_much(n));
}

// Twenty nested tables held the window for seconds and 2,800 levels crashed
// it: such a file is refused before it is laid out, and the box says which.
TEST(Help, AFileNestedTooDeeplyOrHoldingTooMuchIsRefusedNamingTheFile)
{
    std::string cells = "<html><body><table>";
    for (int i = 0; i < 600; ++i)
        cells += "<tr><td>a<td>b";
    const struct {
        const char* what;
        std::string html;
    } cases[] = {
        {"20 nested tables", nested("<table><tr><td>", "</td></tr></table>", 20)},
        {"2,800 nested divs", nested("<div>", "</div>", 2800)},
        {"1,200 table cells", cells + "</table></body></html>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir folder;
        ASSERT_TRUE(write_help_file(folder, c.html.c_str()));
        help_viewer viewer({folder.path()});
        const QString told = told_while([&] { viewer.show_help_file(); });
        EXPECT_TRUE(viewer.window() == nullptr || !viewer.window()->isVisible());
        EXPECT_TRUE(told.startsWith(QStringLiteral("help_too_deep:"))) << told.toStdString();
        EXPECT_TRUE(told.contains(viewer.find_help_file())) << told.toStdString();
    }
}

// The refusal is modal to the game's window, and the command that showed it
// has returned: the game's timers run on while the player reads it.
TEST(Help, ARefusalIsModalToTheGamesWindowAndNotWaitedFor)
{
    QTemporaryDir folder;
    ASSERT_TRUE(write_help_file(folder, nested("<div>", "</div>", 2800).c_str()));
    QWidget game;
    game.show();
    help_viewer viewer({folder.path()});
    QPointer<QMessageBox> box =
        qobject_cast<QMessageBox*>(testing::box_left_open_by([&] { viewer.show_help_file(&game); }));
    ASSERT_FALSE(box.isNull());
    EXPECT_EQ(box->objectName(), QStringLiteral("help_too_deep"));
    EXPECT_EQ(box->parentWidget(), &game);
    EXPECT_EQ(box->windowModality(), Qt::WindowModal);
    EXPECT_TRUE(box->isVisible());
    box->button(QMessageBox::Ok)->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(box.isNull()) << "an answered box is gone";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(viewer.window() == nullptr || !viewer.window()->isVisible());
}

// Pictures come only from the help's own folder, as regular files of a
// sensible size: nothing else is read, not even to look at it.
TEST(Help, PicturesComeOnlyFromTheHelpsOwnFolder)
{
    QTemporaryDir folder;
    QTemporaryDir elsewhere;
    const auto picture = [](const QString& path, int width, int height = 8) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::red);
        return image.save(path, "PNG");
    };
    ASSERT_TRUE(picture(folder.filePath(QStringLiteral("card.png")), 8));
    ASSERT_TRUE(picture(folder.filePath(QStringLiteral("huge.png")), 2049, 1));
    ASSERT_TRUE(picture(elsewhere.filePath(QStringLiteral("outside.png")), 8));
    ASSERT_TRUE(QFile::link(elsewhere.filePath(QStringLiteral("outside.png")),
                            folder.filePath(QStringLiteral("link.png"))));
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder.filePath(QStringLiteral("fifo.png"))).constData(), 0600), 0);
    ASSERT_TRUE(write_help_file(folder, "<html><body><p>Cards</p><img src=\"card.png\"></body></html>"));

    help_viewer viewer({folder.path()});
    viewer.show_help_file();
    ASSERT_NE(viewer.window(), nullptr);
    const testing::hang_guard guard;
    const auto loaded = [&](const QString& source) {
        return !viewer.window()
                    ->loadResource(QTextDocument::ImageResource, QUrl(source))
                    .value<QImage>()
                    .isNull();
    };
    EXPECT_TRUE(loaded(QStringLiteral("card.png")));
    EXPECT_FALSE(loaded(QStringLiteral("/dev/zero")));
    EXPECT_FALSE(loaded(QStringLiteral("file:///dev/zero")));
    EXPECT_FALSE(loaded(elsewhere.filePath(QStringLiteral("outside.png"))));
    EXPECT_FALSE(loaded(QStringLiteral("../") + QFileInfo(elsewhere.path()).fileName() +
                        QStringLiteral("/outside.png")));
    EXPECT_FALSE(loaded(QStringLiteral("link.png"))) << "a link out of the folder";
    EXPECT_FALSE(loaded(QStringLiteral("fifo.png")));
    EXPECT_FALSE(loaded(QStringLiteral("huge.png")));
    EXPECT_FALSE(loaded(QStringLiteral("http://example.org/card.png")));
    // A stylesheet or another page is never read either.
    EXPECT_EQ(viewer.window()
                  ->loadResource(QTextDocument::StyleSheetResource, QUrl(QStringLiteral("/dev/zero")))
                  .toString(),
              QString());
}

} // namespace
} // namespace velanor
