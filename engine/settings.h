#pragma once
// The persisted settings: the store's interface, every key with its default,
// and the readers that turn the stored text into the form each user needs.
//
// Everything is kept as text under application "Quindle", section "setting".
// Values are read at each use and never cached. A stored value that cannot be
// converted (letters under "games played", 9 under "card back", a number too
// large) reads as the key's default, so a hand-edited store can never stop a
// game from starting or ending.

#include <cstdint>
#include <string>
#include <string_view>

namespace velanor {

// The stored text plus `amount`: exact for a whole number within 64 bits,
// else as near as a double comes; text that is no number counts as
// `fallback`.
std::string sum_text(std::string_view stored, std::int64_t amount, std::int64_t fallback);

class settings_store {
public:
    virtual ~settings_store() = default;
    // The stored text, or `fallback` when the key is missing. Never creates the key.
    virtual std::string get_setting(std::string_view key, std::string_view fallback) const = 0;
    virtual void save_setting(std::string_view key, std::string_view text) = 0;
    // Adds to the number stored under `key` (`fallback` when it is missing
    // or no number). A store whose save must wait adds it to what the file
    // holds once it saves, so that another copy's counts are kept.
    virtual void add_to_number(std::string_view key, std::int64_t amount, std::int64_t fallback)
    {
        save_setting(key, sum_text(get_setting(key, std::to_string(fallback)), amount, fallback));
    }

    // Keys that change together are saved between begin_change and
    // end_change, best through a store_change: the store is read afresh when
    // the change begins and written once, as a whole, when it ends, so that
    // nothing (a crash, another copy of the game) sees half of it. Changes
    // nest; only the outermost one saves. A save outside any change is a
    // change of its own.
    virtual void begin_change() { }
    virtual void end_change() { }
};

// One change of the store for as long as it lives.
class store_change {
public:
    explicit store_change(settings_store& store) : store_(store) { store_.begin_change(); }
    ~store_change() { store_.end_change(); }
    store_change(const store_change&) = delete;
    store_change& operator=(const store_change&) = delete;

private:
    settings_store& store_;
};

namespace keys {

// The names are views of literals, so that a read at each use measures no string.
struct int_key {
    std::string_view name;
    std::int32_t fallback;
};
struct bool_key {
    std::string_view name;
    bool fallback;
};

inline constexpr int_key card_back{"card back", 0};
inline constexpr int_key back_color{"back color", 32768};
inline constexpr int_key text_color{"text color", 0};
inline constexpr bool_key anamate{"anamate", true};
inline constexpr bool_key scale_cards{"scale cards", true};
inline constexpr bool_key show_message{"show message", true};
inline constexpr int_key games_played{"games played", 0};
inline constexpr int_key average_score{"average score", 0};
inline constexpr int_key games_won{"games won", 0};
// Added with the solver: New Game deals only numbers found winnable.
inline constexpr bool_key winnable_deals{"winnable deals", false};
// Once no card is left to uncover, the game sends the rest up by itself.
inline constexpr bool_key finish_automatically{"finish automatically", true};
// The score line shows the moves made and the time taken.
inline constexpr bool_key show_moves_and_time{"show moves and time", true};

// "high score 1", "high score name 1", "high score date 1" … for places 1..5.
std::string high_score(int place);
std::string high_score_name(int place);
std::string high_score_date(int place);

} // namespace keys

// Text forms of the stored values.
std::string bool_text(bool value); // "True" / "False"
// A whole number within 64 bits as its digits; any other number in the
// shortest form that reads back the same ("1e300", "13.5").
std::string number_text(double value);
std::string whole_number_text(double value); // the same

// Typed readers. Each falls back to the key's default on a missing or
// unreadable value.
bool read_bool(const settings_store& store, keys::bool_key key);
std::int16_t read_card_back(const settings_store& store);                // 0..5
std::int32_t read_color(const settings_store& store, keys::int_key key); // 0..0xFFFFFF
double read_statistic(const settings_store& store, keys::int_key key);
double read_high_score(const settings_store& store, int place);
std::string read_text(const settings_store& store, const std::string& key); // default ""
std::string read_raw(const settings_store& store, keys::int_key key);       // as stored, default as digits

void save_bool(settings_store& store, keys::bool_key key, bool value);
void save_number(settings_store& store, keys::int_key key, double value);
// Adds to a statistic ("games played" and the like), keeping it exact.
void add_to_statistic(settings_store& store, keys::int_key key, std::int64_t amount);

} // namespace velanor
