#pragma once
// The per-user settings store: text values under application "Quindle",
// section "setting", in QSettings' INI form at
// $XDG_CONFIG_HOME/Quindle/Quindle.ini (~/.config when that is not set).
//
// Each change (a single save, or a store_change of several keys) is made
// under the file's lock, on the file as it is on the disk at that moment,
// and written once, as a whole. So a crash leaves the file as it was before
// the change or after it, and two copies of the game never lose each other's
// games. Reads come from the values as last read or written.
//
// The window's thread never waits for the lock: a change that finds it
// held by another copy is kept (the game reads it back at once) and saved
// from a timer as soon as the lock is free.

#include "store/lock_retry.h"
#include "store/store_file.h"
#include "store/store_lock.h"
#include "engine/settings.h"

#include <QSettings>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <map>
#include <memory>

namespace velanor {

class qt_settings_store : public settings_store {
public:
    explicit qt_settings_store(std::unique_ptr<lock_retry_schedule> schedule = event_loop_schedule());
    // Makes a last attempt at changes that could not be saved yet.
    ~qt_settings_store() override;

    std::string get_setting(std::string_view key, std::string_view fallback) const override;
    void save_setting(std::string_view key, std::string_view text) override;
    void add_to_number(std::string_view key, std::int64_t amount, std::int64_t fallback) override;
    void begin_change() override;
    void end_change() override;

    // Called once, with a message for the player naming the file, the first
    // time the store cannot be read (anything but a regular file: the game
    // then starts with its defaults) or a save does not reach the file. A
    // problem met before this is set is told at once.
    void on_write_failure(std::function<void(const QString&)> tell_player);
    QString file_name() const { return file_name_; }
    // A save tries another copy's lock again for this long before it gives
    // up and tells the player; once it has given up, later saves try only
    // briefly until one succeeds.
    static constexpr int lock_wait_ms = 2000;
    static constexpr int lock_wait_after_failure_ms = 200;
    static constexpr int lock_retry_every_ms = 10;
    // True while a save waits for another copy's lock.
    bool save_waiting() const { return waiting_since_ >= 0; }

private:
    void take_lock();
    void retry_save();
    bool read_afresh(QString& problem);
    bool write_out(QString& problem);
    std::unique_ptr<QSettings> parse(const QByteArray& bytes, QString& problem);
    void tell_once(const QString& message);

    QString file_name_;
    QTemporaryDir work_folder_; // private working copies that QSettings parses and writes
    int working_copies_ = 0;
    std::unique_ptr<QSettings> values_;  // the file as last read or written
    std::map<QString, QString> unsaved_; // saved by the game, not in the file yet
    // Added to counts while another copy held the lock: added again to
    // what the file holds once the lock is had, in place of the sums made
    // from the values as they were.
    struct addition {
        std::int64_t amount = 0;
        std::int64_t fallback = 0;
    };
    std::map<QString, addition> additions_;
    void add_to_what_the_file_holds();
    store_lock lock_;
    std::unique_ptr<lock_retry_schedule> schedule_;
    int lock_wait_ = lock_wait_ms;
    std::int64_t waiting_since_ = -1; // when the save waiting for the lock first found it held
    bool lock_held_elsewhere_ = false;
    bool closing_ = false;
    int change_depth_ = 0;
    bool locked_ = false;
    QString change_problem_; // why the change under way cannot be saved
    bool unusable_ = false;  // not a regular file: never read, never written

    std::function<void(const QString&)> tell_player_;
    QString untold_;
    bool told_ = false;
};

} // namespace velanor
