#include "dialogs/store_lock.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <memory>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velanor {

namespace {

// A lock file is written within microseconds of being made: one still empty
// after this long was left by a copy that died in between.
constexpr qint64 abandoned_after_ms = 1000;
constexpr int retry_every_ms = 10;

} // namespace

lock_clock lock_clock::real()
{
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    return {[started] { return started->elapsed(); },
            [](int ms) { QThread::msleep(static_cast<unsigned long>(ms)); }};
}

store_lock::store_lock(const QString& store_path)
    : file_name_(store_path + QStringLiteral(".lock")), lock_(file_name_)
{
}

bool store_lock::take(int timeout_ms)
{
    const qint64 started = clock_.elapsed_ms();
    for (;;) {
        // Qt's own check removes a lock whose process is gone.
        if (lock_.tryLock(0))
            return true;
        if (lock_.error() != QLockFile::LockFailedError)
            return false; // a folder that cannot hold the lock: waiting will not help
        remove_if_abandoned();
        if (clock_.elapsed_ms() - started >= timeout_ms)
            return false;
        clock_.pause_ms(retry_every_ms);
    }
}

void store_lock::release()
{
    lock_.unlock();
}

void store_lock::remove_if_abandoned() const
{
    const QFileInfo info(file_name_);
    if (!info.isFile() || info.isSymLink() || info.size() != 0 ||
        info.lastModified().msecsTo(QDateTime::currentDateTime()) < abandoned_after_ms)
        return;
    const QByteArray path = QFile::encodeName(file_name_);
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return;
    // A live holder keeps its lock file locked; the lock is ours to take only
    // when that lock can be had, and only for the very file that was checked.
    struct stat opened { };
    struct stat named { };
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 && opened.st_size == 0 &&
        ::stat(path.constData(), &named) == 0 && named.st_ino == opened.st_ino)
        ::unlink(path.constData());
    ::close(fd);
}

} // namespace velanor
