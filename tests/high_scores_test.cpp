// The best scores and the statistics: the place a score earns, a game and a
// win counted, an entry shifting the lower places down, "Clear Score", and
// each of them saved as one change of the store.

#include "engine/high_scores.h"
#include "support/fake_window.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace velanor {
namespace {

// Counts the saves that reach the file: one per outermost change, and one per
// key saved outside any change.
class saves_counting_store : public testing::memory_store {
public:
    int saves = 0;
    void begin_change() override { ++depth_; }
    void end_change() override
    {
        // Only the end that brings the depth back to 0 counts: begin, begin, end, end is one save.
        if (--depth_ == 0)
            ++saves;
    }
    void save_setting(std::string_view key, std::string_view text) override
    {
        // The text is in the store at once, even inside a change; only the counting waits for the
        // end.
        memory_store::save_setting(key, text);
        if (depth_ == 0)
            ++saves;
    }

private:
    // The number of changes now open; 0 outside any.
    int depth_ = 0;
};

// One row of the table as stored texts. The quotes in the printed form make an empty name or date
// visible when a comparison fails.
struct entry {
    std::string score, name, date;
    friend bool operator==(const entry&, const entry&) = default;
    friend std::ostream& operator<<(std::ostream& out, const entry& e)
    {
        return out << '{' << e.score << ", \"" << e.name << "\", \"" << e.date << "\"}";
    }
};

class HighScores : public ::testing::Test {
protected:
    saves_counting_store store;

