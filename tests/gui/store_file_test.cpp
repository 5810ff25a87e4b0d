// The store's file: only a regular file is read or written, directly or
// through a symlink, with its mode and owner kept; a save that cannot reach
// the file is told once, however the file reads, and gives up on a lock it
// cannot get instead of freezing the game.

#include "dialogs/store_warning.h"
#include "gui/fresh_home.h"
#include "gui/manual_schedule.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace velanor {
namespace {

class StoreFile : public testing::fresh_home_test {
protected:
    void make_store_folder() { ASSERT_TRUE(QDir().mkpath(store_folder())); }

    static QByteArray contents(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }
    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static mode_t mode_of(const QString& path)
    {
        struct stat status { };
        return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode : 0;
    }
    // The writer counts one game; its exit status tells whether it was told of a failed save.
    static int run_one_game(QString& told)
    {
        QProcess writer;
        writer.start(QStringLiteral(VELANOR_STORE_CHANGE_WRITER),
                     {QStringLiteral("games"), QStringLiteral("1")});
        // Far longer than any save takes: only a freeze runs out of it.
        if (!writer.waitForFinished(30000))
            return -1;
        told = QString::fromLocal8Bit(writer.readAllStandardError());
        return writer.exitCode();
    }
};

TEST_F(StoreFile, LiesWhereQSettingsKeepsQuindle)
{
    EXPECT_EQ(store_file(),
              QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Quindle"),
                        QStringLiteral("Quindle"))
                  .fileName());
}

TEST_F(StoreFile, AnythingButARegularFileIsNeitherOpenedNorReplaced)
{
    const QString fifo = home_path(QStringLiteral("fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    const struct {
        const char* what;
        std::function<void(const QString&)> make;
        mode_t kind; // what the store's path still is afterwards
    } cases[] = {
        {"a FIFO", [](const QString& at) { ::mkfifo(QFile::encodeName(at).constData(), 0644); }, S_IFIFO},
        {"a symlink to a FIFO", [&](const QString& at) { QFile::link(fifo, at); }, S_IFLNK},
        {"a folder", [](const QString& at) { QDir().mkpath(at); }, S_IFDIR},
        {"a symlink to nothing",
         [&](const QString& at) { QFile::link(home_path(QStringLiteral("nothing")), at); }, S_IFLNK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(store_folder()).removeRecursively();
        make_store_folder();
        c.make(store_file());
        QString told;
        EXPECT_EQ(run_one_game(told), 3) << "the game starts, says so and goes on";
        EXPECT_TRUE(told.contains(QStringLiteral("default settings"))) << told.toStdString();
        EXPECT_TRUE(told.contains(store_file())) << told.toStdString();
        EXPECT_EQ(mode_of(store_file()) & S_IFMT, c.kind);
        EXPECT_EQ(mode_of(fifo) & S_IFMT, static_cast<mode_t>(S_IFIFO));
        EXPECT_FALSE(QFile::exists(home_path(QStringLiteral("nothing"))));

        qt_settings_store store;
        QStringList messages;
        store.on_write_failure([&](const QString& message) { messages << message; });
        EXPECT_EQ(store.get_setting("card back", "default"), "default");
        store.save_setting("card back", "3");
        EXPECT_EQ(store.get_setting("card back", "default"), "3") << "kept for this session";
        EXPECT_EQ(messages.size(), 1);
    }
}

TEST_F(StoreFile, ASymlinkedStoreIsWrittenThroughWithItsModeAndOwner)
{
    make_store_folder();
    const QString real = home_path(QStringLiteral("elsewhere.ini"));
    write(real, "[setting]\ngames%20played=4\n");
    ASSERT_EQ(::chmod(QFile::encodeName(real).constData(), 0640), 0);
    const bool as_root = ::geteuid() == 0;
    if (as_root) { // a root player must hand the file back to its owner
        ASSERT_EQ(::chown(QFile::encodeName(real).constData(), 4321, 4322), 0);
    }
    ASSERT_TRUE(QFile::link(real, store_file()));

    QString told;
    EXPECT_EQ(run_one_game(told), 0) << told.toStdString();
    EXPECT_TRUE(QFileInfo(store_file()).isSymLink());
    EXPECT_EQ(mode_of(real), static_cast<mode_t>(S_IFREG | 0640));
    EXPECT_TRUE(contents(real).contains("games%20played=5")) << contents(real).toStdString();
    if (as_root) {
        struct stat status { };
        ASSERT_EQ(::stat(QFile::encodeName(real).constData(), &status), 0);
        EXPECT_EQ(status.st_uid, 4321u);
        EXPECT_EQ(status.st_gid, 4322u);
    }
    // No new files are left beside it.
    EXPECT_EQ(
        QDir(home_path(QString())).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("elsewhere")),
        QStringList{QStringLiteral("elsewhere.ini")});
}

// A junk line makes QSettings report a format error when it reads the file,
// and it keeps only that first error: the failed write must still be told.
TEST_F(StoreFile, AReadOnlyStoreWithAJunkLineIsToldAndLeftAsItWas)
{
    make_store_folder();
    const QByteArray before = "[broken section\n[setting]\ngames%20played=2\n";
    write(store_file(), before);
    ASSERT_EQ(::chmod(QFile::encodeName(store_file()).constData(), 0444), 0);
    qt_settings_store store;
    QStringList told;
    store.on_write_failure([&](const QString& message) { told << message; });
    EXPECT_EQ(store.get_setting("games played", ""), "2");
    store.save_setting("games played", "3");
    store.save_setting("games won", "1");
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains(QStringLiteral("not being saved")));
    EXPECT_TRUE(told[0].contains(QStringLiteral("read-only")));
    EXPECT_EQ(contents(store_file()), before);
    EXPECT_EQ(mode_of(store_file()), static_cast<mode_t>(S_IFREG | 0444));
    EXPECT_EQ(store.get_setting("games played", ""), "3");
}

