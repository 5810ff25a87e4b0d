// The table's mouse and key events on the sprite model: which piles a drag
// and a drop name, the retry next door, clicks, the card reveal, the space
// bar and the resize.

#include "table_events/drag_controller.h"
#include "table_events/table_events.h"
#include "support/fake_window.h"
#include "support/position.h"

#include <gtest/gtest.h>

namespace velanor {
namespace {

using testing::load_position;
using testing::table_fixture;

// The sprite of a card: the first copy, or the second when the first is taken.
i16 sprite_of(int rank, int suit, i16 taken = -1)
{
    const i16 first = static_cast<i16>(200 + 25 * suit + rank);
    return rank > 0 && first == taken ? static_cast<i16>(first + 12) : first;
}

// Replaces column c by one face-up card, hiding the cards it held.
void lay_single_card(game& g, int c, int rank, int suit, i16 taken = -1)
{
    for (int r = 0; r <= g.top_index(c); ++r) {
        g.sprites.image(g.tables.layout[c][r][lf_sprite]).visible = false;
        if (r < c)
            g.sprites.image(back_sprite(c, r)).visible = false;
    }
    g.tables.layout[c][0] = row4{};
    g.tables.layout[c][0][lf_rank] = static_cast<i16>(rank);
    g.tables.layout[c][0][lf_suit] = static_cast<i16>(suit);
    g.tables.layout[c][0][lf_sprite] = sprite_of(rank, suit, taken);
    g.top_index(c) = 0;
    g.redisplay_column(static_cast<i16>(c));
}

struct events_fixture : table_fixture {
    table_events events{g};

    events_fixture() { window.timers[1].enabled = false; }

