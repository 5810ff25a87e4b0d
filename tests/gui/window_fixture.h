#pragma once
// Tests of play in the real main window: the window opened on an empty
// store, shown, active and exposed before the test begins.

#include "gui/store_fixture.h"
#include "mainwindow/frmcards.h"
#include "mainwindow/table_view.h"

#include <QTest>

#include <memory>

namespace velanor::testing {

class window_test : public empty_store_test {
protected:
    void SetUp() override
    {
        empty_store_test::SetUp();
        store_ = std::make_unique<qt_settings_store>();
        window_ = std::make_unique<frmcards>(*store_);
        window_->show();
        window_->activateWindow(); // keys and shortcuts go to the active window
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    }

    game& g() { return window_->current_game(); }
    table_view& view() { return window_->table(); }

    std::unique_ptr<qt_settings_store> store_;
    std::unique_ptr<frmcards> window_; // closed before the store it writes to
};

} // namespace velanor::testing
