#pragma once
// While cards are dragged, which place would take them if they were let go
// now: the drop handler's own choice of pile, the retry on a neighbouring
// column included, asked of the rules without making the move.

#include "engine/game.h"
#include "table_events/table_events.h"

namespace velanor {

// The place (see table_places.h) that takes `dragged` let go over sprite
// `target`, x_px pixels inside its left edge; -1 where none would. A card
// let go over its own pile is left out: that drop sends it to the aces, or
// does nothing, and is mostly a drag given up.
int place_taking_drop(const game& g, const table_events& events, int target, int dragged, float x_px);

} // namespace velanor
