// Cards in motion in the real window, checked in the pixels it draws: a
// dragged card lifted above the menu bar with its pile showing what lay
// under it, its glide home, and a card flight drawn between its ticks. The
// table's motion runs on a clock the test moves on itself, frame by frame.

#include "display/geometry.h"
#include "gui/fire_timer.h"
#include "gui/window_fixture.h"
#include "support/position.h"

#include <QMenuBar>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace velanor {
namespace {

class Motion : public testing::window_test {
protected:
    void SetUp() override
    {
        window_test::SetUp();
        view().set_motion_clock([now = now_us_] { return *now; });
    }
    // Moves the table's clock on, and draws the frame due then if one is.
    void advance_us(std::int64_t us)
    {
        *now_us_ += us;
        if (view().in_motion())
            testing::fire(view().frame_timer());
    }
    // The cards just let go settle in their places: `card`, drawn at
    // `let_go_at` when let go, is on its way for as long as a settle from
    // there to `place_when_let_go` takes (a move gives the card a new place
    // after it is let go), and then at rest in the place the game gives it.
    void expect_settles(int card, QPointF let_go_at, QPointF place_when_let_go)
    {
        ASSERT_EQ(view().lift().state(), card_lift::phase::settling);
        ASSERT_TRUE(view().in_motion());
        ASSERT_EQ(view().lift().card(0).sprite, card);
        EXPECT_EQ(view().drawn_rect(card).topLeft(), let_go_at);
        const sprite& s = g().sprites.image(card);
        const QPointF home = table_view::sprite_rect(s).topLeft();
        const auto glide_at = [](QPointF p) { return glide_point{float(p.x()), float(p.y())}; };
        const auto duration_us = static_cast<std::int64_t>(
            settle_glide::between(glide_at(let_go_at), glide_at(place_when_let_go), 0).duration_ms * 1000);
        ASSERT_GT(duration_us, frame_us);

        advance_us(frame_us);
        const QPointF drawn = view().drawn_rect(card).topLeft();
        EXPECT_GT((drawn - home).manhattanLength(), 0);
        EXPECT_LT((drawn - home).manhattanLength(), (let_go_at - home).manhattanLength());
        advance_us(duration_us - frame_us - 1000);
        EXPECT_TRUE(view().lift().active()) << "a millisecond before the end";
        advance_us(1000);
        EXPECT_FALSE(view().lift().active());
        EXPECT_FALSE(view().in_motion()); // at rest, nothing ticks
        EXPECT_EQ(view().drawn_rect(card).topLeft(), home);
    }
    static constexpr std::int64_t frame_us = 16'000;

    void set_position(std::string_view position)
    {
        testing::load_position(g(), position);
        g().stretch_cards();
    }
    QPoint in_window(QPointF in_view) { return view().mapTo(window_.get(), in_view.toPoint()); }

