#include "store/settings_store.h"

#include "store/work_folder.h"
#include "files/safe_files.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

namespace velanor {

namespace {

const QString section = QStringLiteral("setting/");

QString key_path(std::string_view key)
{
    return section + QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
}

// Where QSettings keeps application "Quindle" of organisation "Quindle" in
// INI form for this user.
QString store_path()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
        QStringLiteral("/Quindle/Quindle.ini");
}

// The work folder, opened: a folder of this process's own, never a link.
safe_files::folder open_work_folder(const QString& path, int& error)
{
    return safe_files::open_folder(QFile::encodeName(path).toStdString(), 1, false, error);
}

// As large as the store's file may be.
constexpr std::size_t largest_working_copy = 64u << 20;

ino_t inode_of(const QString& path)
{
    struct stat status { };
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

// The file's path stands in a paragraph of its own, so that the box does
// not break it at a slash in the middle of a sentence.
QString not_saved(const QString& file, const QString& reason)
{
    return QStringLiteral("Your settings and scores are not being saved, because their file cannot be "
                          "written (%2).\n\n%1")
        .arg(file, reason);
}

} // namespace

qt_settings_store::qt_settings_store(std::unique_ptr<lock_retry_schedule> schedule)
    : file_name_(store_path()),
      work_folder_(work_folder_template()),
      lock_(file_name_),
      schedule_(std::move(schedule))
{
    QString problem;
    if (!read_afresh(problem)) {
        unusable_ = true;
        values_ =
            std::make_unique<QSettings>(QString(), QSettings::IniFormat); // empty: every read is its default
        tell_once(QStringLiteral("The settings file cannot be read (%2), so the game starts with its default "
                                 "settings, and your settings and scores are not being saved.\n\n%1")
                      .arg(QFileInfo(file_name_).absoluteFilePath(), problem));
    }
}

qt_settings_store::~qt_settings_store()
{
    tell_player_ = nullptr; // whoever listened may be gone
    closing_ = true;        // no retry from a timer: this is the last attempt
    if (!unsaved_.empty() && change_depth_ == 0) {
        begin_change();
        end_change();
    }
}

void qt_settings_store::on_write_failure(std::function<void(const QString&)> tell_player)
{
    tell_player_ = std::move(tell_player);
    if (!untold_.isEmpty() && tell_player_)
        tell_player_(std::exchange(untold_, QString()));
}

void qt_settings_store::tell_once(const QString& message)
{
    if (told_)
        return;
    told_ = true;
    if (tell_player_)
        tell_player_(message);
    else
        untold_ = message;
}

std::string qt_settings_store::get_setting(std::string_view key, std::string_view fallback) const
{
    const QString path = key_path(key);
    if (const auto found = unsaved_.find(path); found != unsaved_.end())
        return found->second.toStdString();
    const QVariant value = values_->value(path);
    if (!value.isValid())
        return std::string(fallback);
    // A hand-written value with commas reads back as a list: keep it as the text it was.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", ")).toStdString();
    return value.toString().toStdString();
}

void qt_settings_store::save_setting(std::string_view key, std::string_view text)
{
    const store_change change(*this);
    additions_.erase(key_path(key)); // the value set stands, whatever the file holds
    unsaved_.insert_or_assign(key_path(key),
                              QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void qt_settings_store::add_to_number(std::string_view key, std::int64_t amount, std::int64_t fallback)
{
    const store_change change(*this);
    const QString path = key_path(key);
    const bool set_while_waiting = unsaved_.contains(path) && !additions_.contains(path);
    unsaved_.insert_or_assign(
        path, QString::fromStdString(sum_text(get_setting(key, std::to_string(fallback)), amount, fallback)));
    // Read under the lock, the sum is right as it is; so is one on a value
    // this copy set itself.
    if (locked_ || unusable_ || set_while_waiting)
        return;
    addition& added = additions_[path];
    added.amount += amount;
    added.fallback = fallback;
}

void qt_settings_store::add_to_what_the_file_holds()
{
    for (const auto& [path, added] : additions_) {
        const QVariant value = values_->value(path);
        const std::string held =
            value.isValid() ? value.toString().toStdString() : std::to_string(added.fallback);
        unsaved_.insert_or_assign(path, QString::fromStdString(sum_text(held, added.amount, added.fallback)));
    }
    additions_.clear();
}

void qt_settings_store::begin_change()
{
    if (change_depth_++ > 0 || unusable_)
        return;
    change_problem_.clear();
    lock_held_elsewhere_ = false;
    if (store_file::make_folder(file_name_, change_problem_))
        take_lock();
}

// Takes the lock if it can be had at once. Where no event loop runs (a
// program without a window), and at the last attempt, it waits for
// another copy's lock on this thread instead.
void qt_settings_store::take_lock()
{
    store_lock::outcome got = lock_.take();
    const bool wait_here = closing_ || !schedule_->can_call_later();
    if (wait_here && got == store_lock::outcome::held_by_another) {
        const std::int64_t start = schedule_->now_ms();
        while (got == store_lock::outcome::held_by_another && schedule_->now_ms() - start < lock_wait_) {
            schedule_->sleep_ms(lock_retry_every_ms);
            got = lock_.take();
        }
        lock_wait_ = got == store_lock::outcome::taken ? lock_wait_ms : lock_wait_after_failure_ms;
    }
    switch (got) {
    case store_lock::outcome::taken:
        locked_ = true;
        // Read under the lock, so that what the change reads is what it writes over.
        if (!read_afresh(change_problem_)) {
            lock_.release();
            locked_ = false;
        } else {
            add_to_what_the_file_holds();
        }
        break;
    case store_lock::outcome::held_by_another:
        lock_held_elsewhere_ = true;
        change_problem_ = QStringLiteral("it is locked by another program");
        break;
    case store_lock::outcome::failed: change_problem_ = lock_.problem(); break;
    }
}

void qt_settings_store::end_change()
{
    if (--change_depth_ > 0)
        return;
    const bool was_locked = std::exchange(locked_, false);
    if (unusable_ || unsaved_.empty()) {
        if (was_locked)
            lock_.release();
        waiting_since_ = -1;
        return;
    }
    if (was_locked) {
        const bool saved = write_out(change_problem_);
        lock_.release();
        if (saved) {
            waiting_since_ = -1;
            lock_wait_ = lock_wait_ms;
            return;
        }
    } else if (lock_held_elsewhere_ && !closing_ && schedule_->can_call_later()) {
        // The change is kept, and saved from a timer once the lock is free.
        const std::int64_t now = schedule_->now_ms();
        if (waiting_since_ < 0)
            waiting_since_ = now;
        if (now - waiting_since_ < lock_wait_) {
            schedule_->call_after(lock_retry_every_ms, [this] { retry_save(); });
            return;
        }
        waiting_since_ = -1;
        lock_wait_ = lock_wait_after_failure_ms;
    }
    tell_once(not_saved(QFileInfo(file_name_).absoluteFilePath(), change_problem_));
}

void qt_settings_store::retry_save()
{
    begin_change();
    end_change();
}

// QSettings reads and writes its INI form only from files: it gets a
// private copy of the store's bytes, so that the store's own file is never
// opened by anything but store_file.
std::unique_ptr<QSettings> qt_settings_store::parse(const QByteArray& bytes, QString& problem)
{
    if (!work_folder_.isValid()) {
        problem = QStringLiteral("no private folder for temporary files");
        return nullptr;
    }
    // A new name each time: QSettings caches what it parsed by the file's name.
    const QString name = QStringLiteral("copy-%1.ini").arg(++working_copies_);
    int error = 0;
    const safe_files::folder folder = open_work_folder(work_folder_.path(), error);
    safe_files::write_options options;
    options.mode = 0600;
    options.exact_mode = true;
    if (!folder.is_open() ||
        !safe_files::replace_file(folder, name.toStdString(),
                                  std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                                  options, error)) {
        problem = QString::fromLocal8Bit(safe_files::reason(error));
        return nullptr;
    }
    return std::make_unique<QSettings>(work_folder_.filePath(name), QSettings::IniFormat); // holds the bytes
}

bool qt_settings_store::read_afresh(QString& problem)
{
    const store_file::target file = store_file::find(file_name_);
    const std::optional<QByteArray> bytes = store_file::read(file, problem);
    if (!bytes)
        return false;
    std::unique_ptr<QSettings> parsed = parse(*bytes, problem);
    if (!parsed)
        return false;
    if (values_ && !values_->fileName().isEmpty()) {
        int error = 0;
        const safe_files::folder folder = open_work_folder(work_folder_.path(), error);
        if (folder.is_open())
            safe_files::remove_own_file(folder, QFileInfo(values_->fileName()).fileName().toStdString());
    }
    values_ = std::move(parsed);
    return true;
}

// Writes the unsaved values into the copy just read, then that copy over
// the store's file. QSettings keeps only the first error it met (the parse
// of a file with a junk line), so its write is judged by the copy itself
// having been replaced, as QSettings replaces a file it writes.
bool qt_settings_store::write_out(QString& problem)
{
    for (const auto& [key, text] : unsaved_)
        values_->setValue(key, text);
    const QString copy = values_->fileName();
    const ino_t before = inode_of(copy);
    values_->sync();
    if (values_->status() == QSettings::AccessError || inode_of(copy) == before) {
        problem = QStringLiteral("its new contents could not be prepared in %1").arg(work_folder_.path());
        return false;
    }
    int error = 0;
    const safe_files::folder folder = open_work_folder(work_folder_.path(), error);
    const std::optional<std::string> written = folder.is_open()
        ? safe_files::read_file(folder, QFileInfo(copy).fileName().toStdString(), largest_working_copy, error)
        : std::nullopt;
    if (!written) {
        problem = QString::fromLocal8Bit(safe_files::reason(error));
        return false;
    }
    if (!store_file::replace(store_file::find(file_name_), QByteArray::fromStdString(*written), problem))
        return false;
    unsaved_.clear();
    return true;
}

} // namespace velanor
