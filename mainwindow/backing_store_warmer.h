#pragma once
// The window's first frame is painted into a fresh buffer as large as the
// window (1.9 MB at 800 x 600, four times that at device pixel ratio 2), and
// the first write to each of its pages makes the kernel fault a zeroed page
// in: on this machine about 2 ms at 800 x 600 and 10 ms at ratio 2, most of
// the first paint, spent on the window's thread (an empty Qt window spends
// it too). Here the buffer is made as soon as the window has its first size,
// and helper threads ask the kernel for its pages while the window is shown,
// so that the first paint finds them ready. No pixel changes: the pages are
// only made present, never written, and a page the paint reaches first is
// simply faulted in by the paint as before.

#include <QWidget>

#include <thread>
#include <vector>

namespace velanor {

class backing_store_warmer {
public:
    // Call once the window has its native window and its first size, before
    // it is shown.
    explicit backing_store_warmer(QWidget& window);
    // Waits for the helpers (a few milliseconds after they were started).
    ~backing_store_warmer();
    backing_store_warmer(const backing_store_warmer&) = delete;
    backing_store_warmer& operator=(const backing_store_warmer&) = delete;

    // How many helpers were started: none where the buffer is not a plain
    // image in this process's memory.
    std::size_t helper_count() const { return helpers_.size(); }

private:
    std::vector<std::thread> helpers_;
};

} // namespace velanor
