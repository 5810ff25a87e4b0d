/*
 * Keeps rendered pictures as pixmaps, found by kind, index and device size, and drops the sizes of
 * a kind that were used longest ago. get() and prepare() render what is missing, while
 * render_ahead() hands a list to one helper thread that reads or renders it, warms up the artwork
 * and then writes files. The helper works on its own job with QImages only; the calling thread
 * waits for the job's signal and turns the images into pixmaps. Before anything new is rendered,
 * the running job is finished.
 */
#include "assets/picture_cache.h"

#include "assets/picture_file.h"

#include <QFileInfo>
#include <QPainter>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace velanor::art {

namespace {

// Widened before multiplying so that large pictures cannot overflow an int. 100 by 150 pixels at
// 32 bits make 60000 bytes.
std::size_t pixmap_bytes(const QPixmap& pixmap)
{
    return static_cast<std::size_t>(pixmap.width()) * static_cast<std::size_t>(pixmap.height()) *
        static_cast<std::size_t>(pixmap.depth()) / 8u;
}

// Threads for rendering pictures side by side: the GUI thread and a few
// helpers, never more than the machine has cores, and only the GUI thread
// until every shared path has been laid out.
int render_threads(std::size_t pictures)
{
    if (!drawing_side_by_side_allowed())
        return 1;
    // hardware_concurrency() may return 0 when the number is unknown, hence the minimum of 1.
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // 5 pictures on 4 cores give 4 threads, 20 pictures on 16 cores give 8.
    return std::clamp(static_cast<int>(pictures), 1, std::min(cores, 8));
}

void check_request(art_kind kind, int index, qreal ratio)
{
    if (index < 0 || index >= picture_count(kind))
        throw std::out_of_range("picture_cache: picture index " + std::to_string(index) + " out of range");
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // refused too.
    if (!(ratio > 0.0) || !std::isfinite(ratio))
        throw std::invalid_argument("picture_cache: device pixel ratio must be positive");
}

} // namespace

picture_cache::~picture_cache()
{
    // A std::thread destroyed while joinable ends the program. The stop flag is looked at only
    // while files are written, so pictures still being rendered and the warm-up are waited for.
    if (ahead_ && ahead_->thread.joinable()) {
        ahead_->stop = true;
        ahead_->thread.join();
    }
}

picture_cache::render_size picture_cache::device_size(const request& r)
{
    // Rounded to whole pixels and at least 1: 71 by 96 at a ratio of 1.25 becomes 89 by 120. The
    // ratio travels along because keep() sets it on the pixmap.
    return {std::max(1, qRound(r.logical_size.width() * r.device_pixel_ratio)),
            std::max(1, qRound(r.logical_size.height() * r.device_pixel_ratio)), r.device_pixel_ratio};
}

// The returned reference points into pictures_, so it ends when its size is dropped or the cache
// is cleared; copy the pixmap to hold it longer.
const QPixmap& picture_cache::get(art_kind kind, int index, QSize logical_size, qreal device_pixel_ratio)
{
    check_request(kind, index, device_pixel_ratio);
    static const QPixmap nothing;
    if (logical_size.isEmpty())
        return nothing;
    // Has to come before the lookup, or a picture the helper has been asked for would count as
    // missing and be rendered twice.
    if (ahead_)
        take_ahead_pictures();

    const render_size size = device_size({kind, index, logical_size, device_pixel_ratio});
    note_size_used(kind, size);

    const picture_key key{kind, index, size};
    const auto found = pictures_.find(key);
    if (found != pictures_.end())
        return found->second;
    // The helper may still be warming up or writing files, and both draw artwork. Joining it first
    // keeps two threads from drawing before that is allowed.
    finish_ahead();
    return keep(key, render_image(kind, index, size));
}

void picture_cache::render_ahead(std::span<const request> requests)
{
    // There is one job at a time. Finishing the old one also brings its pictures into pictures_,
    // so the check below does not ask for them again.
    finish_ahead();
    auto job = std::make_unique<ahead_job>();
    for (const request& r : requests) {
        check_request(r.kind, r.index, r.device_pixel_ratio);
        const picture_key key{r.kind, r.index, device_size(r)};
        if (!r.logical_size.isEmpty() && !pictures_.contains(key) &&
            std::find(job->keys.begin(), job->keys.end(), key) == job->keys.end())
            job->keys.push_back(key);
    }
    // images[i] belongs to keys[i]. Both lists get their final length before the thread starts, as
    // it writes into the slots.
    job->images.resize(job->keys.size());
    job->disk_root = disk_root_;
    // The thread refers to the job itself, not to the pointer, so moving the pointer into ahead_
    // below leaves its reference valid.
    ahead_job& j = *job;
    j.thread = std::thread([&j] { run_ahead(j); });
    ahead_ = std::move(job);
}

