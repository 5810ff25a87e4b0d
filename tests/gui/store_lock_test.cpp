// The store's lock: only a regular file is ever a lock, so nothing planted
// in its place can block a save or fill the memory; a lock held by another
// copy is tried again from a timer, never waited for on the window's
// thread, for a while that is longer after a save that succeeded than
// after one that gave up.

#include "store/store_lock.h"
#include "engine/high_scores.h"
#include "gui/fresh_home.h"
#include "gui/manual_schedule.h"
#include "support/hang_guard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

namespace velanor {
namespace {

using testing::manual_schedule;
using testing::run_retries;

class StoreLock : public testing::fresh_home_test {
protected:
    void SetUp() override
    {
        fresh_home_test::SetUp();
        ASSERT_TRUE(QDir().mkpath(store_folder()));
    }
    QString lock_file() const { return store_file() + QStringLiteral(".lock"); }
    std::unique_ptr<qt_settings_store> store_on_manual_clock()
    {
        auto store = std::make_unique<qt_settings_store>(std::make_unique<manual_schedule>(clock));
        store->on_write_failure([this](const QString& message) { told << message; });
        return store;
    }
    static mode_t kind_of(const QString& path)
    {
        struct stat status { };
        return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & S_IFMT : 0;
    }

    std::shared_ptr<manual_schedule::state> clock = std::make_shared<manual_schedule::state>();
    QStringList told;
};

TEST_F(StoreLock, AFifoADeviceOrALinkInItsPlaceIsGivenUpAtOnce)
{
    const QString fifo = home_path(QStringLiteral("fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const struct {
        const char* what;
        std::function<bool(const QString&)> plant;
        mode_t kind;
    } cases[] = {
        {"a FIFO", [](const QString& at) { return ::mkfifo(QFile::encodeName(at).constData(), 0600) == 0; },
         S_IFIFO},
        {"a link to a FIFO", [&](const QString& at) { return QFile::link(fifo, at); }, S_IFLNK},
        {"a link to /dev/zero",
         [](const QString& at) { return QFile::link(QStringLiteral("/dev/zero"), at); }, S_IFLNK},
        {"a link to nothing",
         [&](const QString& at) { return QFile::link(home_path(QStringLiteral("nothing")), at); }, S_IFLNK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(lock_file());
        ASSERT_TRUE(c.plant(lock_file()));
        told.clear();
        const testing::hang_guard guard;
        const auto store = store_on_manual_clock();
        store->save_setting("games played", "1");
        ASSERT_EQ(told.size(), 1);
        EXPECT_TRUE(told[0].contains(QStringLiteral("is not a regular file"))) << told[0].toStdString();
        EXPECT_FALSE(told[0].contains(QStringLiteral("another program"))) << told[0].toStdString();
        EXPECT_FALSE(store->save_waiting()) << "given up at once, not tried again";
        EXPECT_EQ(kind_of(lock_file()), c.kind) << "left as it was";
        EXPECT_FALSE(QFile::exists(store_file()));
        EXPECT_FALSE(QFile::exists(home_path(QStringLiteral("nothing"))));
    }
}

// How long a save tries another copy's lock again: 2 s after a save that
// succeeded, 0.2 s after one that gave up, on the store's own clock.
TEST_F(StoreLock, ASaveFindingItHeldIsTriedAgainLongerAfterASuccessThanAfterAFailure)
{
    store_lock other(store_file());
    ASSERT_EQ(other.take(), store_lock::outcome::taken);
    const auto store = store_on_manual_clock();

    const auto tried_for = [&](const char* key, const char* value) {
        const std::int64_t start = clock->now;
        store->save_setting(key, value); // returns at once
        EXPECT_EQ(store->get_setting(key, ""), value) << "read back while it waits";
        EXPECT_TRUE(store->save_waiting());
        run_retries(*clock, std::numeric_limits<std::int64_t>::max());
        EXPECT_FALSE(store->save_waiting());
        return clock->now - start;
    };
    EXPECT_EQ(tried_for("games played", "7"), qt_settings_store::lock_wait_ms);
    ASSERT_EQ(told.size(), 1) << "told once it gave up";
    EXPECT_TRUE(told[0].contains(QStringLiteral("locked by another program"))) << told[0].toStdString();
    EXPECT_EQ(tried_for("games won", "1"), qt_settings_store::lock_wait_after_failure_ms);
    EXPECT_EQ(told.size(), 1) << "and only once";

    other.release();
    store->save_setting("card back", "2");
    EXPECT_FALSE(store->save_waiting()) << "the free lock is taken at once";
    {
        qt_settings_store fresh;
        EXPECT_EQ(fresh.get_setting("games played", ""), "7") << "the earlier saves reach the file with it";
        EXPECT_EQ(fresh.get_setting("games won", ""), "1");
        EXPECT_EQ(fresh.get_setting("card back", ""), "2");
    }

    ASSERT_EQ(other.take(), store_lock::outcome::taken);
    EXPECT_EQ(tried_for("anamate", "False"), qt_settings_store::lock_wait_ms)
        << "longer again after a success";
}

TEST_F(StoreLock, ALockFreedWhileASaveIsTriedAgainTakesTheSave)
{
    store_lock other(store_file());
    ASSERT_EQ(other.take(), store_lock::outcome::taken);
    const auto store = store_on_manual_clock();
    store->save_setting("games played", "3");
    EXPECT_TRUE(run_retries(*clock, 500));
    EXPECT_FALSE(QFile::exists(store_file()));
    other.release();
    EXPECT_FALSE(run_retries(*clock, 520));
    EXPECT_TRUE(told.isEmpty());
    qt_settings_store fresh;
    EXPECT_EQ(fresh.get_setting("games played", ""), "3");
}

// A game counted while another copy holds the lock is added to the count
// that copy leaves, not to the count as it was: no game of either is lost.
TEST_F(StoreLock, ACountMadeWhileItIsHeldIsAddedToWhatTheOtherCopyLeft)
{
    const auto write_store = [this](const QByteArray& text) {
        QFile file(store_file());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    write_store("[setting]\ngames%20played=5\naverage%20score=500\n");
    const auto store = store_on_manual_clock();
    EXPECT_EQ(store->get_setting("games played", ""), "5");

    store_lock other(store_file());
    ASSERT_EQ(other.take(), store_lock::outcome::taken);
    count_finished_game(*store, 40);
    EXPECT_EQ(store->get_setting("games played", ""), "6") << "seen at once";
    write_store("[setting]\ngames%20played=8\naverage%20score=800\n"); // the other copy's three games
    other.release();
    EXPECT_FALSE(run_retries(*clock, 1000));
    EXPECT_TRUE(told.isEmpty());

    qt_settings_store fresh;
    EXPECT_EQ(fresh.get_setting("games played", ""), "9");
    EXPECT_EQ(fresh.get_setting("average score", ""), "840");
}

} // namespace
} // namespace velanor
