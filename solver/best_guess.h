#pragma once
// A move worth making where no winning line is known yet: the one that gets
// furthest within two moves, counting the cards on the aces against the
// cards still face down and those still in the tablet. The Hint offers it,
// marked as not proven to win.

#include "solver/position.h"

#include <optional>

namespace velanor::solver {

// Every move the rules allow from p, the turn of the tablet included.
int legal_moves(const position& p, move* out, int room);

// The most promising move from p, or none when no move is left at all.
std::optional<move> best_guess(const position& p);

} // namespace velanor::solver
