#pragma once
// A home of its own for each test, and the store change writer run in it:
// the store lives at $XDG_CONFIG_HOME/Quindle/Quindle.ini inside a new
// folder of the build's test home, for this process and the writers it starts.

#include "store/settings_store.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace velanor::testing {

class fresh_home_test : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_config_ = qgetenv("XDG_CONFIG_HOME");
        saved_home_ = qgetenv("HOME");
        ASSERT_TRUE(QString::fromLocal8Bit(saved_config_).contains(QStringLiteral("test-home")));
        home_ = std::make_unique<QTemporaryDir>(QString::fromLocal8Bit(saved_config_) +
                                                QStringLiteral("/home-XXXXXX"));
        ASSERT_TRUE(home_->isValid());
        qputenv("HOME", QFile::encodeName(home_->path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home_->filePath(QStringLiteral(".config"))));
        store_file_ = qt_settings_store().file_name();
        ASSERT_TRUE(store_file_.startsWith(home_->path()));
    }
    void TearDown() override
    {
        qputenv("XDG_CONFIG_HOME", saved_config_);
        qputenv("HOME", saved_home_);
    }

    const QString& store_file() const { return store_file_; }
    QString store_folder() const { return home_->filePath(QStringLiteral(".config/Quindle")); }
    QString home_path(const QString& name) const { return home_->filePath(name); }

    // Starts the writer; true once it said "ready" (its first change is in the file).
    static bool start_writer(QProcess& writer, const QStringList& arguments)
    {
        writer.setProcessChannelMode(QProcess::SeparateChannels);
        writer.start(QStringLiteral(VELANOR_STORE_CHANGE_WRITER), arguments);
        if (!writer.waitForStarted(60000))
            return false;
        // A slow start (the sanitizer build) is waited for; the bound is a safety net only.
        return QTest::qWaitFor([&] { return writer.canReadLine() || writer.state() != QProcess::Running; },
                               60000) &&
            writer.readLine().trimmed() == "ready";
    }

private:
    QByteArray saved_config_;
    QByteArray saved_home_;
    std::unique_ptr<QTemporaryDir> home_;
    QString store_file_;
};

} // namespace velanor::testing
