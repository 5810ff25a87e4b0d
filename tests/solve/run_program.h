#pragma once
// Runs a program as a shell would, for the tests of velanor-solve as a
// command: its standard output and error caught through pipes (or sent
// where a test says), its exit status, and nothing waited for on a clock.

#include <cstddef>
#include <string>
#include <vector>

namespace velanor::testing {

struct program_setup {
    int standard_output = -1;      // where the output goes; -1: caught
    int standard_error = -1;       // where errors go; -1: caught
    int terminal = -1;             // the master of a pseudo-terminal to read, or -1
    bool ignore_sigpipe = false;   // as a shell started with `trap '' PIPE` would
    std::size_t address_space = 0; // a memory limit in bytes, 0 none
    std::size_t lines_wanted = 0;  // close the output after this many lines, 0 never
};

struct program_run {
    int status = -1; // the exit status, or 128 + the signal that ended it
    std::string output;
    std::string errors;
    std::string terminal; // what the pseudo-terminal received
};

program_run run_program(const std::string& program, const std::vector<std::string>& args,
                        const program_setup& setup = {});

} // namespace velanor::testing