// The box breaks a long sentence where it must; the file's path follows in
// a paragraph of its own, never cut at a slash inside the sentence.
TEST_F(StoreFile, TheMessageGivesTheFilesPathAParagraphOfItsOwn)
{
    make_store_folder();
    write(store_file(), "[setting]\n");
    ASSERT_EQ(::chmod(QFile::encodeName(store_file()).constData(), 0444), 0);
    qt_settings_store store;
    QStringList told;
    store.on_write_failure([&](const QString& message) { told << message; });
    store.save_setting("games played", "3");
    ASSERT_EQ(told.size(), 1);
    const QStringList paragraphs = told[0].split(QStringLiteral("\n\n"));
    ASSERT_EQ(paragraphs.size(), 2) << told[0].toStdString();
    EXPECT_TRUE(paragraphs[0].contains(QStringLiteral("not being saved")));
    EXPECT_FALSE(paragraphs[0].contains(QLatin1Char('/'))) << "a path inside the sentence";
    EXPECT_EQ(paragraphs[1], QFileInfo(store_file()).absoluteFilePath());

    // Shown as typed, in the box the game opens.
    const auto box = store_warning_box(nullptr, told[0]);
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    EXPECT_EQ(box->text(), told[0]);
}

// The store's folder as a disk of its own, read-only or full, in a mount
// namespace of the test's (skipped where none can be made): the player is
// told the real cause, not that another program holds the store.
TEST_F(StoreFile, AReadOnlyFolderAndAFullDiskAreToldAsTheyAre)
{
    const struct {
        const char* what;
        const char* then; // after the disk is mounted at "$1"
        const char* told;
    } cases[] = {
        {"a read-only folder", "mount -o remount,ro \"$1\" || exit 97; ", "its folder is read-only"},
        {"a full disk", "head -c 1048576 /dev/zero > \"$1/fill\" 2>/dev/null; ", "the disk is full"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(store_folder()).removeRecursively();
        make_store_folder();
        QProcess writer;
        writer.start(QStringLiteral("unshare"),
                     {QStringLiteral("-rm"), QStringLiteral("sh"), QStringLiteral("-c"),
                      QStringLiteral("mount -t tmpfs -o size=16k tmpfs \"$1\" || exit 97; ") +
                          QLatin1String(c.then) + QStringLiteral("exec \"$2\" games 1"),
                      QStringLiteral("sh"), store_folder(), QStringLiteral(VELANOR_STORE_CHANGE_WRITER)});
        if (!writer.waitForFinished(30000) || writer.exitStatus() != QProcess::NormalExit ||
            writer.exitCode() == 97 || writer.exitCode() == 1)
            GTEST_SKIP() << "no mount namespace here: " << writer.readAllStandardError().toStdString();
        const QString told = QString::fromLocal8Bit(writer.readAllStandardError());
        EXPECT_EQ(writer.exitCode(), 3) << told.toStdString();
        EXPECT_TRUE(told.contains(QLatin1String(c.told))) << told.toStdString();
        EXPECT_FALSE(told.contains(QStringLiteral("another program"))) << told.toStdString();
    }
}

TEST_F(StoreFile, ALinkedOrForeignFolderIsNotUsedAndTheGameStartsWithDefaults)
{
    const QString elsewhere = home_path(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    write(elsewhere + QStringLiteral("/Quindle.ini"), "[setting]\ngames%20played=4\n");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(store_folder()).absolutePath()));
    ASSERT_TRUE(QFile::link(elsewhere, store_folder()));
    QString told;
    EXPECT_EQ(run_one_game(told), 3);
    EXPECT_TRUE(told.contains(QStringLiteral("default settings"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("a link"))) << told.toStdString();
    EXPECT_EQ(contents(elsewhere + QStringLiteral("/Quindle.ini")), "[setting]\ngames%20played=4\n");
    EXPECT_EQ(QDir(elsewhere).entryList(QDir::Files | QDir::Hidden).join(QLatin1Char(' ')).toStdString(),
              "Quindle.ini");
}

TEST_F(StoreFile, AFolderInThePlaceOfTheLockIsGivenUpOn)
{
    make_store_folder();
    ASSERT_TRUE(QDir().mkpath(store_file() + QStringLiteral(".lock")));
    QString told;
    EXPECT_EQ(run_one_game(told), 3);
    EXPECT_TRUE(told.contains(QStringLiteral("not being saved"))) << told.toStdString();
    EXPECT_FALSE(QFile::exists(store_file()));
}

// The holder is an older copy's QLockFile. The store's retries run on its
// own clock, moved on by the test.
TEST_F(StoreFile, ALockHeldByALiveCopyIsGivenUpOnAndTheSaveMadeLater)
{
    QProcess holder;
    ASSERT_TRUE(start_writer(holder, {QStringLiteral("hold-lock")}));
    const auto clock = std::make_shared<testing::manual_schedule::state>();
    qt_settings_store store(std::make_unique<testing::manual_schedule>(clock));
    QStringList told;
    store.on_write_failure([&](const QString& message) { told << message; });
    store.save_setting("games played", "7");
    EXPECT_TRUE(told.isEmpty()) << "the save does not wait";
    testing::run_retries(*clock, std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(told.size(), 1);
    EXPECT_EQ(store.get_setting("games played", ""), "7");
    store.save_setting("games won", "1"); // gives up again, told no more
    testing::run_retries(*clock, std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(told.size(), 1);

    holder.kill();
    holder.waitForFinished();
    store.save_setting("card back", "2");
    EXPECT_FALSE(store.save_waiting());
    qt_settings_store fresh;
    EXPECT_EQ(fresh.get_setting("games played", ""), "7") << "the earlier saves reach the file with the next";
    EXPECT_EQ(fresh.get_setting("games won", ""), "1");
    EXPECT_EQ(fresh.get_setting("card back", ""), "2");
}

TEST_F(StoreFile, ALockLeftEmptyByACopyThatDiedIsTakenOver)
{
    make_store_folder();
    write(store_file() + QStringLiteral(".lock"), "");
    // Old enough to be sure no live copy is still writing into it.
    const QString lock = store_file() + QStringLiteral(".lock");
    QFile file(lock);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(
        file.setFileTime(QDateTime::currentDateTime().addSecs(-5), QFileDevice::FileModificationTime));
    file.close();
    QString told;
    EXPECT_EQ(run_one_game(told), 0) << told.toStdString();
    EXPECT_TRUE(contents(store_file()).contains("games%20played=1"));
}

} // namespace
} // namespace velanor