    void rescale(float s)
    {
        window.width_twips = static_cast<int>(800 * s) * 15;
        events.resize(static_cast<int>(800 * s), false);
    }
    const row3& tablet_card() { return g.tables.tablet[g.tablet_current()]; }
};

struct place_case {
    float scale;
    float left;
    float top;
    int source; // as a dragged card's pile
    int target; // as a drop target's pile
};

TEST(TableEvents, APlaceOnTheTableNamesItsPile)
{
    const place_case cases[] = {
        {1, 241, 160, 3, 3},     // a card of column 3, row 2
        {1, 399, 10, 13, 13},    // the top card of ace pile 1
        {1, 378, 10, 13, 13},    // the card under it
        {1, 374, 5, -99, 13},    // ace pile 1's drop target
        {1, 83, 10, 16, 16},     // the tablet's face-up card
        {1, 4, 10, 16, 16},      // the tablet itself
        {1, 711, 115, 9, 9},     // the drop zone of column 9
        {1, 0, 115, 0, 0},       // the drop zone of column 0
        {1.25f, 894, 375, 9, 9}, // column 9 of a window 1000 pixels wide
        {1.25f, 696, 10, 14, 14}, {1.25f, 104, 10, 16, 16}, {1.25f, 98.75f, 143.75f, 1, 1},
        {0.8f, 572, 96, 9, 9},    {0.8f, 572, 10, 15, 15},
    };
    for (const place_case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "scale " << c.scale << " at " << c.left << ", " << c.top);
        table_fixture t;
        t.g.scale_x = c.scale;
        table_events events(t.g);
        if (c.source != -99) {
            EXPECT_EQ(events.source_pile_at(c.left, c.top), c.source);
        }
        EXPECT_EQ(events.target_pile_at(c.left, c.top), c.target);
    }
}

// Far from 800 px the thresholds between the tablet and the aces move with
// the scale: at 630 px ace pile 0's card lies left of 200 px, at 2000 px the
// tablet's card lies right of it.
TEST(TableEvents, AtWidthsFarFrom800EveryTopRowSpriteNamesItsPile)
{
    for (int width : {630, 2000}) {
        SCOPED_TRACE(::testing::Message() << width << " pixels wide");
        events_fixture t;
        load_position(t.g, "ace 0: AH\nace 3: AC\ntablet: 5S [9D]");
        t.window.width_twips = width * 15;
        t.events.resize(width, false);
        struct named_sprite {
            int sprite;
            int source; // -99 for a sprite that is never dragged
            int target;
        };
        const named_sprite sprites[] = {
            {t.g.ace(0)[a_top_sprite], 12, 12}, {t.g.ace(3)[a_top_sprite], 15, 15},
            {ace_drop_target(0), -99, 12},      {t.g.tablet_current_sprite(), 16, 16},
            {tablet_sprite, -99, 16},
        };
        for (const named_sprite& n : sprites) {
            const sprite& placed = t.g.sprites.image(n.sprite);
            SCOPED_TRACE(::testing::Message()
                         << "sprite " << n.sprite << " at " << placed.left << ", " << placed.top);
            if (n.source != -99) {
                EXPECT_EQ(t.events.source_pile_at(placed.left, placed.top), n.source);
            }
            EXPECT_EQ(t.events.target_pile_at(placed.left, placed.top), n.target);
        }
    }
}

struct retry_case {
    int dropped_on; // the column whose top card takes the drop
    float px;       // the drop point's offset inside that card
    int accepting;  // the one column that takes the tablet card, or -1
    int expected;   // where the tablet card ends up, -1 for nowhere
};

TEST(TableEvents, ARefusedDropNearACardsEdgeIsTriedOnceNextDoor)
{
    const retry_case cases[] = {
        {4, 10, 3, 3},  {4, 19.9f, 3, 3}, {4, 20, 3, -1}, {4, 41, 5, -1}, {4, 50, 5, 5},
        {4, 10, 5, -1}, {0, 10, 1, -1},   {9, 50, 8, -1}, {4, 30, 4, 4},  {4, 10, 4, 4},
    };
    for (const retry_case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "drop on " << c.dropped_on << " at " << c.px << " px, " << c.accepting << " accepts");
        events_fixture t;
        t.g.next_tablet_card();
        // The tablet card fits the accepting column only: it shows the next rank up in
        // the other colour, every other column a card of the tablet card's own suit.
        const i16 rank = t.tablet_card()[f_rank] == 12 ? 11 : t.tablet_card()[f_rank];
        const i16 suit = t.tablet_card()[f_suit];
        t.g.tables.tablet[t.g.tablet_current()][f_rank] = rank;
        const i16 taken = t.tablet_card()[f_sprite];
        for (int col = 0; col < 10; ++col) {
            if (col == c.accepting)
                lay_single_card(t.g, col, rank + 1, (suit + 1) % 4, taken);
            else
                lay_single_card(t.g, col, col + 1, suit, taken);
        }
        t.events.drag_drop(t.g.tables.layout[c.dropped_on][0][lf_sprite], taken, c.px * 15, 5 * 15);
        for (int col = 0; col < 10; ++col)
            EXPECT_EQ(t.g.top_index(col), col == c.expected ? 1 : 0) << "column " << col;
        EXPECT_TRUE(t.window.errors.empty());
    }
}

TEST(TableEvents, AClickOnAFaceUpCardIsADropOnItsOwnPileAndSendsItToTheAces)
{
    events_fixture t;
    lay_single_card(t.g, 6, 0, 2); // the Ace of Diamonds on column 6
    drag_controller mouse(t.g.sprites);
    const sprite& ace = t.g.sprites.image(sprite_of(0, 2));
    ASSERT_TRUE(mouse.press(ace.left + 30, ace.top + 40));
    const auto released = mouse.release(ace.left + 30, ace.top + 40);
    ASSERT_EQ(released.what, drag_controller::event::kind::drop);
    EXPECT_EQ(released.sprite, sprite_of(0, 2));
    t.events.drag_drop(released.sprite, released.dragged, released.x * 15, released.y * 15);
    EXPECT_EQ(t.g.ace(0)[a_top_rank], 0);
    EXPECT_EQ(t.g.ace(0)[a_suit], 2);
    EXPECT_EQ(t.g.top_index(6), -1);
}

