// Building, shuffling and dealing the pack; restarting the same deal; the
// animations stopped by a restart and by the end of a game.

#include "support/board.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

namespace velanor {
namespace {

using testing::board;
using testing::table_fixture;

std::multiset<std::pair<int, int>> ranks_and_suits(const checked_array<row3, 100>& deck)
{
    std::multiset<std::pair<int, int>> cards;
    for (int m = 0; m < 100; ++m)
        cards.insert({deck[m][f_rank], deck[m][f_suit]});
    return cards;
}

TEST(Deck, BuildHoldsOneAceAndTwoOfEveryOtherRankPerSuit)
{
    table_fixture t;
    t.g.build_deck();
    const auto cards = ranks_and_suits(t.g.tables.deck);
    for (int suit = 0; suit < 4; ++suit) {
        EXPECT_EQ(cards.count({0, suit}), 1u);
        for (int rank = 1; rank <= 12; ++rank)
            EXPECT_EQ(cards.count({rank, suit}), 2u) << "rank " << rank << " suit " << suit;
    }
    for (int m = 0; m < 100; ++m)
        EXPECT_EQ(t.g.tables.deck[m][f_sprite], 200 + m);
    // The second 2 of Hearts, the Ace of Spades, the second King of Clubs.
    EXPECT_EQ(t.g.tables.deck[13][f_rank], 1);
    EXPECT_EQ(t.g.tables.deck[25][f_suit], 1);
    EXPECT_EQ(t.g.tables.deck[99][f_rank], 12);
}

TEST(Deck, ShuffleKeepsEveryCardOnceAndReordersThem)
{
    table_fixture t(7);
    t.g.build_deck();
    const auto built = t.g.tables.deck;
    t.g.shuffle_deck();
    std::set<int> sprites;
    int in_place = 0;
    for (int m = 0; m < 100; ++m) {
        sprites.insert(t.g.tables.deck[m][f_sprite]);
        in_place += t.g.tables.deck[m][f_sprite] == built[m][f_sprite];
        // A card keeps its rank and suit with its sprite.
        const int built_at = t.g.tables.deck[m][f_sprite] - 200;
        EXPECT_EQ(t.g.tables.deck[m][f_rank], built[built_at][f_rank]);
        EXPECT_EQ(t.g.tables.deck[m][f_suit], built[built_at][f_suit]);
    }
    EXPECT_EQ(sprites.size(), 100u);
    EXPECT_EQ(*sprites.begin(), 200);
    EXPECT_EQ(*sprites.rbegin(), 299);
    EXPECT_LT(in_place, 20);
}

// Every deck position, the first and the last included, can receive any
// card: over 400 seeded deals each position holds many different cards. A
// shuffle that never picks the last unpicked card leaves the King of Clubs
// at position 99 in every deal.
TEST(Deck, EveryPositionTheLastIncludedReceivesManyDifferentCards)
{
    table_fixture t(5);
    std::array<std::set<int>, 100> seen;
    for (int deal = 0; deal < 400; ++deal) {
        t.g.new_game();
        for (int m = 0; m < 100; ++m)
            seen[static_cast<std::size_t>(m)].insert(t.g.tables.deck[m][f_sprite]);
    }
    for (int m = 0; m < 100; ++m)
        EXPECT_GT(seen[static_cast<std::size_t>(m)].size(), 80u) << "deck position " << m;
}

TEST(Deck, TwoGamesInARowAreDealtFromDifferentShuffles)
{
    table_fixture t(3);
    const auto first = t.g.tables.deck;
    t.g.new_game();
    EXPECT_FALSE(first == t.g.tables.deck);
}

TEST(Deal, ColumnsTabletAndAcePilesHaveTheirStartingShape)
{
    table_fixture t;
    game& g = t.g;
    for (int c = 0; c < 10; ++c) {
        ASSERT_EQ(g.top_index(c), c);
        for (int r = 0; r <= c; ++r)
            EXPECT_EQ(g.tables.layout[c][r][lf_face_down], r < c ? 1 : 0) << "column " << c << " row " << r;
        // Column c takes deck positions c(c+1)/2 .. c(c+1)/2 + c.
        EXPECT_EQ(g.tables.layout[c][0][lf_sprite], g.tables.deck[c * (c + 1) / 2][f_sprite]);
    }
    EXPECT_EQ(g.tablet_last(), 44);
    EXPECT_EQ(g.tablet_current(), -1);
    EXPECT_EQ(g.tablet_current_sprite(), placeholder_sprite);
    for (int row = 0; row < 45; ++row)
        EXPECT_EQ(g.tables.tablet[row][f_sprite], g.tables.deck[55 + row][f_sprite]);
    for (int p = 0; p < 4; ++p)
        for (int slot : {0, 1, 3, 6})
            EXPECT_EQ(g.ace(p)[slot], 99);
    EXPECT_EQ(g.score, 0);
    EXPECT_EQ(t.window.score_text, "0");
    EXPECT_FALSE(t.window.undo_visible);
}

TEST(Deal, ShowsOnlyTheTopCardOfEachColumnFaceUp)
{
    table_fixture t;
    game& g = t.g;
    int faces_shown = 0;
    for (int i = first_face_sprite; i <= last_face_sprite; ++i)
        faces_shown += g.sprites.image(i).visible;
    EXPECT_EQ(faces_shown, 10);
    for (int c = 1; c < 10; ++c)
        for (int r = 0; r < c; ++r)
            EXPECT_TRUE(g.sprites.image(back_sprite(c, r)).visible);
    EXPECT_TRUE(g.sprites.image(tablet_sprite).visible);
    EXPECT_EQ(g.sprites.image(tablet_sprite).pic, picture::back(0));
}

TEST(Restart, PutsTheSameDealBackWithAnEmptyUndoListAndNoScore)
{
    table_fixture t(11);
    game& g = t.g;
    const auto dealt = g.tables;
    // Disturb the table: a few records, a score, a column changed by hand.
    g.add_undo(25, 25, -1);
    g.set_score(17);
    g.top_index(3) = 1;
    g.tablet_current() = 4;
    g.restart_game();
    EXPECT_TRUE(g.tables.layout == dealt.layout);
    EXPECT_TRUE(g.tables.tablet == dealt.tablet);
    EXPECT_TRUE(g.tables.deck == dealt.deck);
    EXPECT_EQ(g.undo_count(), 0);
    EXPECT_EQ(g.score, 0);
    EXPECT_FALSE(t.window.undo_visible);
    EXPECT_EQ(g.sprites.image(g.tables.layout[3][3][lf_sprite]).top, 180);
}

// Restarting the deal and ending the game both stop the animations first,
// leaving the Ace of Spades and a revealed card with their normal pictures.
struct stopping_case {
    const char* name;
    const char* position;
    int revealed_back; // the back sprite showing a card's face
    const char* card_back;
    void (game::*stop)();
};

std::ostream& operator<<(std::ostream& out, const stopping_case& c)
{
    return out << c.name;
}

const stopping_case stopping_cases[] = {
    {"Restart", "", back_sprite(5, 2), "4", &game::restart_game},
    {"EndGame", "ace 0: AS\ncol 4: ## 7H", back_sprite(4, 0), "3", &game::end_game},
};

struct stopping_the_animations : ::testing::TestWithParam<stopping_case> { };

TEST_P(stopping_the_animations, EndsTheSpinTheRevealAndTheFlightWithTheNormalPictures)
{
    const stopping_case& c = GetParam();
    board b(c.position);
    game& g = b.g;
    g.tables.anim_state[0] = 628;
    g.sprites.image(ace_of_spades_sprite).pic = picture::spin(3);
    b.store.values["card back"] = c.card_back;
    g.tables.anim_state[1] = static_cast<i16>(1000 + c.revealed_back);
    g.sprites.image(c.revealed_back).pic = picture::face(1, 7);
    b.window.timers[2].enabled = true;
    b.window.timers[3].enabled = true;

    (g.*c.stop)();

    EXPECT_EQ(g.sprites.image(ace_of_spades_sprite).pic, picture::spin(9));
    EXPECT_EQ(b.window.timers[1].interval, 1000);
    EXPECT_EQ(g.tables.anim_state[0], -1);
    EXPECT_EQ(g.sprites.image(c.revealed_back).pic, picture::back(std::stoi(c.card_back)));
    EXPECT_FALSE(b.window.timers[2].enabled);
    EXPECT_FALSE(b.window.timers[3].enabled);
    EXPECT_EQ(g.tables.anim_state[1], 1);
}

INSTANTIATE_TEST_SUITE_P(Stops, stopping_the_animations, ::testing::ValuesIn(stopping_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UndoStack, KeepsTheNewest299RecordsAndShowsUndoOnTheFirstPush)
{
    table_fixture t;
    game& g = t.g;
    g.add_undo(16, 3, 1);
    EXPECT_TRUE(t.window.undo_visible);
    for (int i = 1; i < 300; ++i)
        g.add_undo(static_cast<i16>(i % 10), static_cast<i16>(i), static_cast<i16>(i));
    EXPECT_EQ(g.undo_count(), 299);
    EXPECT_EQ(g.tables.undo_list[0][u_to], 299); // newest first
    EXPECT_EQ(g.tables.undo_list[298][u_to], 1); // the oldest kept
    EXPECT_TRUE(t.window.errors.empty());
}

TEST(UndoStack, ACorruptCountIsReportedAsAFailureOfAddUndo)
{
    table_fixture t;
    t.g.add_undo(16, 3, 1);
    t.g.undo_count() = 300;
    const auto rows = t.g.tables.undo_list;
    t.g.add_undo(16, 4, 1);
    EXPECT_EQ(t.g.tables.undo_list, rows); // nothing moved before the failure
    ASSERT_EQ(t.window.errors.size(), 1u);
    EXPECT_EQ(t.window.errors[0], "Fatel Error in Subroutine add_undo");
}

} // namespace
} // namespace velanor
