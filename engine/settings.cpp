/*
 * Converts between the text a settings store holds and the typed values the game uses. Readers
 * fetch the text, pass it through the shared trimming and parsing helpers, and fall back to a
 * default when it is missing, malformed or out of range, so bad text never reaches a caller as an
 * error. Writers format the value first, with numbers going through number_text. Nothing is cached
 * here: each read asks the store again.
 */
#include "engine/settings.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>

namespace velanor {

namespace keys {

std::string high_score(int place)
{
    return "high score " + std::to_string(place);
}
std::string high_score_name(int place)
{
    return "high score name " + std::to_string(place);
}
std::string high_score_date(int place)
{
    return "high score date " + std::to_string(place);
}

} // namespace keys

namespace {

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// The whole text as a finite number, or nothing.
std::optional<double> parse_number(std::string_view text)
{
    text = trimmed(text);
    // std::from_chars accepts neither leading blanks nor a plus sign, so both are removed first.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Comparing end with the end of the text rejects trailing characters, as in "12abc". The
    // finite test is needed because from_chars also reads "inf" and "nan".
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<long> parse_whole(std::string_view text, long low, long high)
{
    const auto value = parse_number(text);
    // The range is tested before the cast, since converting a double that does not fit a long is
    // undefined. "3.0" passes as 3, while "2.5" gives nothing.
    if (!value || *value != std::floor(*value) || *value < static_cast<double>(low) ||
        *value > static_cast<double>(high))
        return std::nullopt;
    return static_cast<long>(*value);
}

} // namespace

std::string bool_text(bool value)
{
    return value ? "True" : "False";
}

// A whole number that a 64-bit integer holds is written as its digits;
// any other number in the shortest form that reads back the same ("1e300",
// "13.5"), never as hundreds of digits.
std::string number_text(double value)
{
    value += 0.0; // no "-0"
    // The upper bound is strict because 2^63 itself is one more than the largest 64-bit integer.
    constexpr double two_to_63 = 9223372036854775808.0;
    if (value == std::floor(value) && value > -two_to_63 && value < two_to_63)
        return std::to_string(static_cast<std::int64_t>(value));
    std::array<char, 32> text{};
    const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{})
        return "0";
    std::string shortest(text.data(), end);
    // std::to_chars writes "1e+300"; dropping the plus gives "1e300". A negative exponent keeps
    // its sign.
    if (const std::size_t plus = shortest.find("e+"); plus != std::string::npos)
        shortest.erase(plus + 1, 1);
    return shortest;
}

std::string whole_number_text(double value)
{
    return number_text(value);
}

// A count is kept exactly while it is a whole number: it never passes
// through a double, whose 53 bits would round 9007199254740993 down.
std::string sum_text(std::string_view stored, std::int64_t amount, std::int64_t fallback)
{
    // Three outcomes, tried in order. Whole text is added as integers: "41" plus 1 gives "42". A
    // fraction, an exponent or a sum that overflows goes through a double: "13.5" plus 1 gives
    // "14.5". Unreadable text counts as the fallback, so "abc" with fallback 0 plus 1 gives "1".
    std::string_view text = trimmed(stored);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    std::int64_t whole = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), whole);
    std::int64_t sum = 0;
    // The integer parse stops at the point in "13.5" without an error, so only the check of end
    // sends such text on to the double path.
    if (!text.empty() && error == std::errc{} && end == text.data() + text.size() &&
        !__builtin_add_overflow(whole, amount, &sum))
        return std::to_string(sum);
    const std::optional<double> number = parse_number(stored);
    if (!number)
        return std::to_string(fallback + amount);
    return number_text(*number + static_cast<double>(amount));
}

bool read_bool(const settings_store& store, keys::bool_key key)
{
    // Read often ("show message" on every refused drop), so no default text is
    // built: a missing key reads as "", which is neither word, so the default.
    const std::string text = store.get_setting(key.name, {});
    // This view points into the local string above, which must therefore stay alive as long as it
    // is used.
    const std::string_view value = trimmed(text);
    auto equals_ignoring_case = [value](std::string_view word) {
        if (value.size() != word.size())
            return false;
        // Setting bit 0x20 turns an ASCII capital into its small letter. Both words compared
        // consist of letters only, so nothing but the two cases of a letter can match.
        for (std::size_t i = 0; i < word.size(); ++i)
            if ((value[i] | 0x20) != (word[i] | 0x20))
                return false;
        return true;
    };
    if (equals_ignoring_case("true"))
        return true;
    if (equals_ignoring_case("false"))
        return false;
    return key.fallback;
}

std::int16_t read_card_back(const settings_store& store)
{
    const std::string text =
        store.get_setting(keys::card_back.name, std::to_string(keys::card_back.fallback));
    // A number outside 0 to 5 is not clamped: "7" gives the fallback, just as "2.5" or plain words
    // do.
    return static_cast<std::int16_t>(parse_whole(text, 0, 5).value_or(keys::card_back.fallback));
}

std::int32_t read_color(const settings_store& store, keys::int_key key)
{
    const std::string text = store.get_setting(key.name, std::to_string(key.fallback));
    // The upper limit is 24 bits, so the value always fits the 32-bit result.
    return static_cast<std::int32_t>(parse_whole(text, 0, 0xFFFFFF).value_or(key.fallback));
}

double read_statistic(const settings_store& store, keys::int_key key)
{
    const std::string text = store.get_setting(key.name, std::to_string(key.fallback));
    // No range or wholeness is demanded here, so negative and fractional values come through as
    // stored.
    return parse_number(text).value_or(key.fallback);
}

double read_high_score(const settings_store& store, int place)
{
    // A missing or unreadable score ranks as 0, and since parse_number lets no NaN through, the
    // comparisons that rank scores stay meaningful.
    return parse_number(store.get_setting(keys::high_score(place), "0")).value_or(0);
}

std::string read_text(const settings_store& store, const std::string& key)
{
    return store.get_setting(key, "");
}

std::string read_raw(const settings_store& store, keys::int_key key)
{
    // Skips parsing, so the caller gets malformed text as it stands; the fallback covers only a
    // missing key.
    return store.get_setting(key.name, std::to_string(key.fallback));
}

void save_bool(settings_store& store, keys::bool_key key, bool value)
{
    store.save_setting(key.name, bool_text(value));
}

void add_to_statistic(settings_store& store, keys::int_key key, std::int64_t amount)
{
    // The store is given the amount and the fallback instead of a finished sum, so no total read
    // earlier is written back from here.
    store.add_to_number(key.name, amount, key.fallback);
}

void save_number(settings_store& store, keys::int_key key, double value)
{
    store.save_setting(key.name, whole_number_text(value));
}

} // namespace velanor
