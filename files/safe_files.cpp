/*
 * Reads, replaces, lists and removes files by name relative to an opened folder descriptor,
 * without following a link at that name. open_folder comes first: it walks the path and yields the
 * `folder` that the file operations take. A replacement is written under a temporary name in the
 * same folder and ends with a rename; the process id in that name later lets
 * remove_abandoned_new_files tell leftovers of dead processes from files still being written.
 * Errors are errno values or the header's negative codes, so errno must be saved before another
 * system call can overwrite it.
 */
#include "files/safe_files.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace velanor::safe_files {

namespace {

// Closes a descriptor when it goes out of scope.
struct descriptor {
    int fd = -1;
    descriptor() = default;
    explicit descriptor(int f) : fd(f) { }
    descriptor(const descriptor&) = delete;
    descriptor& operator=(const descriptor&) = delete;
    ~descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

bool is_players(const struct stat& status)
{
    return status.st_uid == ::geteuid();
}

// Empty parts are dropped, so "/a//b/" gives "a" and "b". The leading slash is lost here, which is
// why open_base is told separately whether the path is absolute.
std::vector<std::string> components(const std::string& path)
{
    std::vector<std::string> parts;
    std::size_t at = 0;
    while (at < path.size()) {
        // After the last slash find() gives npos; the min turns that into the path's end, and `at`
        // then steps past it and ends the loop.
        const std::size_t end = std::min(path.find('/', at), path.size());
        if (end > at)
            parts.push_back(path.substr(at, end - at));
        at = end + 1;
    }
    return parts;
}

// The part of a path above the game's own folders, made where missing, as
// the player's own tools would.
int open_base(const std::vector<std::string>& parts, std::size_t count, bool absolute, bool make)
{
    // With a count of 0 this is opened as it stands: the root, or the current directory for a
    // relative path.
    std::string path = absolute ? "/" : ".";
    for (std::size_t i = 0; i < count; ++i) {
        path += (path == "/" ? "" : "/") + parts[i];
        // EEXIST also comes back when a plain file has the name; O_DIRECTORY in a later open
        // refuses that case.
        if (make && ::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
            return -1;
    }
    return ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// An own folder inside `parent`: never a link, the player's.
int open_own(int parent, const std::string& name, bool make, int& error)
{
    if (make && ::mkdirat(parent, name.c_str(), 0700) != 0 && errno != EEXIST) {
        error = errno;
        return -1;
    }
    const int fd = ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        // Opening a link with both O_DIRECTORY and O_NOFOLLOW may report ENOTDIR instead of ELOOP,
        // so the name is looked at again to tell a link from a plain file. `error` was saved first
        // because this call can change errno.
        struct stat named { };
        if (error == ELOOP ||
            (::fstatat(parent, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(named.st_mode)))
            error = not_own;
        return -1;
    }
    struct stat status { };
    // The owner is checked on the descriptor, not the name, so the folder checked is the very one
    // that is returned.
    if (::fstat(fd, &status) != 0 || !is_players(status)) {
        error = not_own;
        ::close(fd);
        return -1;
    }
    return fd;
}

// A write may take only part of the bytes, so the loop drops what was taken and goes on with the
// rest. On false, errno holds the reason.
bool write_all(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            // A write of zero bytes sets no errno, and the caller reads errno for its reason.
            if (written == 0)
                errno = ENOSPC;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

std::string new_file_name(const std::string& name, int attempt)
{
    return "." + name + "." + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".new";
}

// O_EXCL makes the open fail on a name already taken, so an existing file is never written into.
// Only that failure moves on to the next number; after 100 taken names the result is -1 with errno
// still EEXIST.
int create_new_file(const folder& in, const std::string& name, mode_t mode, std::string& made)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        made = new_file_name(name, attempt);
        const int fd =
            ::openat(in.fd(), made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

bool stands_regular_or_nothing(const folder& in, const std::string& name)
{
    const mode_t kind = kind_of(in, name);
    return kind == 0 || S_ISREG(kind);
}

} // namespace

folder& folder::operator=(folder&& other) noexcept
{
    // Without this test a move onto itself would close the descriptor and then keep its dead
    // number.
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

folder::~folder()
{
    if (fd_ >= 0)
        ::close(fd_);
}

std::string reason(int error)
{
    switch (error) {
    case not_regular: return "it is not a regular file";
    case not_own: return "a folder on its way is a link, or not yours";
    case too_large: return "it is too large";
    default: return std::strerror(error);
    }
}

folder open_folder(const std::string& path, int own_components, bool make, int& error)
{
    const std::vector<std::string> parts = components(path);
    // Clamped to between 0 and the number of parts. For "/a/b/c/d" with 2 own components,
    // open_base opens "/a/b", then the loop opens "c" and "d", each inside the one before.
    const std::size_t own = std::min(parts.size(), static_cast<std::size_t>(std::max(own_components, 0)));
    int fd = open_base(parts, parts.size() - own, !path.empty() && path.front() == '/', make);
    if (fd < 0) {
        error = errno;
        return {};
    }
    for (std::size_t i = parts.size() - own; i < parts.size(); ++i) {
        // The parent is needed only for this one step and is closed whether or not it worked;
        // open_own has already set `error`.
        const int next = open_own(fd, parts[i], make, error);
        ::close(fd);
        if (next < 0)
            return {};
        fd = next;
    }
    return folder(fd);
}

mode_t kind_of(const folder& in, const std::string& name)
{
    struct stat status { };
    return ::fstatat(in.fd(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 ? status.st_mode & S_IFMT : 0;
}

std::optional<std::string> read_file(const folder& in, const std::string& name, std::size_t cap, int& error)
{
    // Looked at first, so that not even a device's open is tried.
    struct stat named { };
    if (::fstatat(in.fd(), name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0) {
        error = errno;
        return std::nullopt;
    }
    if (!S_ISREG(named.st_mode)) {
        error = not_regular;
        return std::nullopt;
    }
    // Not blocking and not following, should it have been swapped meanwhile.
    descriptor file(
        ::openat(in.fd(), name.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
    struct stat opened { };
    if (file.fd < 0 || ::fstat(file.fd, &opened) != 0) {
        // ELOOP means that a link took the file's place after the first look.
        error = errno == ELOOP ? not_regular : errno;
        return std::nullopt;
    }
    if (!S_ISREG(opened.st_mode)) {
        error = not_regular;
        return std::nullopt;
    }
    // Refuses by the reported size before a buffer is made; the loop below still enforces the cap
    // if the file grows.
    if (static_cast<std::size_t>(opened.st_size) > cap) {
        error = too_large;
        return std::nullopt;
    }
    // One byte more than the file holds, to see that it ends there.
    std::string bytes(std::min(cap, static_cast<std::size_t>(opened.st_size)) + 1, '\0');
    std::size_t got = 0;
    for (;;) {
        // A 10-byte file with a cap of 100 gets an 11-byte buffer: one read brings 10 bytes, the
        // next brings 0 and ends the loop. A full buffer therefore means the file has grown.
        if (got == bytes.size()) {
            if (got > cap) {
                error = too_large; // it grew while being read
                return std::nullopt;
            }
            // Here `got` is at most `cap`, so the buffer always gains at least one byte. A read
            // with no room would return 0 and pass for the end of the file.
            bytes.resize(std::min(cap + 1, got + 65536));
        }
        const ssize_t n = ::read(file.fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error = errno;
            return std::nullopt;
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return bytes;
}

bool replace_file(const folder& in, const std::string& name, std::string_view bytes,
                  const write_options& options, int& error)
{
    // An early refusal, before anything is made; the same test is repeated just before the rename.
    if (!stands_regular_or_nothing(in, name)) {
        error = not_regular;
        return false;
    }
    std::string made;
    descriptor out(create_new_file(in, name, options.mode, made));
    if (out.fd < 0) {
        error = errno;
        return false;
    }
    // The umask was applied when the file was created, so an exact mode has to be set afterwards.
    bool written = write_all(out.fd, bytes) && (!options.exact_mode || ::fchmod(out.fd, options.mode) == 0);
    if (written && options.owner != ~0u && (options.owner != ::geteuid() || options.group != ::getegid()))
        (void)!::fchown(out.fd, options.owner, options.group); // only root may give a file away
    // Flushed before the rename, so that the final name is not given to contents that have yet to
    // reach the disk.
    written = written && (!options.flush || ::fsync(out.fd) == 0);
    if (written) {
        // Closed by hand because close can report a late write error, which the destructor would
        // ignore. The -1 keeps the destructor from closing the same number again.
        written = ::close(out.fd) == 0;
        out.fd = -1;
    }
    error = written ? 0 : errno;
    // The place may have been taken by something else meanwhile.
    if (written && !stands_regular_or_nothing(in, name)) {
        written = false;
        error = not_regular;
    }
    // Both names are in one folder, so the rename swaps the file in a single step: a reader
    // opening `name` gets the old contents or the new, not a part.
    if (written && ::renameat(in.fd(), made.c_str(), in.fd(), name.c_str()) != 0) {
        written = false;
        error = errno;
    }
    if (!written) {
        ::unlinkat(in.fd(), made.c_str(), 0);
        return false;
    }
    if (options.flush)
        ::fsync(in.fd()); // the rename itself survives a power loss
    return true;
}

// Parsed from the right, so that the name itself may hold dots and dashes: ".a-b.c.412-0.new"
// gives 412. Without a name in front, as in ".412-0.new", the result is 0.
pid_t new_file_writer(std::string_view name)
{
    // ".<name>.<pid>-<n>.new"
    if (name.size() < 8 || name.front() != '.' || !name.ends_with(".new"))
        return 0;
    name.remove_suffix(4);
    const std::size_t dash = name.rfind('-');
    if (dash == std::string_view::npos)
        return 0;
    const std::size_t dot = name.rfind('.', dash);
    if (dot == std::string_view::npos || dot == 0)
        return 0;
    pid_t pid = 0;
    const auto [end, problem] = std::from_chars(name.data() + dot + 1, name.data() + dash, pid);
    int attempt = 0;
    const auto [end2, problem2] = std::from_chars(name.data() + dash + 1, name.data() + name.size(), attempt);
    // Both numbers must fill their places to the last character: ".save.4x-0.new" stops at the "x"
    // and gives 0.
    if (problem != std::errc{} || end != name.data() + dash || problem2 != std::errc{} ||
        end2 != name.data() + name.size() || pid <= 0)
        return 0;
    return pid;
}

bool is_new_file_name(std::string_view name)
{
    return new_file_writer(name) != 0;
}

void remove_abandoned_new_files(const folder& in, std::string_view name)
{
    const std::string prefix = name.empty() ? "." : "." + std::string(name) + ".";
    // An entry that is not such a name gives process id 0, which process_is_gone answers with
    // false, so it stays.
    for (const std::string& entry : list(in))
        if (entry.starts_with(prefix) && safe_files::process_is_gone(new_file_writer(entry)))
            remove_own_file(in, entry);
}

std::vector<std::string> list(const folder& in)
{
    std::vector<std::string> names;
    // closedir also closes the descriptor it reads from, so it gets a copy and the folder stays
    // open. The copy shares its read position with the original, hence the rewind: without it a
    // second listing would begin where the first ended.
    const int copy = ::fcntl(in.fd(), F_DUPFD_CLOEXEC, 0);
    if (copy < 0)
        return names;
    DIR* entries = ::fdopendir(copy);
    if (!entries) {
        ::close(copy);
        return names;
    }
    ::rewinddir(entries);
    while (const dirent* entry = ::readdir(entries)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            names.emplace_back(name);
    }
    ::closedir(entries);
    return names;
}

bool remove_own_file(const folder& in, const std::string& name)
{
    struct stat status { };
    if (::fstatat(in.fd(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(status.st_mode) ||
        !is_players(status))
        return false;
    return ::unlinkat(in.fd(), name.c_str(), 0) == 0;
}

// Entries that `ours` refuses, or that remove_own_file will not take, stay behind; the folder is
// then not empty, its removal fails and the result is false.
bool remove_own_folder(const folder& in, const std::string& name,
                       const std::function<bool(std::string_view)>& ours)
{
    int error = 0;
    const folder inside(open_own(in.fd(), name, false, error));
    if (!inside.is_open())
        return false;
    for (const std::string& entry : list(inside))
        if (ours(entry))
            remove_own_file(inside, entry);
    // Removing a folder never follows a link: a link put in its place stays.
    return ::unlinkat(in.fd(), name.c_str(), AT_REMOVEDIR) == 0;
}

bool is_private_folder(const std::string& path)
{
    // lstat looks at the link itself, so a link to a private folder fails the directory test. Of
    // the modes, 0700 passes, while 0750 leaves 050 under the mask and fails.
    struct stat status { };
    return ::lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && is_players(status) &&
        (status.st_mode & 077) == 0;
}

// Signal 0 sends nothing and only checks that the process exists. EPERM means it lives under
// another user, so only ESRCH counts as gone. Ids of 0 and below would address process groups and
// are ruled out first.
bool process_is_gone(pid_t pid)
{
    return pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH;
}

} // namespace velanor::safe_files
