#pragma once
// Every GUI test starts from an empty settings store in the build's test home.

#include "store/settings_store.h"

#include <QFile>

#include <gtest/gtest.h>

namespace velanor::testing {

class empty_store_test : public ::testing::Test {
protected:
    void SetUp() override
    {
        qt_settings_store probe;
        ASSERT_TRUE(probe.file_name().contains(QStringLiteral("test-home")))
            << probe.file_name().toStdString();
        QFile::remove(probe.file_name());
    }
};

} // namespace velanor::testing