    // The sprite's picture as the table paints it, at the sprite's size.
    QImage picture_of(int sprite)
    {
        const QRectF place = table_view::sprite_rect(g().sprites.image(sprite));
        QImage picture(place.size().toSize(), QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        view().paint_sprite(painter, g().sprites.image(sprite), QRectF(QPointF(0, 0), place.size()));
        return picture;
    }
    // How many of the picture's solid pixels, its rounded edge left aside,
    // the window does not show with its top-left corner at `at`; only its top
    // `rows` rows where a card lies on it.
    int pixels_unlike(int sprite, QPoint at, int rows = 1000)
    {
        const QImage shot = window_->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage picture = picture_of(sprite);
        int unlike = 0;
        for (int y = 4; y < std::min(rows, picture.height() - 4); ++y)
            for (int x = 4; x < picture.width() - 4; ++x)
                if (qAlpha(picture.pixel(x, y)) == 255 &&
                    shot.pixel(at + QPoint(x, y)) != picture.pixel(x, y))
                    ++unlike;
        return unlike;
    }
    QColor window_pixel(QPoint at) { return window_->grab().toImage().pixelColor(at); }

    std::shared_ptr<std::int64_t> now_us_ = std::make_shared<std::int64_t>(0);
};

TEST_F(Motion, ADraggedCardIsLiftedOverTheMenuBarWithAShadowAndItsPileShowsTheCardsUnderIt)
{
    set_position("ace 1: AS 2S 2S 3S");
    const ace_record& pile = g().ace(1);
    const int three = pile[a_top_sprite];
    const int second_two = pile[a_second_sprite];
    const QRectF home = table_view::sprite_rect(g().sprites.image(three));
    ASSERT_EQ(pixels_unlike(three, in_window(home.topLeft())), 0);

    // Pressed 30 pixels into the card, carried to the gap left of pile 0
    // and up, so that its top lies over the menu bar.
    const QPoint grab(30, 30);
    const int menu_bottom = window_->menuBar()->geometry().bottom();
    const QPoint top_left = view().mapFrom(window_.get(), QPoint(165, menu_bottom - 10));
    QTest::mousePress(&view(), Qt::LeftButton, {}, home.topLeft().toPoint() + grab);
    QTest::mouseMove(&view(), home.topLeft().toPoint() + grab + QPoint(-3, 5));
    QTest::mouseMove(&view(), top_left + grab);
    ASSERT_EQ(view().lift().state(), card_lift::phase::lifted);

    EXPECT_EQ(pixels_unlike(three, in_window(top_left)), 0);
    // The pile: the second 2 in the top card's place, the first one under it.
    EXPECT_EQ(pixels_unlike(second_two, in_window(home.topLeft())), 0);
    // A soft shadow falls below the card, darker than the bare table.
    const QColor table = view().palette().color(QPalette::Window);
    const QColor shadow = window_pixel(in_window(top_left + QPoint(36, 96 + 3)));
    EXPECT_LT(shadow.green(), table.green() * 3 / 4);
    EXPECT_GT(shadow.green(), 0);
    // The game has not moved a sprite.
    EXPECT_EQ(table_view::sprite_rect(g().sprites.image(three)), home);

    QTest::mouseRelease(&view(), Qt::LeftButton, {}, top_left + grab);
}

TEST_F(Motion, ARefusedDropGlidesTheCardsBackAndEscapeCancelsADragTheSameWay)
{
    set_position("col 2: 9S 8D 7C\ncol 6: 5H");
    const std::string before = testing::print_position(g());
    const int eight = g().tables.layout[2][1][lf_sprite];
    const int seven = g().tables.layout[2][2][lf_sprite];
    const QRectF home = table_view::sprite_rect(g().sprites.image(eight));
    const QPoint press = home.topLeft().toPoint() + QPoint(30, 10);
    for (const bool by_escape : {false, true}) {
        SCOPED_TRACE(by_escape ? "Escape" : "a refused drop");
        QTest::mousePress(&view(), Qt::LeftButton, {}, press);
        const QPoint over_the_five =
            table_view::sprite_rect(g().sprites.image(g().tables.layout[6][0][lf_sprite])).center().toPoint();
        QTest::mouseMove(&view(), press + QPoint(4, 4));
        QTest::mouseMove(&view(), over_the_five);
        // The run travels together, and the 9 it lay on shows whole.
        EXPECT_EQ(pixels_unlike(eight, in_window(over_the_five - QPoint(30, 10)), 20), 0);
        EXPECT_EQ(pixels_unlike(seven, in_window(over_the_five - QPoint(30, 10) + QPoint(0, 20))), 0);
        const int nine = g().tables.layout[2][0][lf_sprite];
        EXPECT_EQ(pixels_unlike(nine, in_window(table_view::sprite_rect(g().sprites.image(nine)).topLeft())),
                  0);
        if (by_escape)
            QTest::keyClick(&view(), Qt::Key_Escape);
        QTest::mouseRelease(&view(), Qt::LeftButton, {}, over_the_five);
        EXPECT_EQ(testing::print_position(g()), before);
        expect_settles(eight, over_the_five - QPoint(30, 10), home.topLeft());
        EXPECT_EQ(pixels_unlike(eight, in_window(home.topLeft()), 20), 0);
        EXPECT_EQ(pixels_unlike(seven, in_window(home.topLeft() + QPointF(0, 20))), 0);
    }
}

TEST_F(Motion, ADropSettlesTheCardsOnTheirNewPile)
{
    set_position("col 0: 9S\ncol 4: 8D");
    const int eight = g().tables.layout[4][0][lf_sprite];
    const QPoint press =
        table_view::sprite_rect(g().sprites.image(eight)).topLeft().toPoint() + QPoint(30, 30);
    const QPoint nine =
        table_view::sprite_rect(g().sprites.image(g().tables.layout[0][0][lf_sprite])).center().toPoint();
    QTest::mousePress(&view(), Qt::LeftButton, {}, press);
    QTest::mouseMove(&view(), press + QPoint(-5, 0));
    QTest::mouseMove(&view(), nine);
    QTest::mouseRelease(&view(), Qt::LeftButton, {}, nine);
    EXPECT_EQ(testing::print_position(g()), "col 0: 9S 8D\nscore: 0\n");
    expect_settles(eight, nine - QPoint(30, 30), press - QPoint(30, 30));
    EXPECT_EQ(pixels_unlike(eight, in_window(table_view::sprite_rect(g().sprites.image(eight)).topLeft())),
              0);
    // Column 4 is empty now, and drawn so.
    const QPoint old_place = in_window(QPointF(column_left(4, 1) + 35, 200));
    EXPECT_EQ(window_pixel(old_place), view().palette().color(QPalette::Window));
}

TEST_F(Motion, CardsPickedUpWithoutTheMouseAreShownLiftedTheSameWay)
{
    set_position("tablet: 5H [6C]");
    const int six = g().tablet_current_sprite();
    const QRectF home = table_view::sprite_rect(g().sprites.image(six));
    view().show_lifted(six, QPointF(300, 200));
    EXPECT_EQ(pixels_unlike(six, in_window(QPointF(300, 200))), 0);
    EXPECT_EQ(pixels_unlike(g().tables.tablet[0][f_sprite], in_window(home.topLeft())), 0);
    view().show_lifted(six, QPointF(320, 260)); // carried on
    EXPECT_EQ(pixels_unlike(six, in_window(QPointF(320, 260))), 0);
    view().put_down();
    expect_settles(six, QPointF(320, 260), home.topLeft());
    EXPECT_EQ(pixels_unlike(six, in_window(home.topLeft())), 0);
}

// The tenth card of column 9 flies to ace pile 0 in six steps.
constexpr const char* ace_of_spades_at_the_bottom = "col 9: ## ## ## ## ## ## ## ## ## AS";

TEST_F(Motion, AFlightKeepsItsTicksWhileTheCardIsDrawnGlidingBetweenThem)
{
    set_position(ace_of_spades_at_the_bottom);
    const sprite& ace = g().sprites.image(ace_of_spades_sprite);
    std::vector<QPointF> ticks;
    // After the game's own handler: the places each tick has given the card.
    QObject::connect(&window_->timers[2], &QTimer::timeout, window_.get(),
                     [&] { ticks.emplace_back(ace.left, ace.top); });
    const QPointF start(ace.left, ace.top);
    const QPoint on_the_ace = table_view::sprite_rect(ace).center().toPoint();
    QTest::mouseClick(&view(), Qt::LeftButton, {}, on_the_ace);
    ASSERT_TRUE(window_->timers[2].isActive());
    ASSERT_EQ(g().tables.anim_state[anim_flight_steps], 6);

    // The game ticks every tick_ms and the table draws a frame every 10 ms
    // between, until the flight is over and nothing moves.
    const int tick_ms = window_->timers[2].interval();
    bool drawn_between_ticks = false;
    int unlike_in_flight = -1;
    bool gliding_at_last_tick = false;
    int at_rest_ms = -1;
    for (int ms = 0; ms <= 1000 && at_rest_ms < 0; ms += 10) {
        *now_us_ = std::int64_t{ms} * 1000;
        if (ms % tick_ms == 0 && window_->timers[2].isActive())
            testing::fire(window_->timers[2]);
        if (view().in_motion())
            testing::fire(view().frame_timer());
        const QRectF drawn = view().drawn_rect(ace_of_spades_sprite);
        bool at_a_tick = drawn.topLeft() == table_view::sprite_rect(ace).topLeft();
        for (const QPointF& t : ticks)
            at_a_tick = at_a_tick ||
                (drawn.topLeft() - QPointF(std::nearbyint(t.x()), std::nearbyint(t.y()))).manhattanLength() <
                    1;
        if (!drawn_between_ticks && !at_a_tick && drawn.top() < start.y() && drawn.top() > 10) {
            drawn_between_ticks = true;
            unlike_in_flight = pixels_unlike(ace_of_spades_sprite, in_window(drawn.topLeft()));
        }
        // Drawn one tick behind the game: still on its way when the last tick lands.
        if (ticks.size() == 6 && ms == 5 * tick_ms)
            gliding_at_last_tick = view().in_motion() && drawn.topLeft() != QPointF(241, 10);
        if (!window_->timers[2].isActive() && !view().in_motion())
            at_rest_ms = ms;
    }
    // The glide lasts six ticks' time from the first tick, and no longer.
    EXPECT_EQ(at_rest_ms, 6 * tick_ms);
    EXPECT_TRUE(gliding_at_last_tick);
    EXPECT_TRUE(drawn_between_ticks);
    EXPECT_EQ(unlike_in_flight, 0);

    // The game's own places, tick by tick: 1/n of the way left, n counting down.
    ASSERT_EQ(ticks.size(), 6u);
    float left = static_cast<float>(start.x());
    float top = static_cast<float>(start.y());
    for (int k = 0; k < 6; ++k) {
        const float steps = static_cast<float>(6 - k);
        left = left + (241 - left) / steps;
        top = top + (10 - top) / steps;
        EXPECT_EQ(ticks[static_cast<std::size_t>(k)], QPointF(left, top)) << "tick " << k + 1;
    }
    EXPECT_EQ(QPointF(ace.left, ace.top), QPointF(241, 10));
    EXPECT_EQ(pixels_unlike(ace_of_spades_sprite, in_window(QPointF(241, 10))), 0);
}

TEST_F(Motion, WithAnimationOffNothingGlides)
{
    save_bool(*store_, keys::anamate, false);
    set_position(ace_of_spades_at_the_bottom);
    const sprite& ace = g().sprites.image(ace_of_spades_sprite);
    QTest::mouseClick(&view(), Qt::LeftButton, {}, table_view::sprite_rect(ace).center().toPoint());
    EXPECT_EQ(QPointF(ace.left, ace.top), QPointF(241, 10));
    EXPECT_FALSE(view().in_motion());
    EXPECT_EQ(view().drawn_rect(ace_of_spades_sprite), table_view::sprite_rect(ace));

    // A card let go where it cannot go is back in its place at once.
    set_position("col 2: 9S 8D");
    const int eight = g().tables.layout[2][1][lf_sprite];
    const QPoint press = table_view::sprite_rect(g().sprites.image(eight)).center().toPoint();
    QTest::mousePress(&view(), Qt::LeftButton, {}, press);
    QTest::mouseMove(&view(), press + QPoint(5, 5));
    QTest::mouseMove(&view(), QPoint(500, 450));
    QTest::mouseRelease(&view(), Qt::LeftButton, {}, QPoint(500, 450));
    EXPECT_FALSE(view().lift().active());
    EXPECT_FALSE(view().in_motion());
    EXPECT_EQ(pixels_unlike(eight, in_window(table_view::sprite_rect(g().sprites.image(eight)).topLeft())),
              0);
}

} // namespace
} // namespace velanor
