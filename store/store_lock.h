#pragma once
// The settings store's lock, "Quindle.ini.lock" beside the store, the one
// QSettings takes too (a file made exclusively, holding the holder's
// process id, application and host), so that two copies of the game, old
// or new, never change the store at the same time.
//
// It is only ever a regular file: anything else in its place (a FIFO, a
// device, a folder, a link) is never opened to be read, so nothing there
// can block the game or fill its memory, and the lock is simply not had.
// A lock whose holder has died is taken over: one naming a process gone
// on this host, or one left empty by a copy killed while making it.
//
// take() never waits: it tells whether the lock is had, held by another
// copy, or cannot be had at all, and why.

#include <QString>

#include <sys/stat.h>
#include <sys/types.h>

namespace velanor {

class store_lock {
public:
    explicit store_lock(const QString& store_path);
    ~store_lock();
    store_lock(const store_lock&) = delete;
    store_lock& operator=(const store_lock&) = delete;

    enum class outcome { taken, held_by_another, failed };
    // One attempt; after `failed`, problem() says why.
    outcome take();
    void release();
    QString file_name() const { return file_name_; }
    QString problem() const { return problem_; }

private:
    outcome create();
    bool remove_if_abandoned(const struct stat& found) const;

    QString file_name_;
    QByteArray folder_;
    QByteArray name_;
    int fd_ = -1;
    QString problem_;
};

} // namespace velanor
