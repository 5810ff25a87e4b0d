/*
 * Screens typed text for plain digits, then converts and range-checks it; a refusal gives nullopt.
 */
#include "engine/deal_number.h"

#include <algorithm>
#include <charconv>

namespace velanor {

std::optional<std::int32_t> read_deal_number(std::string_view text)
{
    // all_of is true for empty text, hence the separate test.
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    // Wider than the result, so 2147483648 still parses and is refused by the range test.
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Too many digits for 64 bits is out of range too.
    if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > last_deal_number)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

} // namespace velanor