TEST(TableEvents, OnlyTheTabletsOwnCardGoesToTheAcesFromTheTabletsPlace)
{
    events_fixture t;
    t.store.values["anamate"] = "False";
    t.g.next_tablet_card();
    // Make the tablet card an Ace, and column 3's top card another Ace.
    row3& card = t.g.tables.tablet[t.g.tablet_current()];
    card[f_rank] = 0;
    lay_single_card(t.g, 3, 0, (card[f_suit] + 1) % 4, card[f_sprite]);
    const i16 column_ace = t.g.tables.layout[3][0][lf_sprite];

    t.events.drag_drop(tablet_sprite, column_ace, 100, 100); // a column's card on the tablet: nothing
    EXPECT_EQ(t.g.top_index(3), 0);
    EXPECT_EQ(t.g.ace(0)[a_top_rank], 99);

    t.events.drag_drop(card[f_sprite], card[f_sprite], 100, 100); // the tablet card on its own spot
    EXPECT_EQ(t.g.ace(0)[a_top_rank], 0);
    EXPECT_EQ(t.g.tablet_last(), 43);
}

TEST(TableEvents, ADoubleClickShowsAFaceDownCardAndASecondOneTurnsTheFirstBack)
{
    events_fixture t;
    t.store.values["card back"] = "2";
    const int first = back_sprite(2, 1);
    const int second = back_sprite(5, 0);
    t.events.double_click(first);
    EXPECT_EQ(t.g.sprites.image(first).pic, t.g.sprites.image(t.g.tables.layout[2][1][lf_sprite]).pic);
    EXPECT_TRUE(t.window.timers[2].enabled);
    EXPECT_EQ(t.window.timers[2].interval, 1500);
    EXPECT_EQ(t.g.tables.anim_state[1], 1000 + first);

    t.events.double_click(second);
    EXPECT_EQ(t.g.sprites.image(first).pic, picture::back(2));
    EXPECT_EQ(t.g.sprites.image(second).pic, t.g.sprites.image(t.g.tables.layout[5][0][lf_sprite]).pic);
    EXPECT_EQ(t.g.tables.anim_state[1], 1000 + second);

    t.g.reveal_tick();
    EXPECT_EQ(t.g.sprites.image(second).pic, picture::back(2));
    EXPECT_FALSE(t.window.timers[2].enabled);
    EXPECT_EQ(t.g.tables.anim_state[1], 1);
    // The reveal changes only pictures, never the game.
    EXPECT_EQ(t.g.tables.layout[2][1][lf_face_down], 1);
}

TEST(TableEvents, ADoubleClickOnTheTabletADropTargetOrADropZoneDoesNothing)
{
    events_fixture t;
    const auto before = t.g.tables;
    for (int sprite : {tablet_sprite, ace_drop_target(2), column_drop_zone(0), column_drop_zone(9)})
        t.events.double_click(sprite);
    EXPECT_TRUE(t.g.tables == before);
    EXPECT_FALSE(t.window.timers[2].enabled);
    EXPECT_TRUE(t.window.errors.empty());
}

TEST(TableEvents, AFailureInAnEventHandlerIsReportedUnderTheHandlersName)
{
    events_fixture t;
    t.events.double_click(35);       // no back sprite: the column it names does not exist
    t.events.drag_drop(20, 7, 0, 0); // no sprite 7 to drag
    ASSERT_EQ(t.window.errors.size(), 2u);
    EXPECT_EQ(t.window.errors[0], "Fatel Error in Subroutine Image1_DblClick");
    EXPECT_EQ(t.window.errors[1], "Fatel Error in Subroutine Image1_DragDrop");
}

