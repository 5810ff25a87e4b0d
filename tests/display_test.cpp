// The table's geometry on the sprite model alone, at scale 1 and 1.25.

#include "display/geometry.h"
#include "support/fake_window.h"

#include <gtest/gtest.h>

namespace velanor {
namespace {

using testing::table_fixture;

TEST(Geometry, RoundingGoesHalfToEven)
{
    EXPECT_EQ(round_half_even(0.5f), 0);
    EXPECT_EQ(round_half_even(1.5f), 2);
    EXPECT_EQ(round_half_even(2.5f), 2);
    EXPECT_EQ(round_half_even(-1.5f), -2);
    EXPECT_EQ(round_half_even(103.75f), 104);
}

TEST(Geometry, PilesStandWhereTheTableIsDesignedAtScaleOne)
{
    const float columns[] = {4, 83, 162, 241, 320, 399, 478, 557, 636, 715};
    for (int c = 0; c < 10; ++c)
        EXPECT_EQ(column_left(c, 1), columns[c]);
    for (int p = 0; p < 4; ++p)
        EXPECT_EQ(ace_pile_left(p, 1), 241 + 158 * p);
    EXPECT_EQ(face_up_spot_left(1), 83);
}

struct scaled_table : ::testing::TestWithParam<float> {};

TEST_P(scaled_table, ColumnsAreLaidOutFromTheScaleFactors)
{
    const float s = GetParam();
    table_fixture t;
    t.g.scale_x = s;
    t.g.stretch_cards();
    game& g = t.g;
    ASSERT_EQ(g.scale_y, s);
    const float w = round_half_even(71 * s);
    const float h = round_half_even(96 * s);
    for (int c = 0; c < 10; ++c) {
        const float x = round_half_even(static_cast<float>(79 * c + 4) * s);
        for (int r = 0; r <= c; ++r) {
            const int index = r < c ? back_sprite(c, r) : g.tables.layout[c][r][lf_sprite];
            const sprite& card = g.sprites.image(index);
            EXPECT_EQ(card.left, x);
            EXPECT_FLOAT_EQ(card.top, static_cast<float>(120 + 20 * r) * s);
            EXPECT_EQ(card.width, w);
            EXPECT_EQ(card.height, h);
        }
        const sprite& zone = g.sprites.image(column_drop_zone(c));
        EXPECT_FLOAT_EQ(zone.left, static_cast<float>(79 * c) * s);
        EXPECT_FLOAT_EQ(zone.top, 115 * s);
        EXPECT_FLOAT_EQ(zone.width, 79 * s);
        EXPECT_FLOAT_EQ(zone.height, 470 * s);
        EXPECT_EQ(g.sprites.shape(column_outline(c)).left, x);
    }
    EXPECT_FLOAT_EQ(g.sprites.image(tablet_sprite).left, 4 * s);
    EXPECT_EQ(g.sprites.image(tablet_sprite).top, 10);
    EXPECT_FLOAT_EQ(g.sprites.image(tablet_sprite).width, 71 * s);
    for (int p = 0; p < 4; ++p) {
        EXPECT_FLOAT_EQ(g.sprites.image(ace_drop_target(p)).left, static_cast<float>(216 + 158 * p) * s);
        EXPECT_EQ(g.sprites.image(ace_drop_target(p)).top, 5);
        EXPECT_FLOAT_EQ(g.sprites.shape(ace_outline(p)).left, static_cast<float>(241 + 158 * p) * s);
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, scaled_table, ::testing::Values(1.0f, 1.25f));

TEST(Display, AtScaleOneAndAQuarterColumnNineStandsAt894WithCardsOf88x120)
{
    table_fixture t;
    t.g.scale_x = 1.25f;
    t.g.stretch_cards();
    const sprite& top = t.g.sprites.image(t.g.tables.layout[9][9][lf_sprite]);
    EXPECT_EQ(top.left, 894);
    EXPECT_EQ(top.width, 89); // 88.75 rounded
    EXPECT_EQ(top.height, 120);
    EXPECT_EQ(top.top, 300 * 1.25f);
}

TEST(Display, ColumnNineShowsItsBacksUnderItsTopCard)
{
    table_fixture t;
    for (int r = 0; r < 9; ++r)
        EXPECT_EQ(t.g.sprites.image(190 + r).top, 120 + 20 * r);
    EXPECT_EQ(t.g.sprites.image(t.g.tables.layout[9][9][lf_sprite]).top, 120 + 180);
}

TEST(Display, RedisplayTurnsAFaceDownTopCardUpOnceScoringAndMarkingIt)
{
    table_fixture t;
    game& g = t.g;
    g.top_index(4) = 3; // the face-up card has left the column
    g.redisplay_column(4);
    EXPECT_EQ(g.tables.layout[4][3][lf_face_down], 0);
    EXPECT_FALSE(g.sprites.image(back_sprite(4, 3)).visible);
    EXPECT_TRUE(g.sprites.image(g.tables.layout[4][3][lf_sprite]).visible);
    EXPECT_EQ(g.score, 1);
    EXPECT_EQ(t.window.score_text, "1");
    ASSERT_EQ(g.undo_count(), 1);
    EXPECT_EQ(g.tables.undo_list[0][u_from], 99);
    g.redisplay_column(4);
    EXPECT_EQ(g.score, 1);
    EXPECT_EQ(g.undo_count(), 1);
}

TEST(Display, AnEmptyColumnPlacesOnlyItsDropZoneAndOutline)
{
    table_fixture t;
    game& g = t.g;
    const int card = g.tables.layout[0][0][lf_sprite];
    g.sprites.image(card).visible = false;
    g.top_index(0) = -1;
    g.scale_x = 1.25f;
    g.scale_y = 1.25f;
    g.redisplay_column(0);
    EXPECT_FALSE(g.sprites.image(card).visible);
    EXPECT_EQ(g.sprites.image(card).left, 4); // untouched
    EXPECT_EQ(g.sprites.image(column_drop_zone(0)).top, 115 * 1.25f);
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
    EXPECT_EQ(g.sprites.sprite_at(card.left + 5, 125), back_sprite(2, 0));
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
    for (int index : {-1, 6, 19, 30, 100, 109, 111 + 1, 199, 300, 624, 635})
        EXPECT_THROW(model.image(index), run_time_fault) << index;
    EXPECT_THROW(model.shape(15), run_time_fault);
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
