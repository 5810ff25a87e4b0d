#include "store/work_folder.h"

#include "files/safe_files.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>

#include <sys/stat.h>
#include <unistd.h>

namespace velanor {

namespace {

const QString work_folder_prefix = QStringLiteral("velanor-store-");

// What a work folder holds: QSettings' working copies, the lock it takes on
// one and the new file it writes beside one.
bool is_working_file(std::string_view name)
{
    static const QRegularExpression working(QStringLiteral("^copy-\\d+\\.ini(\\.lock|\\.[A-Za-z0-9]{6})?$"));
    return working.match(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()))).hasMatch();
}

// Nothing waits for the abandoned folders to go, and removing them is slow
// (a directory listing matched against a pattern, then the removal): with
// an event loop running it is done a moment after the program has started,
// off the way to the window's first frame.
constexpr int abandoned_removal_delay_ms = 1000;

} // namespace

// A copy of the game that was killed left its working folder behind. Only
// a real folder of the player's, named as the game names them, of a process
// that is gone, is removed, with the working files in it; never a link.
void remove_abandoned_work_folders(const QString& base)
{
    static const QRegularExpression folder_name(QStringLiteral("^velanor-store-(\\d+)-[A-Za-z0-9]{6}$"));
    int error = 0;
    const safe_files::folder folder =
        safe_files::open_folder(QFile::encodeName(base).toStdString(), 0, false, error);
    if (!folder.is_open())
        return;
    for (const std::string& name : safe_files::list(folder)) {
        const QRegularExpressionMatch match = folder_name.match(QString::fromStdString(name));
        if (!match.hasMatch() || safe_files::kind_of(folder, name) != S_IFDIR)
            continue;
        bool number = false;
        const qint64 pid = match.captured(1).toLongLong(&number);
        if (number && pid > 0 && pid <= 0x7fffffff && safe_files::process_is_gone(static_cast<pid_t>(pid)))
            safe_files::remove_own_folder(folder, name, is_working_file);
    }
}

// Where the working folder is made, and abandoned ones looked for: the
// per-user runtime folder where there is one of the player's own that no
// one else may enter, else the game's own folder in the player's cache.
// Never a shared temporary folder.
QString work_folder_base()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && safe_files::is_private_folder(QFile::encodeName(runtime).toStdString()))
        return runtime;
    const QString own =
        QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/velanor");
    int error = 0;
    const safe_files::folder folder =
        safe_files::open_folder(QFile::encodeName(own).toStdString(), 1, true, error);
    struct stat status { };
    if (folder.is_open() && ::fstat(folder.fd(), &status) == 0 && (status.st_mode & 022) == 0)
        return own;
    return {};
}

namespace {

void remove_abandoned_work_folders_soon(const QString& base)
{
    if (QCoreApplication::instance())
        QTimer::singleShot(abandoned_removal_delay_ms, [base] { remove_abandoned_work_folders(base); });
    else
        remove_abandoned_work_folders(base);
}

} // namespace

// The working copies hold the players' names: a private folder (QTemporaryDir
// makes it 0700), named by the process. Without a safe place for it, the
// template names no folder and the store works without one.
QString work_folder_template()
{
    const QString base = work_folder_base();
    if (base.isEmpty())
        return QStringLiteral("/nonexistent/velanor-store-XXXXXX");
    remove_abandoned_work_folders_soon(base);
    return base + QLatin1Char('/') + work_folder_prefix + QString::number(::getpid()) +
        QStringLiteral("-XXXXXX");
}

} // namespace velanor
