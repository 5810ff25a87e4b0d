#pragma once

#include "assets/card_art.h"

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

#include <atomic>
#include <cstddef>
#include <deque>
#include <future>
#include <map>
#include <memory>
#include <span>
#include <thread>
#include <vector>

namespace velanor::art {

// Rendered pictures, shared by every sprite that shows them; a repaint never
// redraws artwork.
//
// Each kind keeps the pictures of the sizes_kept sizes it was most recently
// asked for; asking for a further size drops that kind's least recent size.
// While a window is drag-resized through many sizes the cache therefore holds
// at most two sets of cards, not one per size passed through.
//
// A reference returned by get() stays valid until clear(), or until its size
// is dropped, which takes requests for two other sizes of the same kind.
class picture_cache {
public:
    static constexpr std::size_t sizes_kept = 2;

    picture_cache() = default;
    picture_cache(const picture_cache&) = delete;
    picture_cache& operator=(const picture_cache&) = delete;
    ~picture_cache();

    // The picture at logical_size, rendered at logical_size x
    // device_pixel_ratio device pixels and marked with that ratio, so that
    // painting it into a logical rect of logical_size is pixel-exact.
    // Rendered on first request only: a picture is keyed by kind, index,
    // device size and ratio (the ratio too, since the pixmap carries it).
    // An empty logical_size gives a null pixmap. Throws std::out_of_range for an index outside the kind's
    // range and std::invalid_argument for a ratio that is not positive.
    const QPixmap& get(art_kind kind, int index, QSize logical_size, qreal device_pixel_ratio);

    struct request {
        art_kind kind;
        int index;
        QSize logical_size;
        qreal device_pixel_ratio;
    };
    // Renders those of the requested pictures that are not cached yet, side
    // by side on worker threads (painting into an image is safe off the GUI
    // thread), so that the get()s that follow find them all. A table shows
    // a dozen pictures at a new size; one by one they would wait on each
    // other. Requests may repeat; the same checks as get() apply. Until
    // warm_up() has run, the pictures are rendered one after another.
    void prepare(std::span<const request> requests);

    // Draws every picture once, small, on this thread, and then allows
    // drawing side by side (see paint_picture). About 15 ms, once per
    // process: the first deal's helper thread runs it.
    static void warm_up();

    // Starts rendering these pictures on a thread of its own, and then warms
    // the artwork up there too, while the caller goes on (building and
    // showing the window, which takes as long). The first get() or prepare()
    // takes the pictures over, waiting for them if need be; until the
    // thread has finished, only it renders artwork.
    void render_ahead(std::span<const request> requests);

    // Keeps pictures on disk under root as well (see picture_file.h), for
    // the pictures rendered ahead: those are read from there when they can
    // be, and once they are handed over the helper thread writes every
    // picture of the kinds and sizes it was asked for that is not there
    // yet, so that the next run finds whichever cards it deals. An empty
    // root (the default) keeps nothing on disk.
    void keep_on_disk(QString root) { disk_root_ = std::move(root); }
    // Takes the pictures rendered ahead over and waits until the helper
    // thread has written every file it is to write, for a test that reads
    // them; the table never waits on the files.
    void finish_writing();

    std::size_t bytes() const; // memory held by the cached pixmaps
    void clear();

    // How many pictures this cache has rendered since it was made.
    std::size_t render_count() const { return render_count_; }

private:
    struct render_size {
        int width = 0; // device pixels
        int height = 0;
        qreal ratio = 1.0;
        auto operator<=>(const render_size&) const = default;
    };
    struct picture_key {
        art_kind kind;
        int index;
        render_size size;
        auto operator<=>(const picture_key&) const = default;
    };

    void note_size_used(art_kind kind, const render_size& size);
    void drop_size(art_kind kind, const render_size& size);
    static QImage render_image(art_kind kind, int index, const render_size& size);
    const QPixmap& keep(const picture_key& key, QImage image);
    static render_size device_size(const request& r);

    // Pictures rendered ahead on a helper thread.
    struct ahead_job {
        std::vector<picture_key> keys;
        std::vector<QImage> images;
        std::promise<void> rendered;
        std::thread thread;
        bool taken = false;
        QString disk_root;
        std::atomic<bool> stop{false}; // the writing of the files is given up
    };
    static void run_ahead(ahead_job& job);
    static void write_pictures_of_sizes(ahead_job& job, const QString& folder, std::uint64_t version,
                                        const std::vector<QImage>& unread);
    void take_ahead_pictures(); // waits for the pictures and keeps them
    void finish_ahead();        // and for the thread, before rendering here
    std::unique_ptr<ahead_job> ahead_;
    QString disk_root_;

    // std::map, so that references handed out survive later insertions.
    std::map<picture_key, QPixmap> pictures_;
    std::map<art_kind, std::deque<render_size>> recent_sizes_; // most recent first
    std::size_t bytes_ = 0;
    std::size_t render_count_ = 0;
};

} // namespace velanor::art
