// The GUI tests' main: the QApplication is made when the first test starts,
// not when the tests are listed, and no test may run against the player's
// own settings store.

#include "dialogs/focus_style.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

class qt_environment : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        const QByteArray config = qgetenv("XDG_CONFIG_HOME");
        if (config.isEmpty() || !QString::fromLocal8Bit(config).contains(QStringLiteral("test-home"))) {
            std::fprintf(stderr,
                         "refusing to run: XDG_CONFIG_HOME does not point into the build's test-home\n");
            std::abort();
        }
        // Tests run in parallel: each process keeps its store in a folder of its own.
        own_config_ =
            std::make_unique<QTemporaryDir>(QString::fromLocal8Bit(config) + QStringLiteral("/run-XXXXXX"));
        if (!own_config_->isValid())
            std::abort();
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(own_config_->path()));
        static int argc = 1;
        static char name[] = "velanor_gui_tests";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QApplication>(argc, argv);
        velanor::use_focus_style(*app_); // the program's own look, as main() sets it
    }
    void TearDown() override
    {
        app_.reset();
        own_config_.reset();
    }

private:
    std::unique_ptr<QTemporaryDir> own_config_;
    std::unique_ptr<QApplication> app_;
};

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new qt_environment);
    return RUN_ALL_TESTS();
}
