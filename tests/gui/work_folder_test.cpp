// The store's work folders: made only where no one else can reach them,
// and an abandoned one removed only when it is a real folder the game made,
// never through a link planted in its name.

#include "store/work_folder.h"
#include "gui/fresh_home.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace velanor {
namespace {

// Checks on the real file system where the store's work folders may be made and which leftovers
// are removed. The tests build folders with exact modes under a fresh home, call the function
// under test and look at what is left on disk. They change XDG_RUNTIME_DIR for the whole process,
// so its value is saved once the base fixture is set up and put back before that fixture is torn
// down.
class WorkFolder : public testing::fresh_home_test {
protected:
    void SetUp() override
    {
        fresh_home_test::SetUp();
        saved_runtime_ = qgetenv("XDG_RUNTIME_DIR");
    }
    void TearDown() override
    {
        qputenv("XDG_RUNTIME_DIR", saved_runtime_);
        fresh_home_test::TearDown();
    }
    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QString make_folder(const QString& name, mode_t mode)
    {
        const QString path = home_path(name);
        EXPECT_TRUE(QDir().mkpath(path));
        // The mode given to a new folder is cut down by the umask; chmod sets it exactly, which
        // 01777 needs.
        EXPECT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
        return path;
    }

private:
    QByteArray saved_runtime_;
};

TEST_F(WorkFolder, ALinkNamedLikeAnAbandonedOneIsLeftWithAllItLeadsTo)
{
    const QString base = make_folder(QStringLiteral("runtime"), 0700);
    const QString players = make_folder(QStringLiteral("documents"), 0755);
    write(players + QStringLiteral("/letter.txt"), "Dear Ann");
    // A removal that followed the link would take this file for a working copy and delete it.
    write(players + QStringLiteral("/copy-1.ini"), "named like a working copy");
    ASSERT_TRUE(QFile::link(players, base + QStringLiteral("/velanor-store-999999-abcdef")));
    // A real one left by a copy that died, with its working files, and one
    // holding something the game did not make.
    const QString abandoned = base + QStringLiteral("/velanor-store-999998-ghijkl");
    ASSERT_TRUE(QDir().mkpath(abandoned));
    write(abandoned + QStringLiteral("/copy-1.ini"), "");
    write(abandoned + QStringLiteral("/copy-1.ini.lock"), "");
    const QString with_notes = base + QStringLiteral("/velanor-store-999997-mnopqr");
    ASSERT_TRUE(QDir().mkpath(with_notes));
    write(with_notes + QStringLiteral("/copy-2.ini"), "");
    write(with_notes + QStringLiteral("/notes.txt"), "mine");
    // A live copy's own.
    const QString live = base + QStringLiteral("/velanor-store-%1-stuvwx").arg(::getpid());
    // The name carries the id of this very process, which is running, so the folder is in use and
    // has to stay.
    ASSERT_TRUE(QDir().mkpath(live));
    write(live + QStringLiteral("/copy-1.ini"), "");

    remove_abandoned_work_folders(base);

    EXPECT_TRUE(QFileInfo(base + QStringLiteral("/velanor-store-999999-abcdef")).isSymLink());
    EXPECT_EQ(QDir(players).entryList(QDir::Files).join(QLatin1Char(' ')).toStdString(),
              "copy-1.ini letter.txt");
    EXPECT_FALSE(QFileInfo::exists(abandoned));
    // The working file goes, but the notes stay, and with them the folder.
    EXPECT_EQ(QDir(with_notes).entryList(QDir::Files).join(QLatin1Char(' ')).toStdString(), "notes.txt");
    EXPECT_TRUE(QFile::exists(live + QStringLiteral("/copy-1.ini")));
}

TEST_F(WorkFolder, IsMadeOnlyInAPrivateRuntimeFolderOrTheGamesOwnCacheFolder)
{
    const QString cache = QDir(home_path(QStringLiteral(".cache/velanor"))).absolutePath();
    const QString private_runtime = make_folder(QStringLiteral("private"), 0700);
    // Anyone may write here, as in /tmp; the sticky bit does not make the folder private.
    const QString shared = make_folder(QStringLiteral("shared"), 01777);
    const QString linked = home_path(QStringLiteral("linked"));
    ASSERT_TRUE(QFile::link(private_runtime, linked));
    const struct {
        const char* what;
        QString runtime;
        QString base;
    } cases[] = {
        {"a private runtime folder", private_runtime, private_runtime},
        {"a shared one", shared, cache},
        {"a link to a private one", linked, cache},
        {"none", QString(), cache},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // For the case "none" the null string leaves the variable set but empty, not unset.
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(c.runtime));
        const QString base = work_folder_base();
        EXPECT_EQ(QDir(base).absolutePath(), c.base);
        EXPECT_TRUE(work_folder_template().startsWith(base + QStringLiteral("/velanor-store-")));
    }
    struct stat status { };
    // lstat looks at the folder itself and would not follow a link in its place. The test never
    // creates this folder, so it has to exist through the calls above.
    ASSERT_EQ(::lstat(QFile::encodeName(cache).constData(), &status), 0);
    // 077 covers every right of the group and of others; none may be set.
    EXPECT_EQ(status.st_mode & 077, 0u) << "made for the player alone";
}

} // namespace
} // namespace velanor
