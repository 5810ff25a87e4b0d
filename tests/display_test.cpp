// The table's geometry on the sprite model alone, at scale 1 and 1.25.

#include "display/geometry.h"
#include "support/fake_window.h"

#include <gtest/gtest.h>

#include <string>

#include <vector>

namespace velanor {
namespace {

using testing::table_fixture;

// Checks where the table's cards, drop zones and outlines stand, and how the sprite model stacks
// and guards its sprites. The first tests call the geometry functions directly; the scaled_table
// suite then lets stretch_cards lay out a whole table and compares it with hand-worked numbers for
// two scales. The Display tests start from a fresh table_fixture, change a column, a scale or the
// back, and read the sprites afterwards. The SpriteModel tests need no game and work on a bare
// sprite_model.
TEST(Geometry, RoundingGoesHalfToEven)
{
    EXPECT_EQ(round_half_even(0.5f), 0);
    EXPECT_EQ(round_half_even(1.5f), 2);
    EXPECT_EQ(round_half_even(2.5f), 2);
    EXPECT_EQ(round_half_even(-1.5f), -2);
    // Not a tie, so it goes to the nearest whole number. It is the left edge of column 1 at scale
    // 1.25: (4 + 79) * 1.25 = 103.75.
    EXPECT_EQ(round_half_even(103.75f), 104);
}

TEST(Geometry, PilesStandWhereTheTableIsDesignedAtScaleOne)
{
    const float columns[] = {4, 83, 162, 241, 320, 399, 478, 557, 636, 715};
    for (int c = 0; c < 10; ++c)
        EXPECT_EQ(column_left(c, 1), columns[c]);
    // The ace piles share the left edges of columns 3, 5, 7 and 9, so they stand 158 px apart, two
    // columns each.
    const float ace_piles[] = {241, 399, 557, 715};
    for (int p = 0; p < 4; ++p)
        EXPECT_EQ(ace_pile_left(p, 1), ace_piles[p]);
    EXPECT_EQ(face_up_spot_left(1), 83);
}

// Where stretch_cards puts everything, worked out by hand from the table's
// design (columns 79 px apart from 4, rows 20 px apart from 120, cards of
// 71 x 96) at one scale, rounded half to even where the table rounds.
struct laid_out_table {
    float scale;
    float card_width;
    float card_height;
    // Rounded to whole pixels, unlike the zones and the ace outlines: column 2 at scale 1.25 is (4
    // + 2 * 79) * 1.25 = 202.5, which becomes 202.
    float column_left[10]; // the cards' and the outline's
    float row_top[10];     // rows 0 to 9
    // A zone starts 4 design pixels left of its cards and is a full column step wide, so
    // neighbouring zones meet without a gap. It keeps its fraction: 79 * 1.25 = 98.75.
    float zone_left[10];
    float zone_top;
    float zone_width;
    float zone_height;
    float tablet_left;
    // Stays unrounded at 71 * 1.25 = 88.75, while the cards of the columns get 89.
    float tablet_width;
    // 25 design pixels left of the pile itself: 241 - 25 = 216, and 216 * 1.25 = 270.
    float ace_target_left[4];
    float ace_outline_left[4];
};

const laid_out_table laid_out_tables[] = {
    {1,
     71,
     96,
     {4, 83, 162, 241, 320, 399, 478, 557, 636, 715},
     {120, 140, 160, 180, 200, 220, 240, 260, 280, 300},
     {0, 79, 158, 237, 316, 395, 474, 553, 632, 711},
     115,
     79,
     470,
     4,
     71,
     {216, 374, 532, 690},
     {241, 399, 557, 715}},
    // 88.75 x 120 cards; 202.5 and 597.5 round to the even 202 and 598.
    {1.25f,
     89,
     120,
     {5, 104, 202, 301, 400, 499, 598, 696, 795, 894},
     {150, 175, 200, 225, 250, 275, 300, 325, 350, 375},
     {0, 98.75f, 197.5f, 296.25f, 395, 493.75f, 592.5f, 691.25f, 790, 888.75f},
     143.75f,
     98.75f,
     587.5f,
     5,
     88.75f,
     {270, 467.5f, 665, 862.5f},
     {301.25f, 498.75f, 696.25f, 893.75f}},
};

// GoogleTest prints a failing case through this operator; without it the report would show the
// struct's raw bytes.
std::ostream& operator<<(std::ostream& out, const laid_out_table& e)
{
    return out << "scale " << e.scale;
}

struct scaled_table : ::testing::TestWithParam<laid_out_table> { };

TEST_P(scaled_table, ColumnsAreLaidOutFromTheScaleFactors)
{
    const laid_out_table& e = GetParam();
    table_fixture t;
    // Only the horizontal scale is set here; stretch_cards has to bring scale_y to the same value,
    // and the ASSERT below stops the test before the vertical figures are compared if it did not.
    t.g.scale_x = e.scale;
    t.g.stretch_cards();
    game& g = t.g;
    ASSERT_EQ(g.scale_y, e.scale);
    for (int c = 0; c < 10; ++c) {
        SCOPED_TRACE(::testing::Message() << "column " << c);
        // Column c is dealt c + 1 cards: rows 0 to c - 1 are face down and shown by back sprites,
        // and row c is the face-up card, whose sprite is found through the layout. Column 0 thus
        // has no back at all.
        for (int r = 0; r <= c; ++r) {
            const sprite& card =
                g.sprites.image(r < c ? back_sprite(c, r) : g.tables.layout[c][r][lf_sprite]);
            EXPECT_EQ(card.left, e.column_left[c]);
            EXPECT_EQ(card.top, e.row_top[r]) << "row " << r;
            EXPECT_EQ(card.width, e.card_width);
            EXPECT_EQ(card.height, e.card_height);
        }
        const sprite& zone = g.sprites.image(column_drop_zone(c));
        EXPECT_EQ(zone.left, e.zone_left[c]);
        EXPECT_EQ(zone.top, e.zone_top);
        EXPECT_EQ(zone.width, e.zone_width);
        EXPECT_EQ(zone.height, e.zone_height);
        EXPECT_EQ(g.sprites.shape(column_outline(c)).left, e.column_left[c]);
    }
    EXPECT_EQ(g.sprites.image(tablet_sprite).left, e.tablet_left);
    // The tops of the tablet (10) and of the ace targets (5) are plain numbers, not fields of the
    // case, because they stay the same at both scales.
    EXPECT_EQ(g.sprites.image(tablet_sprite).top, 10);
    EXPECT_EQ(g.sprites.image(tablet_sprite).width, e.tablet_width);
    for (int p = 0; p < 4; ++p) {
        EXPECT_EQ(g.sprites.image(ace_drop_target(p)).left, e.ace_target_left[p]);
        EXPECT_EQ(g.sprites.image(ace_drop_target(p)).top, 5);
        EXPECT_EQ(g.sprites.shape(ace_outline(p)).left, e.ace_outline_left[p]);
    }
}

// Named by the scale in hundredths: Scale100, Scale125.
INSTANTIATE_TEST_SUITE_P(Scales, scaled_table, ::testing::ValuesIn(laid_out_tables), [](const auto& info) {
    // The cast drops any fraction. 1.25 is exact in binary, so it gives 125; a new scale without
    // an exact float form could come out one lower. The names must also differ from case to case.
    return "Scale" + std::to_string(static_cast<int>(info.param.scale * 100));
});

// Column 9 starts at (4 + 9 * 79) * 1.25 = 893.75, rounded to 894, and its row 9 at (120 + 9 * 20)
// * 1.25 = 375.
TEST(Display, AtScaleOneAndAQuarterColumnNineStandsAt894WithCardsOf88x120)
{
    table_fixture t;
    t.g.scale_x = 1.25f;
    t.g.stretch_cards();
    const sprite& top = t.g.sprites.image(t.g.tables.layout[9][9][lf_sprite]);
    EXPECT_EQ(top.left, 894);
    EXPECT_EQ(top.width, 89); // 88.75 rounded
    EXPECT_EQ(top.height, 120);
    EXPECT_EQ(top.top, 375);
}

TEST(Display, ColumnNineShowsItsBacksUnderItsTopCard)
{
    table_fixture t;
    const float tops[] = {120, 140, 160, 180, 200, 220, 240, 260, 280};
    for (int r = 0; r < 9; ++r)
        EXPECT_EQ(t.g.sprites.image(190 + r).top, tops[r]);
    EXPECT_EQ(t.g.sprites.image(t.g.tables.layout[9][9][lf_sprite]).top, 300);
}

TEST(Display, RedisplayTurnsAFaceDownTopCardUpOnceScoringAndMarkingIt)
{
    table_fixture t;
    game& g = t.g;
    // top_index returns a reference, so this shortens the column to rows 0 to 3 and leaves a
    // face-down card on top.
    g.top_index(4) = 3; // the face-up card has left the column
    g.redisplay_column(4);
    EXPECT_EQ(g.tables.layout[4][3][lf_face_down], 0);
    EXPECT_FALSE(g.sprites.image(back_sprite(4, 3)).visible);
    EXPECT_TRUE(g.sprites.image(g.tables.layout[4][3][lf_sprite]).visible);
    EXPECT_EQ(g.score, 1);
    EXPECT_EQ(t.window.score_text, "1");
    ASSERT_EQ(g.undo_count(), 1);
    // Turning the card up makes an undo record of its own, whose u_from holds 99 instead of a
    // column from 0 to 9.
    EXPECT_EQ(g.tables.undo_list[0][u_from], 99);
    // The card is face up by now, so a second call must neither score nor record again.
    g.redisplay_column(4);
    EXPECT_EQ(g.score, 1);
    EXPECT_EQ(g.undo_count(), 1);
}

TEST(Display, AnEmptyColumnPlacesOnlyItsDropZoneAndOutline)
{
    table_fixture t;
    game& g = t.g;
    const int card = g.tables.layout[0][0][lf_sprite];
    // Hidden by hand, so that a redisplay which still handled the departed card would be noticed.
    g.sprites.image(card).visible = false;
    g.top_index(0) = -1;
    // Both factors are set directly, since stretch_cards is not called here. A card placed now
    // would stand at 5, so a left edge of 4 proves it was not moved.
    g.scale_x = 1.25f;
    g.scale_y = 1.25f;
    g.redisplay_column(0);
    EXPECT_FALSE(g.sprites.image(card).visible);
    EXPECT_EQ(g.sprites.image(card).left, 4); // untouched
    EXPECT_EQ(g.sprites.image(column_drop_zone(0)).top, 143.75f);
    EXPECT_EQ(g.sprites.shape(column_outline(0)).top, 150);
}

TEST(Display, PlacingACardBringsItToTheFrontButNotTheDropZones)
{
    table_fixture t;
    game& g = t.g;
    const int top_card = g.tables.layout[2][2][lf_sprite];
    const sprite& card = g.sprites.image(top_card);
    // The top card of column 2 lies over its backs and over the drop zone.
    EXPECT_EQ(g.sprites.sprite_at(card.left + 5, card.top + 5), top_card);
    // Row 0 starts at 120 and row 1 at 140, so at 125 only the lowest back covers the zone.
    EXPECT_EQ(g.sprites.sprite_at(card.left + 5, 125), back_sprite(2, 0));
    // The top card ends at 160 + 96 = 256, while the zone reaches down to 115 + 470 = 585.
    EXPECT_EQ(g.sprites.sprite_at(card.left + 5, 500), column_drop_zone(2));
    g.display_column(back_sprite(2, 0), {card.left, card.top});
    EXPECT_EQ(g.sprites.sprite_at(card.left + 5, card.top + 5), back_sprite(2, 0));
}

TEST(Display, ChangeBackGivesEveryBackSpriteAndTheTabletTheChosenBack)
{
    table_fixture t;
    t.g.change_back(3);
    EXPECT_EQ(t.g.sprites.image(tablet_sprite).pic, picture::back(3));
    for (int c = 1; c <= 9; ++c)
        for (int r = 0; r < c; ++r)
            EXPECT_EQ(t.g.sprites.image(back_sprite(c, r)).pic, picture::back(3));
    t.g.change_back(6);
    EXPECT_EQ(t.window.errors.back(), "Fatel Error in Subroutine change_back");
}

TEST(SpriteModel, OnlyTheIndicesOfTheSchemeExist)
{
    sprite_model model;
    for (int index : {0, 4, 5, 20, 29, 110, 121, 198, 200, 299, 625, 634})
        EXPECT_NO_THROW(model.image(index)) << index;
    // Mostly the neighbours of valid indices, such as 109 before the first back and 199 after the
    // last one, 198.
    for (int index : {-1, 6, 19, 30, 100, 109, 111 + 1, 199, 300, 624, 635})
        EXPECT_THROW(model.image(index), run_time_fault) << index;
    EXPECT_THROW(model.shape(15), run_time_fault);
}

TEST(SpriteModel, BringingToTheFrontMovesOnlyThatSpriteKeepingTheOthersInOrder)
{
    sprite_model model;
    const int count = model.sprite_count();
    const std::vector<std::int16_t> before(model.stacking_order().begin(),
                                           model.stacking_order().begin() + count);
    // Repeats are deliberate: 200 is raised again after 110, and 634 twice running, so only the
    // latest raise of each sprite may count.
    for (int index : {200, 110, 200, 5, 634, 634})
        model.bring_to_front(index);
    const auto& order = model.stacking_order();
    // The last three brought forward, 200 once more after 110, lie in front in that order.
    const std::vector<std::int16_t> front(order.begin() + count - 4, order.begin() + count);
    EXPECT_EQ(front, (std::vector<std::int16_t>{110, 200, 5, 634}));
    std::vector<std::int16_t> rest(order.begin(), order.begin() + count - 4);
    std::vector<std::int16_t> expected;
    for (std::int16_t index : before)
        if (index != 110 && index != 200 && index != 5 && index != 634)
            expected.push_back(index);
    EXPECT_EQ(rest, expected);
    EXPECT_GT(model.stacking_stamp(634), model.stacking_stamp(5));
    EXPECT_LT(model.stacking_stamp(199 + 1), model.stacking_stamp(5));
    EXPECT_THROW(model.bring_to_front(300), run_time_fault);
}

TEST(SpriteModel, ItsRevisionMovesWithEveryAccessThatCouldChangeItAndNoOther)
{
    sprite_model model;
    // The const reference selects the read-only overloads, which leave the revision alone. Through
    // the non-const model, asking for an image or shape already counts as a change, because the
    // caller gets a reference it can write to.
    const sprite_model& reader = model;
    auto moves = [&](auto&& access) {
        const std::uint64_t before = model.revision();
        access();
        return model.revision() != before;
    };
    EXPECT_FALSE(moves([&] { (void)reader.image(200); }));
    EXPECT_FALSE(moves([&] { (void)reader.shape(3); }));
    EXPECT_FALSE(moves([&] { (void)reader.stacking_order(); }));
    EXPECT_FALSE(moves([&] { (void)reader.sprite_at(10, 10); }));
    EXPECT_TRUE(moves([&] { model.image(200).left = 3; }));
    EXPECT_TRUE(moves([&] { model.shape(3).visible = false; }));
    EXPECT_TRUE(moves([&] { model.move(110, 1, 2, 3, 4); }));
    EXPECT_TRUE(moves([&] { model.bring_to_front(110); }));
}

TEST(SpriteModel, SecondCopiesHaveNoPictureOfTheirOwn)
{
    sprite_model model;
    EXPECT_EQ(model.image(281).pic, picture::face(3, 6));
    EXPECT_EQ(model.image(293).pic, picture{});
    EXPECT_EQ(model.image(634).pic, picture::spin(9));
}

} // namespace
} // namespace velanor
