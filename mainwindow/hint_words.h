#pragma once
// The Hint's move in words, as the score line shows it and a screen reader
// speaks it: "Hint: 7 of Clubs onto 8 of Hearts", "Hint: turn the tablet",
// "Hint: King of Spades to the empty column 4", "Hint: Ace of Hearts to an
// empty ace pile". A move the solver has not proven to win says so.

#include "engine/game.h"
#include "solver/position.h"

#include <string>

namespace velanor {

// Move m as the game's tables stand now; `now` is the same position as the
// solver sees it.
std::string hint_words(const game& g, const solver::position& now, solver::move m, bool proven);

} // namespace velanor
