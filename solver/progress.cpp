/*
 * Draws one status line over itself on a terminal. The calls share shown_, which tells whether a
 * line is on the screen: before_output erases it ahead of a result, update draws it again
 * afterwards, and finish erases it at the end. Off a terminal update returns early, so shown_
 * stays false and the other two write nothing.
 */
#include "solver/progress.h"

#include <cerrno>
#include <cmath>
#include <unistd.h>

namespace velanor::solver {

namespace {

// "45 s", "3 min 20 s", "2 h 05 min".
std::string duration_words(double seconds)
{
    // Rounded before a unit is chosen, so 59.6 s reads "1 min 0 s", not "60 s".
    const auto s = static_cast<long long>(std::llround(seconds));
    if (s < 60)
        return std::to_string(s) + " s";
    if (s < 3600)
        return std::to_string(s / 60) + " min " + std::to_string(s % 60) + " s";
    // Seconds left over are dropped here: 7530 s gives "2 h 05 min".
    const long long minutes = (s % 3600) / 60;
    return std::to_string(s / 3600) + " h " + (minutes < 10 ? "0" : "") + std::to_string(minutes) + " min";
}

constexpr auto redraw_every = std::chrono::milliseconds(250);
constexpr const char* erase = "\r\033[K"; // back to the line's start, and clear it

} // namespace

progress_line::progress_line(int fd, int output_fd, std::uint64_t total)
    : fd_(fd),
      active_(::isatty(fd) == 1),
      shares_terminal_(active_ && ::isatty(output_fd) == 1),
      total_(total)
{
}

std::string progress_line::text(std::uint64_t done, std::uint64_t total, clock::duration elapsed)
{
    std::string line = std::to_string(done) + " of " + std::to_string(total) + " deals";
    const double seconds = std::chrono::duration<double>(elapsed).count();
    // Both divisions below need a divisor above zero.
    if (done == 0 || seconds <= 0)
        return line;
    const double rate = static_cast<double>(done) / seconds;
    line.append(", ").append(std::to_string(std::llround(rate))).append(" a second");
    // 1200 of 10000 deals in 4 s make 300 a second, so the other 8800 take 29 s. The subtraction
    // is unsigned: done must not exceed total.
    line.append(", ").append(duration_words(static_cast<double>(total - done) / rate)).append(" left");
    return line;
}

void progress_line::before_output()
{
    if (shown_ && shares_terminal_) {
        put(erase);
        shown_ = false;
    }
}

void progress_line::update(std::uint64_t done)
{
    if (!active_)
        return;
    const clock::time_point now = clock::now();
    // On a shared terminal the line was erased for the result just written, so it is redrawn
    // whatever the time. Elsewhere redraws wait their turn, except the one for the last deal.
    if (shown_ && !shares_terminal_ && now - drawn_ < redraw_every && done < total_)
        return;
    put(erase + text(done, total_, now - start_));
    shown_ = true;
    drawn_ = now;
}

void progress_line::finish()
{
    if (shown_)
        put(erase);
    shown_ = false;
}

// Progress is worth no error of its own: a failed write only loses it.
void progress_line::put(const std::string& text) const
{
    std::size_t from = 0;
    while (from < text.size()) {
        const ssize_t written = ::write(fd_, text.data() + from, text.size() - from);
        // A signal came before anything was written: try the same bytes again.
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        // A write may take only part of the text; the loop goes on from there.
        from += static_cast<std::size_t>(written);
    }
}

} // namespace velanor::solver