namespace {

picture_file_key file_key(art_kind kind, int index, int width, int height, qreal ratio)
{
    return {kind, index, width, height, ratio};
}

} // namespace

// On the helper thread: the pictures, read or rendered; then the artwork
// warmed up; then the files the next run will want.
void picture_cache::run_ahead(ahead_job& j)
{
    const bool on_disk = !j.disk_root.isEmpty();
    const std::uint64_t version = on_disk ? artwork_version() : 0;
    const QString folder = on_disk ? picture_folder(j.disk_root) : QString();
    // The pictures that could not be read, kept to be written once the
    // originals have been handed over.
    std::vector<QImage> unread(j.keys.size());
    for (std::size_t i = 0; i < j.keys.size(); ++i) {
        const picture_key& key = j.keys[i];
        if (on_disk)
            j.images[i] = read_picture_file(
                folder, file_key(key.kind, key.index, key.size.width, key.size.height, key.size.ratio),
                version);
        // Without a disk folder each image is still null here and gets rendered; with one, this
        // catches the files that could not be read.
        if (j.images[i].isNull()) {
            j.images[i] = render_image(key.kind, key.index, key.size);
            // QImage shares its pixels between copies, so this stays usable after the calling
            // thread has moved the original away.
            if (on_disk)
                unread[i] = j.images[i];
        }
    }
    // From here on j.images belongs to the waiting thread, and the helper no longer touches it.
    // The warm-up comes afterwards so that it does not delay the pictures.
    j.rendered.set_value();
    warm_up();
    if (on_disk)
        write_pictures_of_sizes(j, folder, version, unread);
}

// Every picture of each kind and size asked for: those read are there, those
// that could not be read are written, and the rest written unless a file
// is there already. Given up as soon as the cache wants its thread back.
void picture_cache::write_pictures_of_sizes(ahead_job& j, const QString& folder, std::uint64_t version,
                                            const std::vector<QImage>& unread)
{
    remove_other_versions(j.disk_root);
    std::vector<std::pair<art_kind, render_size>> sets;
    for (const picture_key& key : j.keys)
        if (std::find(sets.begin(), sets.end(), std::pair(key.kind, key.size)) == sets.end())
            sets.emplace_back(key.kind, key.size);
    for (const auto& [kind, size] : sets) {
        for (int index = 0; index < picture_count(kind); ++index) {
            // Looked at before each picture, so at most one more is rendered or written after stop
            // is set.
            if (j.stop)
                return;
            const picture_file_key file = file_key(kind, index, size.width, size.height, size.ratio);
            const auto asked = std::find(j.keys.begin(), j.keys.end(), picture_key{kind, index, size});
            if (asked != j.keys.end()) {
                // The position in keys is also the position in unread. A null image there means
                // that the file was read and need not be written.
                const QImage& image = unread[static_cast<std::size_t>(asked - j.keys.begin())];
                if (!image.isNull())
                    write_picture_file(folder, file, version, image);
            } else if (!picture_file_exists(folder, file)) {
                write_picture_file(folder, file, version, render_image(kind, index, size));
            }
        }
    }
}

void picture_cache::take_ahead_pictures()
{
    // A promise hands out its future only once; a second get_future() would throw, so taken guards
    // the wait as well as the moved images.
    if (ahead_->taken)
        return;
    ahead_->rendered.get_future().wait();
    ahead_->taken = true;
    for (std::size_t i = 0; i < ahead_->keys.size(); ++i) {
        // Noted before keeping, because pictures are dropped by way of recent_sizes_; one whose
        // size is not listed there would stay until clear().
        note_size_used(ahead_->keys[i].kind, ahead_->keys[i].size);
        keep(ahead_->keys[i], std::move(ahead_->images[i]));
    }
}

void picture_cache::finish_ahead()
{
    if (!ahead_)
        return;
    // The pictures are taken before the job is thrown away, so nothing already rendered is lost.
    // Only the writing of files is cut short.
    take_ahead_pictures();
    ahead_->stop = true;
    ahead_->thread.join();
    ahead_.reset();
}

void picture_cache::finish_writing()
{
    if (!ahead_)
        return;
    // Like finish_ahead() but without setting stop, so the join waits until the remaining files
    // have been dealt with.
    take_ahead_pictures();
    ahead_->thread.join();
    ahead_.reset();
}

