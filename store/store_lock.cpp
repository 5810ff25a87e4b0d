#include "store/store_lock.h"

#include "store/store_file.h"
#include "files/safe_files.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velanor {

namespace {

// A lock file is written within microseconds of being made: one still empty
// after this long was left by a copy that died in between.
constexpr time_t abandoned_after_s = 1;
// A lock file is a few dozen bytes; a larger one is not read.
constexpr std::size_t largest_lock = 4096;

// The name of the program a process runs, as QLockFile compares it.
QString program_of(qint64 pid)
{
    return QFileInfo(QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget()).fileName();
}

// What QLockFile writes: the process id, its program, the host, the
// machine's id and the boot's.
QByteArray contents()
{
    const qint64 pid = QCoreApplication::applicationPid();
    return QByteArray::number(pid) + '\n' + program_of(pid).toUtf8() + '\n' +
        QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n' +
        QSysInfo::bootUniqueId() + '\n';
}

// The holder named in a lock file, when it is a process gone on this host
// (or its number now taken by another program).
bool names_a_dead_holder(const std::string& text)
{
    const QList<QByteArray> lines = QByteArray::fromStdString(text).split('\n');
    bool number = false;
    const qint64 pid = lines.value(0).toLongLong(&number);
    if (!number || pid <= 0 || pid > 0x7fffffff)
        return false;
    const QByteArray host = lines.value(2);
    if (!host.isEmpty() && host != QSysInfo::machineHostName().toUtf8())
        return false; // another machine's copy: its process cannot be seen from here
    if (safe_files::process_is_gone(static_cast<pid_t>(pid)))
        return true;
    const QString program = program_of(pid);
    const QByteArray named = lines.value(1);
    return !program.isEmpty() && !named.isEmpty() &&
        QFileInfo(QString::fromUtf8(named)).fileName() != program;
}

QString reason_text(int error)
{
    return store_file::write_problem(error);
}

} // namespace

store_lock::store_lock(const QString& store_path) : file_name_(store_path + QStringLiteral(".lock"))
{
    const QFileInfo info(file_name_);
    folder_ = QFile::encodeName(info.absolutePath());
    name_ = QFile::encodeName(info.fileName());
}

store_lock::~store_lock()
{
    release();
}

store_lock::outcome store_lock::take()
{
    if (fd_ >= 0)
        return outcome::taken;
    problem_.clear();
    // Twice at most: once more after an abandoned lock has been removed.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const outcome made = create();
        if (made != outcome::held_by_another)
            return made;
        struct stat found { };
        if (::lstat((folder_ + '/' + name_).constData(), &found) != 0)
            continue; // just released: try again
        if (!S_ISREG(found.st_mode)) {
            problem_ = QStringLiteral("its lock %1 is not a regular file").arg(QString::fromLocal8Bit(name_));
            return outcome::failed;
        }
        if (!remove_if_abandoned(found))
            return outcome::held_by_another;
    }
    return outcome::held_by_another;
}

store_lock::outcome store_lock::create()
{
    const QByteArray path = folder_ + '/' + name_;
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (errno == EEXIST)
            return outcome::held_by_another;
        problem_ = QStringLiteral("its lock %1 beside it cannot be made: %2")
                       .arg(QString::fromLocal8Bit(name_), reason_text(errno));
        return outcome::failed;
    }
    const QByteArray text = contents();
    if (::write(fd, text.constData(), static_cast<size_t>(text.size())) != text.size()) {
        const int error = errno == 0 ? ENOSPC : errno;
        ::unlink(path.constData());
        ::close(fd);
        problem_ = QStringLiteral("its lock %1 beside it cannot be made: %2")
                       .arg(QString::fromLocal8Bit(name_), reason_text(error));
        return outcome::failed;
    }
    (void)::flock(fd, LOCK_EX | LOCK_NB); // as QLockFile holds it
    fd_ = fd;
    return outcome::taken;
}

void store_lock::release()
{
    if (fd_ < 0)
        return;
    ::unlink((folder_ + '/' + name_).constData());
    ::close(fd_);
    fd_ = -1;
}

// Removes the lock file `found` when its holder is gone. It is read only as
// a regular file, without blocking, and removed only while no live process
// holds it locked and only while the name still leads to the file checked.
bool store_lock::remove_if_abandoned(const struct stat& found) const
{
    int error = 0;
    const safe_files::folder folder = safe_files::open_folder(folder_.toStdString(), 0, false, error);
    if (!folder.is_open())
        return false;
    const std::optional<std::string> text =
        safe_files::read_file(folder, name_.toStdString(), largest_lock, error);
    if (!text)
        return false;
    const bool left_empty = text->empty() && std::time(nullptr) - found.st_mtime >= abandoned_after_s;
    if (!left_empty && !names_a_dead_holder(*text))
        return false;
    const int fd = ::openat(folder.fd(), name_.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat opened { };
    struct stat named { };
    const bool removed = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
        opened.st_ino == found.st_ino && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::fstatat(folder.fd(), name_.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        named.st_ino == opened.st_ino && ::unlinkat(folder.fd(), name_.constData(), 0) == 0;
    ::close(fd);
    return removed;
}

} // namespace velanor