TEST(TableEvents, TheSpaceBarTurnsTheTabletUntilItsLastFewCardsAreAllShowing)
{
    events_fixture t;
    t.events.key_down(65); // not the space bar
    EXPECT_EQ(t.g.tablet_current(), -1);
    t.events.key_down(32);
    EXPECT_EQ(t.g.tablet_current(), 4);
    t.g.tablet_last() = 3;
    t.g.tablet_current() = 3;
    const auto count = t.g.undo_count();
    t.events.key_down(32);
    EXPECT_EQ(t.g.undo_count(), count);
}

TEST(TableEvents, AClickTurnsTheTabletOnlyOnTheTabletSprite)
{
    events_fixture t;
    t.events.click(column_drop_zone(3));
    EXPECT_EQ(t.g.tablet_current(), -1);
    t.events.click(tablet_sprite);
    EXPECT_EQ(t.g.tablet_current(), 4);
}

struct resize_case {
    int width;
    const char* scale_cards;
    float scale_x;
    float scale_y;
};

TEST(TableEvents, AResizeScalesTheTableToTheWindowsWidth)
{
    const resize_case cases[] = {
        {1000, "True", 1.25f, 1.25f}, {1000, "False", 1.25f, 1.0f}, {640, "False", 0.8f, 0.8f},
        {1200, "True", 1.5f, 1.5f},   {800, "False", 1.0f, 1.0f},
    };
    for (const resize_case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << " pixels, scale cards " << c.scale_cards);
        events_fixture t;
        t.store.values["scale cards"] = c.scale_cards;
        t.window.width_twips = c.width * 15;
        t.events.resize(c.width, false);
        EXPECT_FLOAT_EQ(t.g.scale_x, c.scale_x);
        EXPECT_FLOAT_EQ(t.g.scale_y, c.scale_y);
        const sprite& top9 = t.g.sprites.image(t.g.tables.layout[9][9][lf_sprite]);
        EXPECT_EQ(top9.left, std::nearbyint(715 * c.scale_x));
        EXPECT_EQ(top9.width, std::nearbyint(71 * c.scale_y));
        EXPECT_EQ(top9.stretch, c.scale_y != 1.0f || c.scale_cards == std::string("True"));
        EXPECT_FLOAT_EQ(t.g.sprites.image(column_drop_zone(9)).width, 79 * c.scale_y);
    }
}

TEST(TableEvents, AResizeAtTheNaturalSizeOpensGapsBetweenTheDropZones)
{
    events_fixture t;
    t.store.values["scale cards"] = "False";
    t.rescale(1.25f);
    const sprite& zone = t.g.sprites.image(column_drop_zone(3));
    const sprite& next = t.g.sprites.image(column_drop_zone(4));
    EXPECT_EQ(zone.width, 79);
    EXPECT_GT(next.left - (zone.left + zone.width), 19);
    // A drop in the gap finds no sprite but the background.
    EXPECT_EQ(t.g.sprites.sprite_at(zone.left + 85, 500), -1);
}

TEST(TableEvents, AMinimizedWindowKeepsItsScaleAndSprites)
{
    events_fixture t;
    const auto sprites_before = t.g.sprites.image(t.g.tables.layout[5][5][lf_sprite]).left;
    t.events.resize(160, true);
    EXPECT_EQ(t.g.scale_x, 1);
    EXPECT_EQ(t.g.sprites.image(t.g.tables.layout[5][5][lf_sprite]).left, sprites_before);
}

TEST(TableEvents, AResizeRePlacesTheFaceUpTabletCardAndRestartsALoneAceOfSpadesSpin)
{
    events_fixture t;
    t.g.next_tablet_card();
    const i16 shown = t.g.tablet_current_sprite();
    // The Ace of Spades alone on pile 2.
    t.g.put_on_ace(2, 0, 1, ace_of_spades_sprite);
    t.g.redisplay_aces(2, 1);
    t.g.tables.anim_state[0] = 630;
    t.rescale(1.5f);
    EXPECT_FLOAT_EQ(t.g.sprites.image(shown).left, 83 * 1.5f);
    EXPECT_EQ(t.g.tables.anim_state[0], first_spin_frame);
    EXPECT_EQ(t.g.sprites.image(ace_of_spades_sprite).left, std::nearbyint(557 * 1.5f));
}