void picture_cache::prepare(std::span<const request> requests)
{
    if (ahead_)
        take_ahead_pictures();
    std::vector<picture_key> missing;
    for (const request& r : requests) {
        check_request(r.kind, r.index, r.device_pixel_ratio);
        if (r.logical_size.isEmpty())
            continue;
        const render_size size = device_size(r);
        // Noted even if the picture is already kept, so that its size counts as just used.
        note_size_used(r.kind, size);
        const picture_key key{r.kind, r.index, size};
        if (!pictures_.contains(key) && std::find(missing.begin(), missing.end(), key) == missing.end())
            missing.push_back(key);
    }
    if (missing.empty())
        return;
    // Also lets a running warm-up end, after which render_threads() may allow more than one
    // thread.
    finish_ahead();
    std::vector<QImage> images(missing.size());
    // Each thread draws the next free number, so no two of them write to the same slot of images,
    // and a slow picture does not hold up the others.
    std::atomic<std::size_t> next{0};
    auto render_some = [&] {
        for (std::size_t i = next++; i < missing.size(); i = next++)
            images[i] = render_image(missing[i].kind, missing[i].index, missing[i].size);
    };
    std::vector<std::thread> helpers;
    // Starts at 1 because the calling thread renders too: 4 threads mean 3 helpers.
    for (int t = 1; t < render_threads(missing.size()); ++t)
        helpers.emplace_back(render_some);
    render_some();
    for (std::thread& helper : helpers)
        helper.join();
    for (std::size_t i = 0; i < missing.size(); ++i) {
        // A batch of more sizes than are kept leaves the dropped ones out.
        const std::deque<render_size>& recent = recent_sizes_[missing[i].kind];
        // Noting a later size may have dropped this one. Keeping the picture anyway would leave it
        // out of reach of drop_size().
        if (std::find(recent.begin(), recent.end(), missing[i].size) != recent.end())
            keep(missing[i], std::move(images[i]));
    }
}

void picture_cache::warm_up()
{
    if (drawing_side_by_side_allowed())
        return;
    // The pictures are thrown away; they are drawn once, by one thread, for what the drawing sets
    // up. The permission below therefore has to come after the last of them.
    const render_size small{24, 32, 1.0};
    for (const art_kind kind : {art_kind::face, art_kind::back, art_kind::spin, art_kind::logo})
        for (int index = 0; index < picture_count(kind); ++index)
            render_image(kind, index, small);
    allow_drawing_side_by_side();
}

const QPixmap& picture_cache::keep(const picture_key& key, QImage image)
{
    // QPixmap belongs to the GUI thread, which is why the helpers deliver QImages and the
    // conversion waits until here.
    QPixmap picture = QPixmap::fromImage(std::move(image));
    picture.setDevicePixelRatio(key.size.ratio);
    ++render_count_;
    const auto kept = pictures_.insert_or_assign(key, std::move(picture)).first;
    // Adds the full size, so the key must not be in pictures_ yet; a replaced picture would remain
    // counted. The callers pass only keys they found missing.
    bytes_ += pixmap_bytes(kept->second);
    return kept->second;
}

std::size_t picture_cache::bytes() const
{
    return bytes_;
}

void picture_cache::clear()
{
    // First, or the helper's pictures would arrive later in the emptied cache.
    finish_ahead();
    pictures_.clear();
    recent_sizes_.clear();
    bytes_ = 0;
}

void picture_cache::note_size_used(art_kind kind, const render_size& size)
{
    std::deque<render_size>& recent = recent_sizes_[kind];
    const auto at = std::find(recent.begin(), recent.end(), size);
    // In an empty list begin() equals end(), so the second test tells "nothing there" from "found
    // at the front".
    if (at == recent.begin() && at != recent.end())
        return; // the common case: the same size as the last request
    if (at != recent.end())
        recent.erase(at);
    recent.push_front(size);
    while (recent.size() > sizes_kept) {
        // drop_size() receives a reference to the last entry, so the entry may be removed only
        // afterwards.
        drop_size(kind, recent.back());
        recent.pop_back();
    }
}

void picture_cache::drop_size(art_kind kind, const render_size& size)
{
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        if (it->first.kind == kind && it->first.size == size) {
            // Subtracted before erasing, while the pixmap can still be measured.
            bytes_ -= pixmap_bytes(it->second);
            it = pictures_.erase(it);
        } else {
            ++it;
        }
    }
}

QImage picture_cache::render_image(art_kind kind, int index, const render_size& size)
{
    QImage picture(size.width, size.height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so whatever the artwork leaves unpainted has to be
    // cleared.
    picture.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is handed out, since a QPainter must
        // not outlive its work on the image.
        QPainter painter(&picture);
        paint_picture(painter, QRectF(0, 0, size.width, size.height), kind, index);
    }
    return picture;
}

} // namespace velanor::art
