#pragma once
// The per-user settings store: text values under application "Quindle",
// section "setting", kept by QSettings in an INI file
// ($XDG_CONFIG_HOME/Quindle/Quindle.ini).

#include "engine/settings.h"

#include <QSettings>
#include <QString>

#include <functional>

namespace velanor {

class qt_settings_store : public settings_store {
public:
    qt_settings_store();

    std::string get_setting(std::string_view key, std::string_view fallback) const override;
    void save_setting(std::string_view key, std::string_view text) override;

    // Called once, the first time a save cannot reach the file, with a
    // message for the player naming the file.
    void on_write_failure(std::function<void(const QString&)> tell_player) { tell_player_ = std::move(tell_player); }
    QString file_name() const { return settings_.fileName(); }

private:
    bool write_failed() const;

    mutable QSettings settings_;
    std::function<void(const QString&)> tell_player_;
    bool told_ = false;
};

} // namespace velanor
