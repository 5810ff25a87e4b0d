/*
 * Starts a program in a child process and gathers what it writes until its outputs end, then
 * reports how it ended. run_program makes a pipe for each stream the caller did not direct
 * elsewhere, forks, and leaves the child to start_child. The parent closes its copies of the
 * writing ends before read_all, since a pipe reaches its end only when no writer is left. Waiting
 * for the child comes last, so a child with much to write is not stuck on a full pipe.
 */
#include "solve/run_program.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace velanor::testing {

namespace {

// -1 marks an end that was not opened; run_program skips such ends when it closes descriptors.
struct pipe_ends {
    int read = -1;
    int write = -1;
};

pipe_ends make_pipe()
{
    int fds[2];
    // With O_CLOEXEC the pipe's own descriptors vanish at exec. The copies that dup2 makes do not
    // carry the flag, so only the standard streams reach the program.
    if (::pipe2(fds, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    return {fds[0], fds[1]};
}

// Runs in the child and does not return: either exec replaces the process or it exits with 127,
// the status a shell gives for a command it cannot find.
[[noreturn]] void start_child(const std::string& program, const std::vector<std::string>& args,
                              const program_setup& setup, int out, int err)
{
    ::dup2(out, STDOUT_FILENO);
    ::dup2(err, STDERR_FILENO);
    const int null = ::open("/dev/null", O_RDONLY);
    ::dup2(null, STDIN_FILENO);
    // An ignored signal stays ignored across exec, so the disposition is set in both cases and not
    // left to what the test process inherited.
    std::signal(SIGPIPE, setup.ignore_sigpipe ? SIG_IGN : SIG_DFL);
    if (setup.address_space > 0) {
        const rlimit limit{setup.address_space, setup.address_space};
        ::setrlimit(RLIMIT_AS, &limit);
    }
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
}

// Reads every source until each is at its end; the output is closed early
// once it has brought the lines wanted.
void read_all(std::vector<std::pair<int, std::string*>> sources, int output, std::size_t lines_wanted)
{
    while (!sources.empty()) {
        std::vector<pollfd> polled;
        for (const auto& s : sources)
            polled.push_back({s.first, POLLIN, 0});
        if (::poll(polled.data(), polled.size(), -1) < 0) {
            if (errno == EINTR)
                continue;
            throw std::runtime_error("poll failed");
        }
        // Going backwards lets a finished source be erased without shifting the ones still to
        // visit, so index i means the same source in both vectors.
        for (std::size_t i = polled.size(); i-- > 0;) {
            if (polled[i].revents == 0)
                continue;
            char buffer[4096];
            const ssize_t got = ::read(polled[i].fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR)
                continue;
            std::string& text = *sources[i].second;
            if (got > 0)
                text.append(buffer, static_cast<std::size_t>(got));
            const bool enough = polled[i].fd == output && lines_wanted > 0 &&
                static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) >= lines_wanted;
            if (got <= 0 || enough) { // a pseudo-terminal ends with EIO
                ::close(polled[i].fd);
                sources.erase(sources.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
    }
}

} // namespace

program_run run_program(const std::string& program, const std::vector<std::string>& args,
                        const program_setup& setup)
{
    program_run run;
    std::vector<std::pair<int, std::string*>> sources;
    pipe_ends out;
    pipe_ends err;
    if (setup.standard_output < 0) {
        out = make_pipe();
        sources.emplace_back(out.read, &run.output);
    }
    if (setup.standard_error < 0) {
        err = make_pipe();
        sources.emplace_back(err.read, &run.errors);
    }
    if (setup.terminal >= 0)
        sources.emplace_back(setup.terminal, &run.terminal);
    const pid_t child = ::fork();
    if (child < 0)
        throw std::runtime_error("fork failed");
    if (child == 0)
        start_child(program, args, setup, setup.standard_output < 0 ? out.write : setup.standard_output,
                    setup.standard_error < 0 ? err.write : setup.standard_error);
    // Descriptors passed in through the setup are closed here too, so a caller must open new ones
    // for each run.
    for (const int fd : {out.write, err.write, setup.standard_output, setup.standard_error})
        if (fd >= 0)
            ::close(fd);
    read_all(sources, out.read, setup.lines_wanted);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) { }
    // A normal exit with 1 gives 1; an end by signal 9 gives 137.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

} // namespace velanor::testing
