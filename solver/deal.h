#pragma once
// The deal with a given number, dealt by the game's own procedures on a game
// that draws nowhere, so the tools see exactly the deal a player gets.

#include "engine/tables.h"

#include <cstdint>

namespace velanor::solver {

game_tables dealt_tables(std::int32_t deal);

} // namespace velanor::solver
