// Texts from the player and the store are shown as typed, never read as
// markup; a help file too large to lay out is refused with a message; and
// without a display the program says so plainly.

#include "dialogs/dialog_flow.h"
#include "dialogs/frm_best_score.h"
#include "gui/box_left_open.h"
#include "gui/dialog_fixture.h"
#include "mainwindow/help_viewer.h"

#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>

#include <gtest/gtest.h>

namespace velanor {
namespace {

// Adds nothing to dialog_test but a name for its test; the HelpFile and NoDisplay tests below use
// no fixture.
class UntrustedText : public testing::dialog_test { };

TEST_F(UntrustedText, NamesDatesAndFiguresFromTheStoreAreDrawnAsTyped)
{
    QTemporaryDir pictures;
    const QString picture = pictures.filePath(QStringLiteral("tall.png"));
    // Far taller than a line of text and plain red, so a label that rendered the tag would show it
    // both in its height and in its pixels.
    QImage tall(40, 400, QImage::Format_RGB32);
    tall.fill(Qt::red);
    ASSERT_TRUE(tall.save(picture));
    // The path names a file that exists, so a label reading the text as rich text could really
    // load the picture.
    const std::string image = "<img src=\"" + picture.toStdString() + "\">";
    set(keys::high_score_name(1), image);
    set(keys::high_score_date(1), "<b>3 May</b>");
    set(keys::high_score(2), "<i>9</i>");
    set("games played", "<font size=7>99</font>");
    set("games won", "<img src=\"" + picture.toStdString() + "\">");

    frmBestScore* dialog = show_best_scores(window(), store());
    const struct {
        QLabel* label;
        std::string text;
    } shown[] = {{dialog->lblHighScoreName[1], image},
                 {dialog->lblHighScoreDate[1], "<b>3 May</b>"},
                 {dialog->lblHighScore[2], "<i>9</i>"},
                 {dialog->lblGamesPlayed, "<font size=7>99</font>"},
                 {dialog->lblGamesWon, "<img src=\"" + picture.toStdString() + "\">"}};
    for (const auto& s : shown) {
        SCOPED_TRACE(s.text);
        // QLabel's default format, Qt::AutoText, guesses from the content and would take tags like
        // these as rich text. text() returns the same string in either case, so the next check
        // alone would not show the difference.
        EXPECT_EQ(s.label->textFormat(), Qt::PlainText);
        EXPECT_EQ(s.label->text().toStdString(), s.text);
        // Drawn as typed: the tags take their room on one line, and no
        // picture or large font makes the line taller.
        const QFontMetrics metrics(dialog->font());
        EXPECT_GE(s.label->sizeHint().width(), metrics.horizontalAdvance(QString::fromStdString(s.text)));
        EXPECT_LT(s.label->sizeHint().height(), 2 * metrics.height());
        const QImage drawn = s.label->grab().toImage();
        bool red = false;
        for (int y = 0; y < drawn.height() && !red; ++y)
            for (int x = 0; x < drawn.width() && !red; ++x)
                red = drawn.pixelColor(x, y) == QColor(Qt::red);
        EXPECT_FALSE(red) << "the picture was drawn";
    }
}

TEST(HelpFile, ALargeFileIsRefusedWithAMessageNamingIt)
{
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("Velanor.hlp")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<p>" + QByteArray(2 * 1024 * 1024, 'x') + "</p>"); // a 2 MB line
    // Closing flushes the buffered bytes, so the viewer finds the file at its full size.
    file.close();

    QString told;
    help_viewer viewer({folder.path()});
    // If no message box was left open, the cast gives null, told stays empty and the checks below
    // fail without touching a box.
    if (auto* box = qobject_cast<QMessageBox*>(testing::box_left_open_by([&] { viewer.show_help_file(); }))) {
        told = box->text();
        box->accept();
        // No event loop runs here, so a box closed with deleteLater() would linger; this delivers
        // such deletions now. Its text has been copied into told by then.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(told.contains(QStringLiteral("too")) || told.contains(QStringLiteral("larger")))
        << told.toStdString();
    EXPECT_TRUE(told.contains(QFileInfo(file).canonicalFilePath())) << told.toStdString();
    // Passes whether the viewer never made its window or made one and kept it hidden.
    EXPECT_TRUE(viewer.window() == nullptr || !viewer.window()->isVisible());
}

TEST(HelpFile, TheShippedFileIsWellWithinTheLimit)
{
    // Found relative to the test program's own folder, so the test depends on the build tree
    // keeping mainwindow beside that folder.
    QFile shipped(QCoreApplication::applicationDirPath() + QStringLiteral("/../mainwindow/Velanor.hlp"));
    ASSERT_TRUE(shipped.exists()) << shipped.fileName().toStdString();
    help_viewer viewer({QFileInfo(shipped).absolutePath()});
    viewer.show_help_file();
    ASSERT_NE(viewer.window(), nullptr);
    EXPECT_TRUE(viewer.window()->isVisible());
}

TEST(NoDisplay, IsToldPlainlyAndEndsWithStatusOne)
{
    // The empty string stands for DISPLAY unset, ":987" for a display that is named but expected
    // to have no server.
    for (const char* display : {"", ":987"}) {
        SCOPED_TRACE(display);
        QProcess game;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // A platform chosen for the test run, such as offscreen, would be inherited and let the
        // game start without a display.
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        if (*display)
            environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display));
        else
            environment.remove(QStringLiteral("DISPLAY"));
        game.setProcessEnvironment(environment);
        game.start(QStringLiteral(VELANOR_PROGRAM), {});
        // False on a timeout and also when the program could not be started.
        ASSERT_TRUE(game.waitForFinished(30000));
        // Qt's own answer to a missing platform is qFatal(), which aborts and would count as
        // CrashExit.
        EXPECT_EQ(game.exitStatus(), QProcess::NormalExit) << "no crash, no core dump";
        EXPECT_EQ(game.exitCode(), 1);
        const QString said = QString::fromLocal8Bit(game.readAllStandardError());
        EXPECT_TRUE(said.contains(QStringLiteral("no display was found"))) << said.toStdString();
        // The word comes from Qt's own message about a platform plugin that could not be
        // initialized.
        EXPECT_FALSE(said.contains(QStringLiteral("Reinstalling"))) << said.toStdString();
    }
}

} // namespace
} // namespace velanor
