#pragma once
// Moves in words, with the table's own place names: "turn the tablet",
// "Tablet 7D to Column 3", "Column 2 (9S 8H 7C) to Column 5",
// "Ace pile 1 (4H) to Column 1". Places count from 1, left to right, as the
// table names them; the pile codes below count from 0.

#include "solver/position.h"

#include <string>

namespace velanor::solver {

std::string card_name(card c);        // "AH", "10S", "QD"
std::string pile_name(int pile_code); // "Column 4" for code 3, "Ace pile 1", "Tablet"
// Move m as made from position `before`, naming the cards it moves.
std::string describe(const position& before, move m);

} // namespace velanor::solver
