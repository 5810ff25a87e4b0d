#pragma once
// The run-time failure a game procedure reports instead of ending the
// program: an index outside a table or outside the sprite scheme, a 16-bit
// overflow, a failing toolkit call. It is defined here, at the bottom of the
// libraries, because the sprite model raises it as well as the game tables.

#include <stdexcept>

namespace velanor {

class run_time_fault : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace velanor
