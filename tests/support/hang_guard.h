#pragma once
// Ends the test program with a message if the scope it guards has not
// finished within a generous time: a test of something that must never
// block (a FIFO, a device) fails instead of hanging the test run. It never
// waits itself: a test that passes is not slowed down by it.

#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace velanor::testing {

class hang_guard {
public:
    explicit hang_guard(unsigned seconds = 30)
    {
        std::signal(SIGALRM, [](int) {
            static const char message[] = "\nhang_guard: the guarded code blocked\n";
            (void)!::write(2, message, sizeof message - 1);
            ::_exit(1);
        });
        ::alarm(seconds);
    }
    ~hang_guard() { ::alarm(0); }
    hang_guard(const hang_guard&) = delete;
    hang_guard& operator=(const hang_guard&) = delete;
};

} // namespace velanor::testing
