#pragma once
// Start-up work that the window's first frame waits for, done on helper
// threads while the window is being built. The fonts are the dearest part:
// Qt lists the installed fonts through fontconfig the first time any text is
// measured, which an empty window never does but the menu bar and the score
// line must. The first connection to the session bus (which the screen
// reader support makes) and the image plugins (which the menu bar's style
// loads) follow. What the helpers prepare lives in the libraries' own
// shared caches, which those guard themselves; the window draws exactly what
// it would have drawn without them.

#include <thread>

namespace velanor {

class start_up_warmer {
public:
    // Call once the application exists.
    start_up_warmer();
    // Waits for the helpers: they must end before the application does.
    ~start_up_warmer();
    start_up_warmer(const start_up_warmer&) = delete;
    start_up_warmer& operator=(const start_up_warmer&) = delete;

private:
    std::thread fonts_;
    std::thread bus_and_images_;
};

} // namespace velanor