    void store_table(const std::array<entry, 5>& table)
    {
        // Writes straight to the values, not through save_setting, so preparing a table adds
        // nothing to the saves counted.
        for (int i = 1; i <= 5; ++i) {
            store.values[keys::high_score(i)] = table[i - 1].score;
            store.values[keys::high_score_name(i)] = table[i - 1].name;
            store.values[keys::high_score_date(i)] = table[i - 1].date;
        }
    }
    std::vector<entry> table() const
    {
        std::vector<entry> rows;
        // The fallback "<missing>" keeps a key that is absent apart from one stored empty.
        for (int i = 1; i <= 5; ++i)
            rows.push_back({store.get_setting(keys::high_score(i), "<missing>"),
                            store.get_setting(keys::high_score_name(i), "<missing>"),
                            store.get_setting(keys::high_score_date(i), "<missing>")});
        return rows;
    }
};

TEST_F(HighScores, TheScoreGoesAboveEveryStoredScoreItEqualsOrBeats)
{
    // The place is the one just below the last stored score that is higher, or 0 when that is the
    // fifth. So 120 goes above both 120s to place 2, and 119 below them to 4. With 90, junk, an
    // empty text, 70 and 60, a score of 65 gets place 5: the 70 holds it there, although two rows
    // above count as 0. 1e400 is beyond a double and counts as 0 too; as infinity it would leave
    // 200 no place.
    const struct {
        std::array<const char*, 5> stored;
        double score;
        int place;
    } cases[] = {
        {{"150", "120", "120", "80", "0"}, 120, 2},    {{"150", "120", "120", "80", "0"}, 119, 4},
        {{"150", "120", "120", "80", "0"}, 200, 1},    {{"150", "120", "120", "80", "0"}, 5, 5},
        {{"200", "200", "200", "200", "200"}, 199, 0}, {{"200", "200", "200", "200", "200"}, 200, 1},
        {{"90", "junk", "", "70", "60"}, 65, 5}, // unreadable scores count as 0
        {{"90", "80", "70", "60", "1e400"}, 200, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        for (int i = 1; i <= 5; ++i)
            store.values[keys::high_score(i)] = c.stored[i - 1];
        EXPECT_EQ(high_score_place(store, c.score), c.place);
    }
    store.values.clear();
    // Absent scores count as 0, so even 1 takes the first place.
    EXPECT_EQ(high_score_place(store, 1), 1) << "an empty store";
}

TEST_F(HighScores, AFinishedGameIsCountedInOneSaveAndAScoreOfZeroNotAtAll)
{
    store.values["games played"] = "3";
    store.values["average score"] = "250";
    store_table({{{"150", "a", "d"}, {"120", "b", "d"}, {"120", "c", "d"}, {"80", "e", "d"}, {"0", "", ""}}});
    EXPECT_EQ(count_finished_game(store, 119), 4);
    EXPECT_EQ(store.values["games played"], "4");
    // What is kept under this key is the sum of the scores, 250 + 119 = 369, not divided by the
    // games played.
    EXPECT_EQ(store.values["average score"], "369");
    EXPECT_EQ(store.saves, 1);

    const auto before = store.values;
    EXPECT_EQ(count_finished_game(store, 0), 0);
    // A score of 0 gets place 0 and writes nothing: neither the count of games nor the saves move.
    EXPECT_EQ(store.values, before);
    EXPECT_EQ(store.saves, 1);
}

// A whole count stays exact (through a double, 9007199254740993 + 1 would
// go down to ...992); any other number is written in its shortest form.
TEST_F(HighScores, StatisticsStayExactAndKeepTheirShortestForm)
{
    // Blanks and a plus sign around a number are accepted, 3e2 is read as 300, and text that is no
    // number counts as 0. Adding 1 to 1e300 is lost in a double's precision. 9223372036854775807
    // is the largest signed 64-bit number; the next one is a power of two, which a double holds
    // exactly.
    const struct {
        const char* stored;
        const char* written; // after one more game
    } cases[] = {{"1e300", "1e300"},
                 {"12.5", "13.5"},
                 {"9007199254740993", "9007199254740994"},
                 {"9223372036854775806", "9223372036854775807"},
                 {"9223372036854775807", "9223372036854775808"},
                 {" +41 ", "42"},
                 {"3e2", "301"},
                 {"lots", "1"},
                 {"-5", "-4"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        store.values["games played"] = c.stored;
        // The score must not be 0, or the game would not be counted.
        count_finished_game(store, 10);
        EXPECT_EQ(store.values["games played"], c.written);
    }
}

TEST_F(HighScores, AnEntryShiftsTheLowerPlacesDownWithTheirTextsInOneSave)
{
    const std::array<entry, 5> t{{{"190", "Ann", "2021-02-03"},
                                  {"150", "", "3.2.2021"},
                                  {"120", "Bo b", ""},
                                  {"80", "Cy", "Feb 3, 2021"},
                                  {"5", "Dee", "03/02/21"}}};
    const entry fresh{"133", "Zoë 佐藤", "today"};
    // Place 2 gives the scores 190, 133, 150, 120, 80; the row of 5 drops out.
    const struct {
        int place;
        std::vector<entry> after;
    } cases[] = {
        {1, {fresh, t[0], t[1], t[2], t[3]}},
        {2, {t[0], fresh, t[1], t[2], t[3]}},
        {5, {t[0], t[1], t[2], t[3], fresh}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.place);
        store_table(t);
        // The entry of the case before has added a save, so the count starts anew.
        store.saves = 0;
        // Called without a table seen earlier, it uses the place as given: for place 1, 133 goes
        // in above 190.
        enter_high_score(store, c.place, 133, "Zoë 佐藤", "today");
        EXPECT_EQ(table(), c.after);
        EXPECT_EQ(store.saves, 1);
    }
    store.values.clear();
    enter_high_score(store, 1, 7, "", "d");
    EXPECT_EQ(table()[0], (entry{"7", "", "d"})) << "an empty name is stored empty";
    // The shift reads the absent first place as 0 with empty texts and writes that to place 2.
    EXPECT_EQ(table()[1], (entry{"0", "", ""})) << "an empty store shifts its defaults";
}

// Another copy of the game may enter a score between the end of a game and
// the player's Enter: the entry then goes where it belongs in the table as
// it is now, or nowhere.
TEST_F(HighScores, AnEntryIsPlacedAgainWhenTheTableChangedSinceTheGameEnded)
{
    const entry other{"190", "other copy", "d"};
    store_table(
        {{{"150", "a", "d"}, {"120", "b", "d"}, {"100", "c", "d"}, {"80", "e", "d"}, {"60", "f", "d"}}});
    best_scores_seen seen;
    // Also records in seen the table the place was found in, so that a later entry can tell
    // whether it has changed. 110 comes below 150 and 120, hence place 3.
    ASSERT_EQ(count_finished_game(store, 110, &seen), 3);
    const auto as_seen = store.values;

    EXPECT_EQ(enter_high_score(store, 3, 110, "me", "d", seen), 3) << "unchanged: the place found";
    EXPECT_EQ(table()[2], (entry{"110", "me", "d"}));

    // Takes the entry just made out again, so that the other copy's comes first.
    store.values = as_seen;
    enter_high_score(store, 1, 190, other.name, other.date); // the other copy's entry
    // The table now reads 190, 150, 120, 100, 80, so 110 belongs at place 4 and not at the 3
    // passed in; 100 moves to 5 and 80 drops out.
    EXPECT_EQ(enter_high_score(store, 3, 110, "me", "d", seen), 4);
    EXPECT_EQ(table(),
              (std::vector<entry>{
                  other, {"150", "a", "d"}, {"120", "b", "d"}, {"110", "me", "d"}, {"100", "c", "d"}}));

    // Five entries at the top push out every other row. With 190 in all five places, 110 has none,
    // and the store has to stay untouched.
    for (int i = 0; i < 5; ++i)
        enter_high_score(store, 1, 190, other.name, other.date);
    const auto full = store.values;
    EXPECT_EQ(enter_high_score(store, 3, 110, "me", "d", seen), 0) << "no longer a place";
    EXPECT_EQ(store.values, full);
}

TEST_F(HighScores, ClearingEmptiesTheTableAndTheGamesPlayedButKeepsTheWins)
{
    store_table(
        {{{"190", "Ann", "x"}, {"150", "B", "y"}, {"120", "C", "z"}, {"80", "D", "w"}, {"5", "E", "v"}}});
    store.values["games played"] = "7";
    store.values["average score"] = "700";
    store.values["games won"] = "2";
    clear_high_scores(store);
    EXPECT_EQ(table(), std::vector<entry>(5, entry{"0", "", ""}));
    EXPECT_EQ(store.values["games played"], "0");
    EXPECT_EQ(store.values["average score"], "0");
    EXPECT_EQ(store.values["games won"], "2");
    // The table and both statistics are cleared within one change; the values set above did not
    // count as saves.
    EXPECT_EQ(store.saves, 1);

    count_won_game(store);
    EXPECT_EQ(store.values["games won"], "3");
    EXPECT_EQ(store.saves, 2);
}

TEST(WonGame, NeedsBothKingsOnEveryPileAndFirstPlace)
{
    checked_array<ace_record, 4> aces;
    for (int p = 0; p < 4; ++p)
        aces[p][a_second_rank] = king;
    // Setting a_second_rank to king on all four piles is enough for them to be complete.
    EXPECT_TRUE(all_ace_piles_complete(aces));
    EXPECT_TRUE(is_won_game(aces, 1));
    EXPECT_FALSE(is_won_game(aces, 2));
    // Each pile in turn is one rank short while the other three stay complete, so a check that
    // skipped a pile would be noticed.
    for (int short_pile = 0; short_pile < 4; ++short_pile) {
        checked_array<ace_record, 4> one_short = aces;
        one_short[short_pile][a_second_rank] = king - 1;
        EXPECT_FALSE(all_ace_piles_complete(one_short)) << short_pile;
        EXPECT_FALSE(is_won_game(one_short, 1)) << short_pile;
    }
}

} // namespace
} // namespace velanor