// The face-up tablet card is re-placed whichever row it lies in, the first
// row included.
TEST(TableEvents, AResizeRePlacesTheFaceUpTabletCardAtAnyRow)
{
    for (const char* tablet : {"tablet: [5H] 6C 7D", "tablet: 5H 6C [7D]"}) {
        SCOPED_TRACE(tablet);
        events_fixture t;
        load_position(t.g, tablet);
        const i16 shown = t.g.tablet_current_sprite();
        t.rescale(1.5f);
        const sprite& card = t.g.sprites.image(shown);
        EXPECT_TRUE(card.visible);
        EXPECT_EQ(card.left, 124.5f);  // 83 x 1.5
        EXPECT_EQ(card.width, 106.5f); // 71 x 1.5
    }
}

TEST(DragController, APressOnAFaceCardStartsADragAndOtherSpritesGiveClicks)
{
    events_fixture t;
    drag_controller mouse(t.g.sprites);
    const sprite& top3 = t.g.sprites.image(t.g.tables.layout[3][3][lf_sprite]);
    const sprite& top7 = t.g.sprites.image(t.g.tables.layout[7][7][lf_sprite]);

    // A drag from column 3 let go over column 7's top card, 12 pixels in.
    ASSERT_TRUE(mouse.press(top3.left + 30, top3.top + 50));
    mouse.move(top7.left, top7.top);
    EXPECT_EQ(mouse.ghost_left(), top7.left - 30);
    const auto drop = mouse.release(top7.left + 12, top7.top + 7);
    EXPECT_EQ(drop.what, drag_controller::event::kind::drop);
    EXPECT_EQ(drop.sprite, t.g.tables.layout[7][7][lf_sprite]);
    EXPECT_EQ(drop.dragged, t.g.tables.layout[3][3][lf_sprite]);
    EXPECT_EQ(drop.x, 12);
    EXPECT_EQ(drop.y, 7);
    EXPECT_FALSE(mouse.dragging());

    // Let go over the bare table: nothing.
    ASSERT_TRUE(mouse.press(top3.left + 30, top3.top + 50));
    EXPECT_EQ(mouse.release(790, 590).what, drag_controller::event::kind::none);

    // A back sprite and the tablet are clicked, not dragged.
    EXPECT_FALSE(mouse.press(20, 40));
    EXPECT_EQ(mouse.release(25, 45).sprite, tablet_sprite);
    const sprite& back = t.g.sprites.image(back_sprite(4, 0));
    EXPECT_FALSE(mouse.press(back.left + 5, back.top + 5));
    EXPECT_EQ(mouse.release(back.left + 6, back.top + 6).what, drag_controller::event::kind::click);
    // Pressed on the tablet, let go elsewhere: no click.
    mouse.press(20, 40);
    EXPECT_EQ(mouse.release(400, 400).what, drag_controller::event::kind::none);
}

TEST(DragController, TheRunThatMovesWithADraggedCardIsItAndTheCardsOnIt)
{
    events_fixture t;
    game& g = t.g;
    // Column 2 as a face-up run of three: rows 0..2 face up.
    for (int r = 0; r < 2; ++r) {
        g.tables.layout[2][r][lf_face_down] = 0;
        g.sprites.image(back_sprite(2, r)).visible = false;
    }
    std::array<int, 23> run{};
    ASSERT_EQ(t.events.moving_run(g.tables.layout[2][1][lf_sprite], run), 2);
    EXPECT_EQ(run[0], g.tables.layout[2][1][lf_sprite]);
    EXPECT_EQ(run[1], g.tables.layout[2][2][lf_sprite]);
    // A card that is not in a column moves alone.
    g.next_tablet_card();
    ASSERT_EQ(t.events.moving_run(g.tablet_current_sprite(), run), 1);
    EXPECT_EQ(run[0], g.tablet_current_sprite());
}

} // namespace
} // namespace velanor
