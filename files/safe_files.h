#pragma once
// Files the player owns, touched safely: everything the game reads, writes
// or removes on disk goes through here.
//
// Work is done relative to an opened folder, so that a folder swapped for a
// link after it was checked changes nothing. The game's own folders (the
// last components of a path: the store's folder, the picture cache's
// folders, a work folder) are never links and belong to the player; the
// folders above them (~/.cache, ~/.config) are followed as the player set
// them up. Within an opened folder:
//
// - a file is read only when it is a regular file, checked on the opened
//   descriptor before its first byte, and opened without blocking and
//   without following a link (a FIFO or a device in its place never hangs
//   the game or fills its memory), and only up to a size cap;
// - a file is written whole to a new file made exclusively beside it, then
//   renamed over it, and only where nothing or a regular file stands;
// - only what the game made is removed: a regular file (or a folder of
//   such files) owned by the player, of a name the caller recognises as
//   the game's own, never a link and never through one.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace velanor::safe_files {

// An opened folder. Moves, closes itself.
class folder {
public:
    folder() = default;
    explicit folder(int fd) : fd_(fd) { }
    folder(folder&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    folder& operator=(folder&& other) noexcept;
    folder(const folder&) = delete;
    folder& operator=(const folder&) = delete;
    ~folder();

    bool is_open() const { return fd_ >= 0; }
    int fd() const { return fd_; }

private:
    int fd_ = -1;
};

// Why something could not be done: an errno value, or one of these.
enum : int {
    not_regular = -1, // a FIFO, a device, a folder or a link in the place of a file
    not_own = -2,     // a link, or a folder or file that is not the player's
    too_large = -3,   // a file over the reader's cap
};
// The reason in words: "it is not a regular file", "disk full" (strerror's).
std::string reason(int error);

// Opens the folder at `path`: the last `own_components` components of the
// path are the game's own, opened one by one without following links and
// checked to belong to the player, and made (mode 0700) when missing and
// `make` is set; the part above them is followed as it is, and made when
// missing. Nothing (with `error` set) when any of it cannot be had.
folder open_folder(const std::string& path, int own_components, bool make, int& error);

// The file's bytes, or nothing with `error` set (ENOENT for no file).
std::optional<std::string> read_file(const folder& in, const std::string& name, std::size_t cap, int& error);

struct write_options {
    mode_t mode = 0666;      // of the new file
    bool exact_mode = false; // the mode as given; otherwise the umask applies
    bool flush = false;      // to the disk, the rename too, before it returns
    uid_t owner = ~0u;       // given back to this owner where it can be (root can)
    gid_t group = ~0u;
};
// Replaces `name` in the folder by a file holding `bytes`, made beside it
// as ".<name>.<pid>-<n>.new" and renamed over it. Refused when anything but
// a regular file stands at `name`. False, with `error` set, when nothing
// was replaced (the new file is then removed again).
bool replace_file(const folder& in, const std::string& name, std::string_view bytes,
                  const write_options& options, int& error);

// The name a file written by this process for `name` takes before its rename.
bool is_new_file_name(std::string_view name);
// The process id in a name written by replace_file, or 0.
pid_t new_file_writer(std::string_view name);

// Removes the new files that a process gone since left behind, killed
// between making one and renaming it: those for `name`, or all when empty.
void remove_abandoned_new_files(const folder& in, std::string_view name = {});

// What stands at `name` in the folder, not following a link: 0 for nothing.
mode_t kind_of(const folder& in, const std::string& name);

std::vector<std::string> list(const folder& in);

// Removes `name` when it is a regular file of the player's, never a link.
bool remove_own_file(const folder& in, const std::string& name);

// Removes the folder `name` (never a link, and the player's) with the
// regular files of the player's inside it whose names `ours` accepts; a
// folder holding anything else is left, and so is what it holds that is
// not ours. Nothing is recursed into.
bool remove_own_folder(const folder& in, const std::string& name,
                       const std::function<bool(std::string_view)>& ours);

// True for a folder of the player's own that no one else may enter: not a
// link, owned by the player, no permission for the group or others.
bool is_private_folder(const std::string& path);

// True when no process of that id is alive.
bool process_is_gone(pid_t pid);

} // namespace velanor::safe_files
