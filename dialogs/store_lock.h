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

#include <functional>

namespace velanor {

// The time a wait for the lock counts: the real clock by default, a test's
// own where the test must not wait.
struct lock_clock {
    std::function<qint64()> elapsed_ms; // since the clock was made
    std::function<void(int)> pause_ms;  // lets this long pass before the next try
    static lock_clock real();
};

class store_lock {
public:
    explicit store_lock(const QString& store_path);
    void use_clock(lock_clock clock) { clock_ = std::move(clock); }

    // True once the lock is held; false when it could not be had within `timeout_ms`.
    bool take(int timeout_ms);
    void release();
    QString file_name() const { return file_name_; }

private:
    void remove_if_abandoned() const;

    QString file_name_;
    QLockFile lock_;
    lock_clock clock_ = lock_clock::real();
};

} // namespace velanor
