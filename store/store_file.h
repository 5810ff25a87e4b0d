#pragma once
// The settings store's file on disk: found through its symlinks, read only
// when it is a regular file, and replaced as a whole by a new file renamed
// into place, with the old file's mode and owner.
//
// QSettings would do this itself, but it opens whatever the path names (a
// FIFO hangs the start), replaces the file a symlink points at whatever it
// is (run as root, a device node), leaves a new mode behind, and cannot tell
// a failed write from an earlier parse error. Here every step tells.
//
// The store's folder is the game's own: when it is a link, or not the
// player's, the store is not used at all.

#include <QByteArray>
#include <QString>

#include <optional>
#include <sys/types.h>

namespace velanor::store_file {

// What the store's path leads to.
struct target {
    QString path;        // the regular file at the end of the symlinks, or the path itself
    bool exists = false; // false on the first run: the file is made by the first save
    bool usable = true;  // false for anything but a regular file (a FIFO, a folder, a dangling link)
    QString problem;     // why it is not usable
    mode_t mode = 0;     // permission bits of an existing file
    uid_t owner = 0;
    gid_t group = 0;
};

target find(const QString& store_path);

// Makes the store's folder where it is missing; false, with the reason in
// `problem`, when it cannot be had as the player's own.
bool make_folder(const QString& store_path, QString& problem);

// The file's bytes (empty for a file not made yet), or nothing, with the
// reason in `problem`.
std::optional<QByteArray> read(const target& file, QString& problem);

// Replaces the file's contents: the bytes are written to a new file beside
// it, flushed to the disk and renamed over it, so that a crash leaves the
// old contents or the new, never a mixture. False, with the reason in
// `problem`, when nothing was replaced.
bool replace(const target& file, const QByteArray& bytes, QString& problem);

// The reason a file cannot be written or made, in words for the player.
QString write_problem(int error);

} // namespace velanor::store_file
