// The settings readers: defaults for missing keys and for values that
// cannot be read, and the text forms written back.

#include "engine/settings.h"
#include "support/fake_window.h"

#include <gtest/gtest.h>

namespace velanor {
namespace {

using testing::memory_store;

// Each reader runs against a store that holds nothing, so what it returns can only be its default.
// Booleans default to true here, numbers to 0, and the back colour to 32768.
TEST(Settings, AnEmptyStoreReadsEveryDefaultAndCreatesNoKey)
{
    memory_store store;
    EXPECT_EQ(read_card_back(store), 0);
    EXPECT_EQ(read_color(store, keys::back_color), 32768);
    EXPECT_EQ(read_color(store, keys::text_color), 0);
    EXPECT_TRUE(read_bool(store, keys::anamate));
    EXPECT_TRUE(read_bool(store, keys::scale_cards));
    EXPECT_TRUE(read_bool(store, keys::show_message));
    EXPECT_EQ(read_statistic(store, keys::games_played), 0);
    EXPECT_EQ(read_high_score(store, 3), 0);
    EXPECT_EQ(read_text(store, keys::high_score_name(2)), "");
    EXPECT_EQ(read_raw(store, keys::games_won), "0");
    // Checked after all the reads above, so a reader that saved its default while looking it up
    // would fail here.
    EXPECT_TRUE(store.values.empty());
}

TEST(Settings, HighScoreKeysEndInThePlaceDigitAfterOneSpace)
{
    EXPECT_EQ(keys::high_score(1), "high score 1");
    EXPECT_EQ(keys::high_score_name(4), "high score name 4");
    EXPECT_EQ(keys::high_score_date(5), "high score date 5");
}

// One row of the table below. A double holds each kind of result: whole numbers and colours
// compare directly, and booleans are written as 0 or 1 and compared through `!= 0`.
struct stored_value {
    const char* key;
    const char* text;
    double expected; // what the reader of that key returns
};

TEST(Settings, UnreadableValuesReadAsTheKeysDefault)
{
    // Rows pair values that are refused with close ones that are accepted. 16777216 is 2 to the
    // 24th, one more than 24 bits hold, and falls back to 32768, while 255 is kept. Spaces around
    // a number are ignored, "3e2" reads as 300, and "False" counts in either case. "yes" and "0"
    // are not boolean texts, so those keys read as their default, true.
    const stored_value cases[] = {
        {"card back", "6", 0},        {"card back", "0", 0}, // six backs: 0 to 5
        {"card back", "9", 0},        {"card back", "-1", 0},
        {"card back", "2.5", 0},      {"card back", "abc", 0},
        {"card back", " 4 ", 4},      {"card back", "5", 5},
        {"back color", "red", 32768}, {"back color", "16777216", 32768},
        {"back color", "255", 255},   {"text color", "99999999999999999999", 0},
        {"games played", "lots", 0},  {"games played", "12", 12},
        {"games played", "3e2", 300}, {"average score", "", 0},
        {"average score", "nan", 0},  {"anamate", "False", 0},
        {"anamate", "false", 0},      {"anamate", "yes", 1},
        {"show message", "TRUE", 1},  {"scale cards", "0", 1},
    };
    for (const stored_value& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = '" + c.text + "'");
        // A new store for each row keeps one row's value from reaching the next.
        memory_store store;
        store.values[c.key] = c.text;
        const std::string key = c.key;
        // The key picks the reader. The last branch takes whatever is left as "scale cards", so a
        // row with a new key needs a branch of its own.
        if (key == "card back")
            EXPECT_EQ(read_card_back(store), c.expected);
        else if (key == "back color")
            EXPECT_EQ(read_color(store, keys::back_color), c.expected);
        else if (key == "text color")
            EXPECT_EQ(read_color(store, keys::text_color), c.expected);
        else if (key == "games played")
            EXPECT_EQ(read_statistic(store, keys::games_played), c.expected);
        else if (key == "average score")
            EXPECT_EQ(read_statistic(store, keys::average_score), c.expected);
        else if (key == "anamate")
            EXPECT_EQ(read_bool(store, keys::anamate), c.expected != 0);
        else if (key == "show message")
            EXPECT_EQ(read_bool(store, keys::show_message), c.expected != 0);
        else
            EXPECT_EQ(read_bool(store, keys::scale_cards), c.expected != 0);
    }
}

TEST(Settings, ValuesAreWrittenInTheirTextForms)
{
    memory_store store;
    save_bool(store, keys::anamate, false);
    save_bool(store, keys::show_message, true);
    // Whole numbers must be written without a decimal point or an exponent: 1e6 has to become
    // "1000000", where a default C++ stream would print "1e+06".
    save_number(store, keys::average_score, 250.0 + 40);
    save_number(store, keys::games_played, 1e6);
    EXPECT_EQ(store.values["anamate"], "False");
    EXPECT_EQ(store.values["show message"], "True");
    EXPECT_EQ(store.values["average score"], "290");
    EXPECT_EQ(store.values["games played"], "1000000");
}

} // namespace
} // namespace velanor
