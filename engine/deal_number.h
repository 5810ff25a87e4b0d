#pragma once
// Deal numbers as a player types them.

#include "engine/random.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace velanor {

// What is said when a typed number is refused.
inline constexpr std::string_view deal_number_range = "Type a whole number from 1 to 2147483647.";

// The deal number the text spells: the decimal digits 0 to 9 and nothing
// else (no sign, space, point or letter), with a value from 1 to
// last_deal_number. Anything else is refused whole, never read in part.
std::optional<std::int32_t> read_deal_number(std::string_view text);

} // namespace velanor
