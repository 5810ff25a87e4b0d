#pragma once
// The output of an earlier run of velanor-solve read back, for --summarize:
// its deal lines counted, its move lines and its summary passed over. A line
// that is none of these is refused with the file's name and the line's
// number, and so is a summary whose count of deals disagrees with the deal
// lines above it. A file may hold several runs one after another.

#include "solver/batch.h"

#include <stdexcept>
#include <string>

namespace velanor::solver {

class summary_error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Adds the deals of the run file at `path` to `all`. Only a regular file is
// read, checked before its first byte and opened without blocking, so that
// a FIFO or a device cannot hold the run. Returns a warning for a file whose
// last run has no summary (it may not have finished), else "". Throws
// summary_error.
std::string add_run_file(const std::string& path, tally& all);

} // namespace velanor::solver
