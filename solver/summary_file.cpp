#include "solver/summary_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velanor::solver {

namespace {

// Far longer than any line a run prints.
constexpr std::size_t longest_line = 4096;

// A file opened for reading, closed when it goes.
class open_file {
public:
    explicit open_file(const std::string& path)
        : path_(path), fd_(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC))
    {
        if (fd_ < 0)
            throw summary_error(path + ": cannot open it: " + std::strerror(errno));
        struct stat s { };
        if (::fstat(fd_, &s) != 0)
            throw summary_error(path + ": cannot read it: " + std::strerror(errno));
        if (!S_ISREG(s.st_mode))
            throw summary_error(path + ": not a regular file");
    }
    ~open_file() { ::close(fd_); }
    open_file(const open_file&) = delete;
    open_file& operator=(const open_file&) = delete;

    // The next line without its newline; false at the end of the file.
    bool line(std::string& text)
    {
        text.clear();
        for (;;) {
            if (next_ == end_ && !fill())
                return !text.empty();
            const char c = buffer_[next_++];
            if (c == '\n')
                return true;
            if (text.size() == longest_line)
                throw summary_error(path_ + ":" + std::to_string(number_ + 1) + ": the line is too long");
            text.push_back(c);
        }
    }
    std::size_t number() const { return number_; }
    void count_line() { ++number_; }

private:
    std::string path_;
    int fd_;
    char buffer_[65536];
    std::size_t next_ = 0;
    std::size_t end_ = 0;
    std::size_t number_ = 0;

    bool fill()
    {
        for (;;) {
            const ssize_t got = ::read(fd_, buffer_, sizeof buffer_);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                throw summary_error(path_ + ": cannot read it: " + std::strerror(errno));
            next_ = 0;
            end_ = static_cast<std::size_t>(got);
            return got > 0;
        }
    }
};

// "200 deals: ...", the first line of a run's summary: its count of deals.
bool summary_count(std::string_view line, std::uint64_t& deals)
{
    const std::size_t digits = line.find_first_not_of("0123456789");
    if (digits == 0 || digits == std::string_view::npos || line.substr(digits).rfind(" deals: ", 0) != 0)
        return false;
    deals = std::stoull(std::string(line.substr(0, digits)));
    return true;
}

std::string shown(std::string_view line)
{
    return line.size() > 80 ? std::string(line.substr(0, 80)) + "..." : std::string(line);
}

} // namespace

// Each run in the file is its deal lines, each winnable one followed by its
// moves (indented), then its summary: the line that counts its deals and
// the lines after it up to the next deal line.
std::string add_run_file(const std::string& path, tally& all)
{
    open_file file(path);
    std::string line;
    std::uint64_t deals = 0; // of the run being read
    bool in_summary = false; // past the run's first summary line
    bool moves_may_follow = false;
    while (file.line(line)) {
        file.count_line();
        const std::string where = path + ":" + std::to_string(file.number()) + ": ";
        std::uint64_t counted = 0;
        if (const auto f = read_result_line(line)) {
            if (in_summary)
                deals = 0; // the next run in the file
            in_summary = false;
            all.add(f->result, static_cast<double>(f->milliseconds), 0);
            ++deals;
            moves_may_follow = f->result == verdict::winnable;
        } else if (in_summary) {
            continue;
        } else if (line.starts_with("  ") && moves_may_follow) {
            continue;
        } else if (summary_count(line, counted)) {
            if (counted != deals)
                throw summary_error(where + "the summary counts " + std::to_string(counted) +
                                    " deals, the lines above it " + std::to_string(deals));
            in_summary = true;
            moves_may_follow = false;
        } else {
            throw summary_error(where + "not a line of velanor-solve's: \"" + shown(line) + "\"");
        }
    }
    if (!in_summary)
        return path + ": no summary at its end, so its run may not have finished; its " +
            std::to_string(deals) + " deals are counted";
    return "";
}

} // namespace velanor::solver
