#pragma once
// The settings store's work folder: QSettings parses and writes its INI form
// only from files, so it is given private working copies of the store's
// bytes, in a folder of this process's own.
//
// The folder is made only where no one else can reach it: in the per-user
// runtime folder when that is a private folder of the player's (not a
// link, mode 0700), else in the game's own folder in the player's cache.
// A shared temporary folder is never used.

#include <QString>

#include <string_view>

namespace velanor {

// The folder work folders are made in, or empty when there is no safe one.
QString work_folder_base();

// The template of this process's work folder (for QTemporaryDir); it names
// no folder that can be made when there is no safe place. Removes, a
// moment later, the work folders that killed copies left behind.
QString work_folder_template();

// Removes from `base` the work folders left by processes that are gone:
// only real folders of the player's named as the game names them, and in
// them only the working files; never a link, and nothing through one.
void remove_abandoned_work_folders(const QString& base);

} // namespace velanor
