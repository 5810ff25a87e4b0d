#include "dialogs/settings_store.h"

#include <QFileInfo>
#include <QStringList>

namespace velanor {

namespace {

const QString section = QStringLiteral("setting/");

QString key_path(std::string_view key)
{
    return section + QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
}

} // namespace

qt_settings_store::qt_settings_store()
    : settings_(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Quindle"), QStringLiteral("Quindle"))
{
}

std::string qt_settings_store::get_setting(std::string_view key, std::string_view fallback) const
{
    const QVariant value = settings_.value(key_path(key));
    if (!value.isValid())
        return std::string(fallback);
    // A hand-written value with commas reads back as a list: keep it as the text it was.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", ")).toStdString();
    return value.toString().toStdString();
}

// A file with junk lines reports a format error when read, and QSettings
// keeps the first error it met; neither means that this save was lost. The
// file being there and writable after the sync is what tells.
bool qt_settings_store::write_failed() const
{
    if (settings_.status() == QSettings::AccessError)
        return true;
    const QFileInfo file(settings_.fileName());
    return !file.exists() || !file.isWritable();
}

void qt_settings_store::save_setting(std::string_view key, std::string_view text)
{
    settings_.setValue(key_path(key), QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    settings_.sync();
    if (told_ || !write_failed())
        return;
    told_ = true;
    if (tell_player_)
        tell_player_(QStringLiteral("Your settings and scores are not being saved, because the file %1 cannot be written.")
                         .arg(QFileInfo(settings_.fileName()).absoluteFilePath()));
}

} // namespace velanor
