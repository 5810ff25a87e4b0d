#include "mainwindow/help_viewer.h"

#include "mainwindow/announcer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QMessageBox>
#include <QRect>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QTextDocument>

#include <algorithm>
#include <memory>

namespace velanor {

namespace {

const QString help_file_name = QStringLiteral("Velanor.hlp");

// The file is laid out on the window's thread: one far larger than the one
// we ship (a few KB) would freeze the game for minutes.
constexpr qint64 largest_help_file = 256 * 1024;

void tell_too_large(const QString& path, qint64 size)
{
    QMessageBox box(
        QMessageBox::Warning, QStringLiteral("Velanor Help"),
        QStringLiteral("The help file %1 is not shown, because it is larger (%2 KB) than a help file "
                       "can be (%3 KB).")
            .arg(path)
            .arg((size + 1023) / 1024)
            .arg(largest_help_file / 1024),
        QMessageBox::Ok);
    box.setObjectName(QStringLiteral("help_too_large"));
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace

help_viewer::help_viewer(QStringList folders) : folders_(std::move(folders)) { }

help_viewer::~help_viewer() = default;

QStringList help_viewer::search_folders()
{
    const QString program = QCoreApplication::applicationDirPath();
    return {program, QDir(program).absoluteFilePath(QStringLiteral("../share/velanor")),
            QStringLiteral(VELANOR_DATA_DIR)};
}

QString help_viewer::find_help_file() const
{
    for (const QString& folder : folders_) {
        const QFileInfo file(QDir(folder).absoluteFilePath(help_file_name));
        if (file.isFile() && file.isReadable())
            return file.canonicalFilePath();
    }
    return {};
}

QRect help_viewer::place_beside(const QRect& main, QSize size, const QRect& screen)
{
    constexpr int gap = 8;
    const int width = std::min(size.width(), screen.width());
    const int height = std::min(size.height(), screen.height());
    int left = main.right() + 1 + gap;
    if (left + width > screen.right() + 1)
        left = main.left() - gap - width;
    if (left < screen.left())
        left = screen.right() + 1 - width;
    const int top = std::clamp(main.top(), screen.top(), screen.bottom() + 1 - height);
    return {left, top, width, height};
}

void help_viewer::close()
{
    if (browser_)
        browser_->close();
}

void help_viewer::show_help_file(const QWidget* beside)
{
    if (browser_ && browser_->isVisible()) {
        browser_->raise();
        return;
    }
    const QString path = find_help_file();
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    // Read no further than the limit, even from a file that grows meanwhile.
    const QByteArray text = file.read(largest_help_file + 1);
    if (text.size() > largest_help_file) {
        tell_too_large(path, std::max(file.size(), qint64{text.size()}));
        return;
    }
    if (!browser_) {
        // A window of its own, beside the game, not inside it.
        browser_ = std::make_unique<QTextBrowser>();
        browser_->setWindowTitle(QStringLiteral("Velanor Help"));
        browser_->setOpenExternalLinks(false);
        // A caret that the arrow keys move: a screen reader reads the text
        // line by line as it goes.
        browser_->setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
        // Headings are said as headings when the caret comes to one.
        QTextBrowser* browser = browser_.get();
        QObject::connect(browser, &QTextBrowser::cursorPositionChanged, browser,
                         [browser, last_block = std::make_shared<int>(-1)] {
                             const QTextCursor caret = browser->textCursor();
                             const int level = caret.blockFormat().headingLevel();
                             if (level > 0 && caret.blockNumber() != *last_block)
                                 announce(QStringLiteral("Heading level %1").arg(level));
                             *last_block = caret.blockNumber();
                         });
        browser_->resize(560, 620);
        // The desktop's keys for closing a window of text.
        for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
            auto* shortcut = new QShortcut(keys, browser_.get());
            QObject::connect(shortcut, &QShortcut::activated, browser_.get(), &QWidget::close);
        }
        if (beside) {
            const QScreen* screen = beside->screen();
            const QRect place =
                place_beside(beside->frameGeometry(), browser_->size(),
                             screen ? screen->availableGeometry() : QRect(QPoint(0, 0), browser_->size()));
            browser_->resize(place.size());
            browser_->move(place.topLeft());
        }
    }
    browser_->setHtml(QString::fromUtf8(text));
    // The text stands clear of the window's edge, as a page's does.
    browser_->document()->setDocumentMargin(text_margin);
    browser_->moveCursor(QTextCursor::Start);
    browser_->show();
    browser_->raise();
    browser_->activateWindow(); // the keys for scrolling and closing reach it at once
    browser_->setFocus(Qt::ActiveWindowFocusReason);
}

} // namespace velanor
