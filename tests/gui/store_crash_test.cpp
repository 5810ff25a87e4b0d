// A save cut off by a crash or a power loss never leaves a truncated store:
// QSettings writes a new file beside the old one and renames it into place.

#include "gui/store_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

namespace velanor {
namespace {

class StoreCrash : public testing::empty_store_test { };

TEST_F(StoreCrash, KillingTheProgramDuringABurstOfSavesLeavesACompleteStore)
{
    const QString file = qt_settings_store().file_name();
    const QRegularExpression whole_value(QStringLiteral("^v\\d+-x{300}$"));
    qsizetype keys_before = 0;
    // The kill comes at a seeded time, so that a failing run can be repeated.
    // The delay is the test's point, a crash at any moment of a save; what
    // it checks holds at every moment, so a machine of any speed passes.
    QRandomGenerator kill_timing(20261218);
    for (int attempt = 0; attempt < 12; ++attempt) {
        const int delay = 40 + static_cast<int>(kill_timing.bounded(120));
        SCOPED_TRACE(::testing::Message() << "attempt " << attempt << ", killed after " << delay << " ms");
        QProcess writer;
        writer.start(QStringLiteral(VELANOR_STORE_WRITER), {});
        ASSERT_TRUE(writer.waitForStarted());
        // A slow start (the sanitizer build) must not be killed before its
        // first save; the bound is a safety net only.
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(file); }, 60000));
        QTest::qWait(delay);
        writer.kill(); // SIGKILL: no chance to finish the save
        writer.waitForFinished();

        QSettings stored(file, QSettings::IniFormat);
        ASSERT_EQ(stored.status(), QSettings::NoError);
        const QStringList keys = stored.allKeys();
        for (const QString& key : keys)
            EXPECT_TRUE(whole_value.match(stored.value(key).toString()).hasMatch()) << key.toStdString();
        // A save cut off never loses what earlier saves stored.
        EXPECT_GE(keys.size(), keys_before);
        keys_before = keys.size();
        QFile raw(file);
        ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
        EXPECT_TRUE(raw.readAll().endsWith('\n'));
    }
}

TEST_F(StoreCrash, AStoreThatCannotBeWrittenIsToldOnceAndPlayGoesOn)
{
    // A plain file where the store's folder should be: nothing can be written there.
    const QString file = qt_settings_store().file_name();
    const QString folder = QFileInfo(file).absolutePath();
    QDir(folder).removeRecursively();
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    qt_settings_store store;
    QStringList told;
    store.on_write_failure([&](const QString& message) { told << message; });
    store.save_setting("games played", "1");
    store.save_setting("average score", "40");
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains(file)) << told[0].toStdString();
    EXPECT_TRUE(told[0].contains(QStringLiteral("not being saved")));
    QFile::remove(folder);
}

} // namespace
} // namespace velanor
