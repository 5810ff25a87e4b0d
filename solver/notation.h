#pragma once
// Moves in words, with the game's own pile names: "turn the tablet",
// "tablet 7D to column 3", "column 2 (9S 8H 7C) to column 5",
// "ace pile 1 (4H) to column 0". Columns are numbered 0..9 and ace piles
// 0..3 from the left, as the game numbers them.

#include "solver/position.h"

#include <string>

namespace velanor::solver {

std::string card_name(card c);        // "AH", "10S", "QD"
std::string pile_name(int pile_code); // "column 3", "ace pile 1", "tablet"
// Move m as made from position `before`, naming the cards it moves.
std::string describe(const position& before, move m);

} // namespace velanor::solver
