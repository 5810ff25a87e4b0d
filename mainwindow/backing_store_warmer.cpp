#include "mainwindow/backing_store_warmer.h"

#include <QBackingStore>
#include <QImage>
#include <QRegion>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

namespace velanor {

namespace {

// Each helper takes at least this much of the buffer: one for a window of
// 800 x 600, three at device pixel ratio 2. More of them at once saved
// nothing measurable at 800 x 600.
constexpr std::size_t bytes_per_helper = 2u << 20;
constexpr std::size_t most_helpers = 4;

// The buffer's bytes, widened to whole pages: the pages that hold them are
// this process's own memory, so making them present touches nothing else.
struct page_range {
    std::uintptr_t begin = 0;
    std::uintptr_t end = 0;
};

page_range pages_of(const QImage& image)
{
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto first = reinterpret_cast<std::uintptr_t>(image.constBits());
    const auto last = first + static_cast<std::uintptr_t>(image.sizeInBytes());
    return {first / page * page, (last + page - 1) / page * page};
}

// Faults the pages in, writable, without writing to them. A kernel without
// MADV_POPULATE_WRITE (before Linux 5.14) refuses it and the paint faults
// them in as before.
void make_present(std::uintptr_t begin, std::uintptr_t end)
{
    madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
}

// The image the window's first paint will draw into, made now at the
// window's size; null where the buffer is not an image (an OpenGL surface).
// Its device pixels are known to its paint device only once a paint has
// begun: an empty one touches no pixel.
const QImage* first_frame_buffer(QWidget& window)
{
    QBackingStore* store = window.backingStore();
    if (!store)
        return nullptr;
    store->resize(window.size());
    store->beginPaint(QRegion());
    QPaintDevice* device = store->paintDevice();
    store->endPaint();
    if (!device || device->devType() != QInternal::Image)
        return nullptr;
    return static_cast<const QImage*>(device);
}

} // namespace

backing_store_warmer::backing_store_warmer(QWidget& window)
{
    const QImage* buffer = first_frame_buffer(window);
    if (!buffer || buffer->isNull())
        return;
    const page_range range = pages_of(*buffer);
    const std::size_t bytes = range.end - range.begin;
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t helpers =
        std::clamp<std::size_t>(bytes / bytes_per_helper, 1, std::min(most_helpers, cores));
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::size_t share = (bytes / helpers + page - 1) / page * page;
    for (std::uintptr_t begin = range.begin; begin < range.end; begin += share)
        helpers_.emplace_back(make_present, begin, std::min<std::uintptr_t>(begin + share, range.end));
}

backing_store_warmer::~backing_store_warmer()
{
    for (std::thread& helper : helpers_)
        helper.join();
}

} // namespace velanor
