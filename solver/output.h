#pragma once
// Text written to a file descriptor with every write checked: a full disk,
// a closed pipe (with SIGPIPE ignored) or a failed close is an error the
// caller hears of, never output silently lost.

#include <stdexcept>
#include <string>
#include <string_view>

namespace velanor::solver {

class output_error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class checked_output {
public:
    // `what` names the output in messages: "standard output".
    checked_output(int fd, std::string what);
    // Writes all of `text` at once, or throws output_error.
    void write(std::string_view text);
    // Closes the descriptor, so that an error the system reports only then
    // is heard too; throws output_error.
    void close();

private:
    int fd_;
    std::string what_;
    [[noreturn]] void fail(int error) const;
};

} // namespace velanor::solver
