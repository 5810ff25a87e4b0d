#pragma once
// The progress of a run on standard error while it is a terminal: "1200 of
// 10000 deals, 310 a second, 28 s left", redrawn in place at most four times
// a second. Where standard error is no terminal nothing is shown.

#include <chrono>
#include <cstdint>
#include <string>

namespace velanor::solver {

class progress_line {
public:
    using clock = std::chrono::steady_clock;

    // Shows on `fd` when it is a terminal; `output_fd` is where the results
    // go: when that is a terminal too, the line steps aside for each result.
    progress_line(int fd, int output_fd, std::uint64_t total);

    // Before a result is written: the progress line is taken away when it
    // shares the terminal with the results.
    void before_output();
    // After `done` of the deals are reported.
    void update(std::uint64_t done);
    // Takes the line away for good.
    void finish();

    // "1200 of 10000 deals, 310 a second, 28 s left", after `elapsed`.
    static std::string text(std::uint64_t done, std::uint64_t total, clock::duration elapsed);

private:
    int fd_;
    bool active_;
    bool shares_terminal_;
    bool shown_ = false;
    std::uint64_t total_;
    clock::time_point start_ = clock::now();
    clock::time_point drawn_;
    void put(const std::string& text) const;
};

} // namespace velanor::solver
