#pragma once
// The check that play never loses or doubles a card.

#include "engine/game.h"

#include <string>

namespace velanor::testing {

// Empty when each of the 100 cards lies in exactly one place (a column, the
// tablet or an ace pile) and every place names a card; otherwise what is wrong.
std::string misplaced_cards(game& g);

} // namespace velanor::testing
