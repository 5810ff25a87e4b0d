#pragma once
// Dialog tests run over the real main window, dealt afresh, on an empty
// store (or one the test writes by hand before the window opens).

#include "gui/store_fixture.h"
#include "mainwindow/frmcards.h"
#include "mainwindow/table_view.h"
#include "support/position.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>

namespace velanor::testing {

class dialog_test : public empty_store_test {
protected:
    void SetUp() override
    {
        empty_store_test::SetUp();
        if (!HasFatalFailure())
            open_window();
    }
    void TearDown() override
    {
        window_.reset();
        store_.reset();
    }

    // Writes the store file as a player's editor would, then opens the window on it.
    void open_window_on_file(const QByteArray& contents)
    {
        window_.reset();
        store_.reset();
        write_store_file(contents);
        open_window();
    }

    void open_window()
    {
        store_ = std::make_unique<qt_settings_store>();
        window_ = std::make_unique<frmcards>(*store_);
        window_->show();
    }

    static QString store_file_name() { return qt_settings_store().file_name(); }
    static void write_store_file(const QByteArray& contents)
    {
        QFile::remove(store_file_name());
        QDir().mkpath(QFileInfo(store_file_name()).path());
        QFile file(store_file_name());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }

    qt_settings_store& store() { return *store_; }
    frmcards& window() { return *window_; }
    game& current() { return window_->current_game(); }

    std::string stored(const std::string& key) { return store_->get_setting(key, "<missing>"); }
    void set(const std::string& key, const std::string& text) { store_->save_setting(key, text); }

    // Slot 3 of every ace pile at 12: both Kings on all four piles, or one pile short.
    void finish_piles(bool all_complete)
    {
        for (int pile = 0; pile < 4; ++pile)
            current().ace(pile)[3] = (all_complete || pile != 2) ? 12 : 11;
    }

    // Dialogs delete themselves once control returns to the event loop.
    static void run_deferred_deletes()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Answers the next modal box with the button given, once it is up.
    static void answer_next_modal(std::function<void(QWidget*)> answer)
    {
        QTimer::singleShot(0, [answer = std::move(answer)] { answer(QApplication::activeModalWidget()); });
    }

private:
    std::unique_ptr<qt_settings_store> store_;
    std::unique_ptr<frmcards> window_;
};

// The window active, as a player at the keyboard has it, with positions
// written in the table notation of support/position.h.
class active_table_test : public dialog_test {
protected:
    void SetUp() override
    {
        dialog_test::SetUp();
        if (HasFatalFailure())
            return;
        window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    }
    void load(const char* position)
    {
        testing::load_position(current(), position);
        window().table().update();
    }
};

} // namespace velanor::testing
