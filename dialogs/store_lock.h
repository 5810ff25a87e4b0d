#pragma once
// The settings store's lock, "Quindle.ini.lock" beside the store, the one
// QSettings takes too, so that two copies of the game (old or new) never
// change the store at the same time.
//
// Unlike QSettings, which waits for ever, it gives up after a time. And a
// lock file left empty by a copy killed while it was making it (which Qt
// would take for a live lock for half a minute) is removed once it is old
// enough and no live process holds it.

#include <QLockFile>
#include <QString>

namespace velanor {

class store_lock {
public:
    explicit store_lock(const QString& store_path);

    // True once the lock is held; false when it could not be had within `timeout_ms`.
    bool take(int timeout_ms);
    void release();
    QString file_name() const { return file_name_; }

private:
    void remove_if_abandoned() const;

    QString file_name_;
    QLockFile lock_;
};

} // namespace velanor
