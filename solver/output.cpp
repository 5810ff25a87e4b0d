/*
 * Writes text to a descriptor until all of it is accepted, and turns a failed write or close into
 * an exception that names the output.
 */
#include "solver/output.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace velanor::solver {

checked_output::checked_output(int fd, std::string what) : fd_(fd), what_(std::move(what)) { }

void checked_output::write(std::string_view text)
{
    while (!text.empty()) {
        const ssize_t written = ::write(fd_, text.data(), text.size());
        if (written < 0 && errno == EINTR)
            continue;
        // A write of 0 bytes sets no errno; reporting it as a full disk keeps the loop from
        // spinning.
        if (written <= 0)
            fail(written < 0 ? errno : ENOSPC);
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}

void checked_output::close()
{
    const int fd = fd_;
    // Forgotten first, so a second close does nothing even if this one throws.
    fd_ = -1;
    if (fd >= 0 && ::close(fd) != 0 && errno != EINTR)
        fail(errno);
}

void checked_output::fail(int error) const
{
    throw output_error("cannot write to " + what_ + ": " + std::strerror(error));
}

} // namespace velanor::solver
