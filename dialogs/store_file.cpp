#include "dialogs/store_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velanor::store_file {

namespace {

QString last_error()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

// Closes a descriptor when it goes out of scope.
struct descriptor {
    int fd = -1;
    ~descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

bool write_all(int fd, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        left -= written;
    }
    return true;
}

// A new file beside `path`, made with `mode` (the umask applies to a file that is new).
int create_sibling(const QString& path, mode_t mode, QString& sibling)
{
    const QFileInfo info(path);
    for (int attempt = 0; attempt < 100; ++attempt) {
        sibling = info.absolutePath() + QStringLiteral("/.") + info.fileName() +
            QStringLiteral(".%1-%2.new").arg(::getpid()).arg(attempt);
        const int fd =
            ::open(native(sibling).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// A copy that died between making its new file and renaming it left the
// file behind; it is removed by the next save, unless its copy still lives.
void remove_abandoned_siblings(const QString& path)
{
    const QFileInfo info(path);
    const QString prefix = QStringLiteral(".") + info.fileName() + QLatin1Char('.');
    const QStringList left =
        QDir(info.absolutePath())
            .entryList({prefix + QStringLiteral("*.new")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : left) {
        bool number = false;
        const pid_t pid = name.mid(prefix.size()).section(QLatin1Char('-'), 0, 0).toInt(&number);
        if (number && pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH)
            ::unlink(native(info.absolutePath() + QLatin1Char('/') + name).constData());
    }
}

// Makes the rename itself survive a power loss.
void flush_folder(const QString& path)
{
    descriptor folder{
        ::open(native(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (folder.fd >= 0)
        ::fsync(folder.fd);
}

} // namespace

target find(const QString& store_path)
{
    target file;
    file.path = store_path;
    const QFileInfo info(store_path);
    if (!info.exists()) {
        // A symlink to nothing would make a new file wherever it points.
        file.usable = !info.isSymLink();
        return file;
    }
    file.path = info.canonicalFilePath();
    struct stat status { };
    if (file.path.isEmpty() || ::stat(native(file.path).constData(), &status) != 0 ||
        !S_ISREG(status.st_mode)) {
        file.path = store_path;
        file.usable = false;
        return file;
    }
    file.exists = true;
    file.mode = status.st_mode & 07777;
    file.owner = status.st_uid;
    file.group = status.st_gid;
    return file;
}

std::optional<QByteArray> read(const target& file, QString& problem)
{
    if (!file.usable) {
        problem = QStringLiteral("it is not a regular file");
        return std::nullopt;
    }
    if (!file.exists)
        return QByteArray();
    // Not blocking, in case the file was swapped for a FIFO since it was found.
    descriptor in{::open(native(file.path).constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC)};
    struct stat status { };
    if (in.fd < 0 || ::fstat(in.fd, &status) != 0) {
        problem = last_error();
        return std::nullopt;
    }
    if (!S_ISREG(status.st_mode)) {
        problem = QStringLiteral("it is not a regular file");
        return std::nullopt;
    }
    QByteArray bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(in.fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            problem = last_error();
            return std::nullopt;
        }
        if (got == 0)
            return bytes;
        bytes.append(buffer, static_cast<qsizetype>(got));
    }
}

bool replace(const target& file, const QByteArray& bytes, QString& problem)
{
    if (!file.usable) {
        problem = QStringLiteral("it is not a regular file");
        return false;
    }
    // A file without its owner's write permission is read-only for the
    // game, even for root, who could write it anyway.
    if (file.exists && (!(file.mode & S_IWUSR) || ::access(native(file.path).constData(), W_OK) != 0)) {
        problem = QStringLiteral("it is read-only");
        return false;
    }
    if (!file.exists && !QDir().mkpath(QFileInfo(file.path).absolutePath())) {
        problem = QStringLiteral("its folder cannot be made");
        return false;
    }
    QString sibling;
    descriptor out{create_sibling(file.path, file.exists ? file.mode : 0666, sibling)};
    if (out.fd < 0) {
        problem = last_error();
        return false;
    }
    bool written = write_all(out.fd, bytes);
    if (written && file.exists) {
        // Kept as it was: the mode (the umask does not apply to fchmod), and
        // the owner where this user may give the file back (root may).
        written = ::fchmod(out.fd, file.mode) == 0;
        if (written && (file.owner != ::geteuid() || file.group != ::getegid()))
            (void)!::fchown(out.fd, file.owner, file.group);
    }
    written = written && ::fsync(out.fd) == 0;
    if (written) {
        written = ::close(out.fd) == 0;
        out.fd = -1;
    }
    if (!written) {
        problem = last_error();
        ::unlink(native(sibling).constData());
        return false;
    }
    // The file may have been swapped for something else meanwhile: only a
    // regular file, or no file on the first save, is replaced.
    struct stat now { };
    const bool still_regular =
        ::lstat(native(file.path).constData(), &now) == 0 ? S_ISREG(now.st_mode) : !file.exists;
    if (!still_regular || ::rename(native(sibling).constData(), native(file.path).constData()) != 0) {
        problem = still_regular ? last_error() : QStringLiteral("it is no longer a regular file");
        ::unlink(native(sibling).constData());
        return false;
    }
    flush_folder(file.path);
    remove_abandoned_siblings(file.path);
    return true;
}

} // namespace velanor::store_file
