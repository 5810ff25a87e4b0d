#pragma once
// Start-up work that the window's first frame waits for, done on helper
// threads while the application and the window are being built. The fonts
// are the dearest part: Qt lists the installed fonts through fontconfig the
// first time any text is measured, which an empty window never does but the
// menu bar and the score line must, and most of that listing is fontconfig
// reading its configuration, which needs no Qt and starts on the program's
// first line. So are the first connection to the session bus (which the
// screen reader support makes, and waits for) and the image plugins (which
// the menu bar's style loads). What the helpers prepare lives in the
// libraries' own shared caches, which those guard themselves; the window
// draws exactly what it would have drawn without them.

#include <future>
#include <thread>

namespace velanor {

class start_up_warmer {
public:
    // Call first, before the application is made.
    start_up_warmer();
    // Call once the application exists: what needs Qt begins.
    void application_made();
    // Waits for the helpers: they must end before the application does.
    ~start_up_warmer();
    start_up_warmer(const start_up_warmer&) = delete;
    start_up_warmer& operator=(const start_up_warmer&) = delete;

private:
    std::promise<bool> application_; // true once made; false when it never was
    bool told_ = false;
    // Each on a thread of its own: none waits for another.
    std::thread fonts_;
    std::thread session_bus_;
    std::thread image_plugins_;
};

} // namespace velanor
