#include "mainwindow/help_viewer.h"

#include "files/safe_files.h"
#include "mainwindow/announcer.h"
#include "mainwindow/help_markup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QBuffer>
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

// Shown without waiting for the player's OK: nothing follows the refusal, and
// the window keeps running its timers while the box is up. Over `over` (the
// game's window) it is modal to that window only.
void tell(QWidget* over, const QString& name, const QString& text)
{
    auto* box =
        new QMessageBox(QMessageBox::Warning, QStringLiteral("Velanor Help"), text, QMessageBox::Ok, over);
    QObject::connect(box, &QMessageBox::finished, box, &QObject::deleteLater);
    box->setObjectName(name);
    box->setTextFormat(Qt::PlainText);
    box->open();
}

void tell_too_large(QWidget* over, const QString& path, qint64 size)
{
    tell(over, QStringLiteral("help_too_large"),
         QStringLiteral("The help file %1 is not shown, because it is larger (%2 KB) than a help file "
                        "can be (%3 KB).")
             .arg(path)
             .arg((size + 1023) / 1024)
             .arg(largest_help_file / 1024));
}

void tell_too_deep(QWidget* over, const QString& path)
{
    tell(over, QStringLiteral("help_too_deep"),
         QStringLiteral("The help file %1 is not shown, because its parts are nested more deeply, or it "
                        "holds more, than a help file can (%2 levels, tables %3 deep, %4 table cells, %5 "
                        "list items, %6 pictures).")
             .arg(path)
             .arg(deepest_help_elements)
             .arg(deepest_help_tables)
             .arg(most_help_cells)
             .arg(most_help_items)
             .arg(most_help_pictures));
}

std::string native(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

// A picture of the help is a file of a few kilobytes beside it.
constexpr std::size_t largest_help_picture = 2u << 20;
constexpr int widest_help_picture = 2048;

// The bytes of a regular file, read without blocking, or nothing.
std::optional<std::string> read_regular(const QString& path, std::size_t cap, int& error)
{
    const QFileInfo info(path);
    const safe_files::folder folder = safe_files::open_folder(native(info.absolutePath()), 0, false, error);
    if (!folder.is_open())
        return std::nullopt;
    return safe_files::read_file(folder, native(info.fileName()), cap, error);
}

// The help's text in a browser that loads nothing but pictures of the
// help's own folder: QTextDocument would otherwise read whatever a source
// names (<img src="/dev/zero">) when we give it nothing.
class help_browser : public QTextBrowser {
public:
    explicit help_browser(QString folder) : folder_(QDir(folder).canonicalPath()) { }

    QVariant loadResource(int type, const QUrl& name) override
    {
        if (type == QTextDocument::ImageResource)
            return QVariant(picture(name));
        // Not null, or the document would read the source itself.
        return QVariant(QString());
    }

private:
    QImage picture(const QUrl& name) const
    {
        if (!name.scheme().isEmpty() && name.scheme() != QStringLiteral("file"))
            return {};
        const QString asked =
            name.isRelative() ? QDir(folder_).absoluteFilePath(name.path()) : name.toLocalFile();
        const QString path = QFileInfo(asked).canonicalFilePath();
        if (folder_.isEmpty() || !path.startsWith(folder_ + QLatin1Char('/')))
            return {};
        int error = 0;
        const std::optional<std::string> bytes = read_regular(path, largest_help_picture, error);
        if (!bytes)
            return {};
        QByteArray data = QByteArray::fromStdString(*bytes);
        QBuffer buffer(&data);
        QImageReader reader(&buffer);
        const QSize size = reader.size();
        if (!size.isValid() || size.width() > widest_help_picture || size.height() > widest_help_picture)
            return {};
        return reader.read();
    }

    QString folder_;
};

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

void help_viewer::show_help_file(QWidget* beside)
{
    if (browser_ && browser_->isVisible()) {
        browser_->raise();
        return;
    }
    const QString path = find_help_file();
    if (path.isEmpty())
        return;
    int error = 0;
    const std::optional<std::string> read =
        read_regular(path, static_cast<std::size_t>(largest_help_file), error);
    if (!read) {
        if (error == safe_files::too_large)
            tell_too_large(beside, path, QFileInfo(path).size());
        return;
    }
    const markup_nesting measured = measure_nesting(*read);
    if (nests_too_deeply(measured) || holds_too_much(measured)) {
        tell_too_deep(beside, path);
        return;
    }
    const QByteArray text = QByteArray::fromStdString(*read);
    if (!browser_) {
        // A window of its own, beside the game, not inside it.
        browser_ = std::make_unique<help_browser>(QFileInfo(path).absolutePath());
        browser_->setWindowTitle(QStringLiteral("Velanor Help"));
        browser_->setOpenExternalLinks(false);
        // Links lead only within the help: no other file is ever opened.
        browser_->setOpenLinks(false);
        QObject::connect(browser_.get(), &QTextBrowser::anchorClicked, browser_.get(),
                         [this](const QUrl& link) {
                             if (link.isRelative() && link.path().isEmpty() && link.hasFragment())
                                 browser_->scrollToAnchor(link.fragment());
                         });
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
