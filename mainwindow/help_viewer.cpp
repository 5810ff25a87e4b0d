#include "mainwindow/help_viewer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextBrowser>

namespace velanor {

namespace {

const QString help_file_name = QStringLiteral("Velanor.hlp");

} // namespace

help_viewer::help_viewer(QStringList folders) : folders_(std::move(folders)) {}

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

void help_viewer::show_help_file()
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
    if (!browser_) {
        // A window of its own, beside the game, not inside it.
        browser_ = std::make_unique<QTextBrowser>();
        browser_->setWindowTitle(QStringLiteral("Velanor Help"));
        browser_->setOpenExternalLinks(false);
        browser_->resize(560, 620);
    }
    browser_->setHtml(QString::fromUtf8(file.readAll()));
    browser_->show();
    browser_->raise();
}

} // namespace velanor
