#pragma once
// Rendered pictures kept on disk between runs, so that the first frame of
// the next run reads its cards instead of rendering their vector art again
// (a dozen pictures take 8 to 20 ms to render, a few hundred microseconds to
// read).
//
// One file a picture, in a folder of the user's cache folder named after
// the version of the artwork: this program's build, Qt's version and the
// face the indices are cut from (its names and its file's checksum), so
// that a new build, a new Qt or another font reads none of an older one's
// files. Every read is checked from end to end
// (the file's size, its header against the picture asked for, a checksum of
// its pixels): a file that is missing, truncated, corrupt, of another size,
// another picture or another version reads as nothing, and the picture is
// rendered afresh. A file is written whole under another name and then
// renamed into place, so that a reader never sees half of it. The folders
// "pictures" and the version's are never links and are the player's, or
// they are not used; a file is read only when it is a regular file, so a
// link or a FIFO in its place is neither written through nor waited on.
//
//   $XDG_CACHE_HOME/velanor/pictures/<version>/face-12-71x96-1.pic
//
// The pixels are stored as they are in memory (ARGB32 premultiplied), so
// that a picture read is the very image that was rendered.

#include "assets/card_art.h"

#include <QImage>
#include <QString>

#include <cstdint>

namespace velanor::art {

struct picture_file_key {
    art_kind kind;
    int index;
    int width; // device pixels
    int height;
    qreal ratio;
};

// The user's cache folder for pictures: $XDG_CACHE_HOME/velanor/pictures.
QString picture_cache_root();

// The version of the artwork as this process draws it. Opens the index
// font's face on first use (a few milliseconds): call it where pictures
// are rendered.
std::uint64_t artwork_version();

// The folder of this version's pictures under root.
QString picture_folder(const QString& root);

QString picture_file_path(const QString& folder, const picture_file_key& key);

// Removes the folders of other versions under root, which no run of this
// build will read again, and the new files a killed run left in this
// version's; anything else under root is left alone.
void remove_other_versions(const QString& root);

// The picture, or a null image for a file that does not hold exactly it.
QImage read_picture_file(const QString& folder, const picture_file_key& key, std::uint64_t version);

// True when anything stands where the picture's file goes (a link, a FIFO
// too: such a place is never written).
bool picture_file_exists(const QString& folder, const picture_file_key& key);

// Writes the picture (an ARGB32 premultiplied image of the key's size),
// making the folder if need be; false when it could not be written.
bool write_picture_file(const QString& folder, const picture_file_key& key, std::uint64_t version,
                        const QImage& image);

} // namespace velanor::art
