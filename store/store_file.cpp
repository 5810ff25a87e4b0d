/*
 * Turns the store's path into a target, then reads or replaces the file that target describes.
 * find settles the real path, mode and owner; read and replace go by its verdict and open the
 * folder again through safe_files. A target tells only how things stood when it was made, so the
 * store finds it afresh for each read and each replace. Failures come back as text for the player.
 */
#include "store/store_file.h"

#include "files/safe_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace velanor::store_file {

namespace {

// A store of a few thousand keys is a few hundred kilobytes.
constexpr std::size_t largest_store = 64u << 20;

std::string native(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

// absolutePath leaves symlinks unresolved, so that open_folder still meets a folder that is a
// link; a canonical path would hide it.
QString folder_of(const QString& path)
{
    return QFileInfo(path).absolutePath();
}

QString name_of(const QString& path)
{
    return QFileInfo(path).fileName();
}

QString words(int error)
{
    return QString::fromLocal8Bit(safe_files::reason(error));
}

// The folder that holds `path`, the last of whose folders is the game's own.
safe_files::folder open_folder_of(const QString& path, bool make, int& error)
{
    return safe_files::open_folder(native(folder_of(path)), 1, make, error);
}

} // namespace

QString write_problem(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
    case EROFS: return QStringLiteral("its folder is read-only");
    case ENOSPC:
    case EDQUOT: return QStringLiteral("the disk is full");
    default: return words(error);
    }
}

target find(const QString& store_path)
{
    target file;
    file.path = store_path;
    int error = 0;
    // A missing folder (ENOENT) is no problem here: on a first run the target comes back usable
    // with exists false.
    if (!open_folder_of(store_path, false, error).is_open() && error != ENOENT) {
        file.usable = false;
        file.problem = error == safe_files::not_own ? QStringLiteral("its folder is a link, or not yours")
                                                    : words(error);
        return file;
    }
    const QFileInfo info(store_path);
    if (!info.exists()) {
        // A symlink to nothing would make a new file wherever it points.
        file.usable = !info.isSymLink();
        // Set for a usable target too; read and replace look at it only when usable is false.
        file.problem = QStringLiteral("it is not a regular file");
        return file;
    }
    // With the links resolved, replace renames over the file they lead to, and the links
    // themselves stay. The result is empty when the file has vanished since the check above.
    file.path = info.canonicalFilePath();
    struct stat status { };
    if (file.path.isEmpty() || ::stat(native(file.path).c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        file.path = store_path;
        file.usable = false;
        file.problem = QStringLiteral("it is not a regular file");
        return file;
    }
    file.exists = true;
    // Drops the file type and keeps the permission bits: 0100600 becomes 0600.
    file.mode = status.st_mode & 07777;
    file.owner = status.st_uid;
    file.group = status.st_gid;
    return file;
}

bool make_folder(const QString& store_path, QString& problem)
{
    int error = 0;
    if (open_folder_of(store_path, true, error).is_open())
        return true;
    problem = error == safe_files::not_own
        ? QStringLiteral("its folder is a link, or not yours")
        : QStringLiteral("its folder cannot be made: %1").arg(write_problem(error));
    return false;
}

std::optional<QByteArray> read(const target& file, QString& problem)
{
    if (!file.usable) {
        problem = file.problem;
        return std::nullopt;
    }
    // No file yet counts as success with no bytes, which sets a first run apart from a failed
    // read.
    if (!file.exists)
        return QByteArray();
    int error = 0;
    const safe_files::folder folder = open_folder_of(file.path, false, error);
    const std::optional<std::string> bytes = folder.is_open()
        ? safe_files::read_file(folder, native(name_of(file.path)), largest_store, error)
        : std::nullopt;
    if (!bytes) {
        problem = words(error);
        return std::nullopt;
    }
    return QByteArray::fromStdString(*bytes);
}

bool replace(const target& file, const QByteArray& bytes, QString& problem)
{
    if (!file.usable) {
        problem = file.problem;
        return false;
    }
    // A file without its owner's write permission is read-only for the
    // game, even for root, who could write it anyway.
    if (file.exists && (!(file.mode & S_IWUSR) || ::access(native(file.path).c_str(), W_OK) != 0)) {
        // A rename needs write permission on the folder only, so without this test a file of mode
        // 0444 would be replaced all the same.
        problem = QStringLiteral("it is read-only");
        return false;
    }
    int error = 0;
    // The folder is made only for a first save; if an existing file's folder has gone since find,
    // that is an error.
    const safe_files::folder folder = open_folder_of(file.path, !file.exists, error);
    if (!folder.is_open()) {
        problem = QStringLiteral("its folder cannot be made: %1").arg(write_problem(error));
        return false;
    }
    safe_files::write_options options;
    if (file.exists) {
        options.mode = file.mode;
        options.exact_mode = true; // kept as it was
    }
    options.flush = true;
    if (file.exists) {
        options.owner = file.owner;
        options.group = file.group;
    }
    const std::string name = native(name_of(file.path));
    if (!safe_files::replace_file(folder, name, std::string_view(bytes.constData(), bytes.size()), options,
                                  error)) {
        // The file was regular or absent when found, so this means that something else has taken
        // its name since.
        problem = error == safe_files::not_regular ? QStringLiteral("it is no longer a regular file")
                                                   : write_problem(error);
        return false;
    }
    // Comes last and does not affect the result, as the new contents are already in place.
    safe_files::remove_abandoned_new_files(folder, name);
    return true;
}

} // namespace velanor::store_file
