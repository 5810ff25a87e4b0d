// What the table repaints: nothing at rest, only the rectangles a change
// touched otherwise, and after any run of such partial repaints the screen
// shows exactly what a full repaint would.

#include "gui/counted_search.h"
#include "gui/fire_timer.h"
#include "gui/store_fixture.h"
#include "mainwindow/frmcards.h"
#include "mainwindow/lift_overlay.h"
#include "mainwindow/solver_panel.h"
#include "mainwindow/table_view.h"
#include "support/position.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPaintEvent>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace velanor {
namespace {

// Collects the regions the table is asked to paint.
class paint_log : public QObject {
public:
    QRegion painted;
    int paints = 0;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent*>(event)->region();
            ++paints;
        }
        return QObject::eventFilter(watched, event);
    }
};

long area_of(const QRegion& region)
{
    long area = 0;
    for (const QRect& r : region)
        area += static_cast<long>(r.width()) * r.height();
    return area;
}

class Repaint : public testing::empty_store_test {
protected:
    void SetUp() override
    {
        empty_store_test::SetUp();
        store_ = std::make_unique<qt_settings_store>();
        // The game's clock on the score line ticks by the wall clock: a tick
        // between two grabs of the window would tell them apart.
        store_->save_setting("show moves and time", "False");
        window_ = std::make_unique<frmcards>(*store_);
        window_->solver().set_budget(testing::counted_search);
        window_->resize(1920, 1080);
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        view().installEventFilter(&log_);
        wait_for_the_solvers_answer();
        settle();
    }

    // The solver thinks about the deal on a thread of its own and its answer
    // changes a label when it comes: the table is at rest only after that.
    void wait_for_the_solvers_answer()
    {
        const QLabel* answer = view().findChild<QLabel*>(QStringLiteral("LblSolver"));
        ASSERT_NE(answer, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([answer] { return answer->text() != QStringLiteral("Thinking…"); },
                                    testing::answer_wait_bound_ms))
            << "the solver gave no answer";
    }

    game& g() { return window_->current_game(); }
    table_view& view() { return window_->table(); }
    QPoint centre_of(int sprite) { return sprite_pixels(g().sprites.image(sprite)).center(); }

    // Lets every pending paint happen.
    void settle()
    {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }

    // The region the table paints for an action.
    template <typename Action>
    QRegion painted_by(Action&& action)
    {
        settle();
        log_.painted = {};
        log_.paints = 0;
        action();
        settle();
        return log_.painted;
    }

    // What is on the screen now, against a full repaint of the same window.
    void expect_screen_as_a_full_repaint_draws_it()
    {
        settle();
        const QImage shown = QGuiApplication::primaryScreen()->grabWindow(window_->winId()).toImage();
        const QImage full = window_->grab().toImage().convertToFormat(shown.format());
        ASSERT_EQ(shown.size(), full.size());
        EXPECT_TRUE(shown == full) << "the screen differs from a full repaint";
    }

    paint_log log_;
    std::unique_ptr<qt_settings_store> store_;
    std::unique_ptr<frmcards> window_;
};

TEST_F(Repaint, TicksThatChangeNothingPaintNothing)
{
    // The Ace of Spades lies in the deal, so no tick may start a spin; sixty
    // ticks come through the window's own handler.
    const QRegion painted = painted_by([&] {
        for (int tick = 0; tick < 60; ++tick)
            testing::fire(window_->timers[0]);
    });
    EXPECT_TRUE(window_->timers[0].isActive());
    EXPECT_TRUE(painted.isEmpty()) << area_of(painted) << " pixels painted at rest";
    EXPECT_EQ(log_.paints, 0);
}

TEST_F(Repaint, ATabletClickPaintsTheTabletAndItsFaceUpSpotOnly)
{
    const QRect tablet = sprite_pixels(g().sprites.image(tablet_sprite));
    const QRegion painted =
        painted_by([&] { QTest::mouseClick(&view(), Qt::LeftButton, {}, tablet.center()); });
    ASSERT_EQ(g().tablet_current(), 4);
    const QRect spot = sprite_pixels(g().sprites.image(g().tablet_current_sprite()));
    EXPECT_TRUE(painted.contains(spot)) << "the turned card is not painted";
    // A move clears the solver's answer ("Thinking…"), and the answer may
    // come back while the test waits: that label changes, in place and size.
    const QLabel* answer = view().findChild<QLabel*>(QStringLiteral("LblSolver"));
    ASSERT_NE(answer, nullptr);
    const QRect answer_row(0, answer->y(), view().width(), answer->height());
    EXPECT_TRUE((painted - QRegion(tablet) - QRegion(spot) - QRegion(answer_row)).isEmpty())
        << "painted beyond the tablet, its spot and the solver's answer";
    EXPECT_LT(area_of(painted), 0.10 * view().width() * view().height());
    expect_screen_as_a_full_repaint_draws_it();
}

TEST_F(Repaint, ADragStepPaintsOnlyWhereTheLiftedCardWasAndIs)
{
    const int card = g().tables.layout[0][0][lf_sprite];
    const QRect start = sprite_pixels(g().sprites.image(card));
    QTest::mousePress(&view(), Qt::LeftButton, {}, start.center());
    QTest::mouseMove(&view(), start.center() + QPoint(5, 5));
    const auto* overlay = window_->findChild<lift_overlay*>();
    ASSERT_NE(overlay, nullptr);
    ASSERT_TRUE(overlay->isVisible());
    auto in_view = [&] {
        return QRect(view().mapFrom(window_.get(), overlay->geometry().topLeft()), overlay->size());
    };
    const QRect before = in_view();
    const QRegion painted = painted_by([&] { QTest::mouseMove(&view(), start.center() + QPoint(42, 28)); });
    const QRect after = in_view();
    EXPECT_NE(before, after);
    EXPECT_FALSE(painted.isEmpty());
    EXPECT_TRUE((painted - QRegion(before) - QRegion(after)).isEmpty())
        << "painted beyond the lifted card's places";
    EXPECT_LT(area_of(painted), 0.10 * view().width() * view().height());
    expect_screen_as_a_full_repaint_draws_it();
    QTest::mouseRelease(&view(), Qt::LeftButton, {}, start.center());
}

// A sprite that keeps its place and size but shows another picture: a
// peek at a face-down card, a frame of the spin, a new card back.
TEST_F(Repaint, APictureChangedInPlaceIsRepaintedThere)
{
    testing::load_position(g(), "ace 0: AS\ncol 3: ## 9H\ncol 7: ## ## 5C");
    window_->timers[0].stop(); // the spin's frames are set by hand below
    view().refresh();
    settle();
    const struct {
        const char* name;
        int sprite;
        std::function<void()> change;
    } cases[] = {
        {"a peek", back_sprite(3, 0), [&] { emit view().sprite_double_clicked(back_sprite(3, 0)); }},
        {"a spin frame", ace_of_spades_sprite,
         [&] {
             g().sprites.image(ace_of_spades_sprite).pic = g().sprites.image(first_spin_frame + 4).pic;
             view().refresh();
         }},
        {"a new card back", back_sprite(7, 1),
         [&] {
             g().change_back(3);
             view().refresh();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const sprite before = g().sprites.image(c.sprite);
        const QRegion painted = painted_by(c.change);
        const sprite& after = g().sprites.image(c.sprite);
        ASSERT_TRUE(after.visible);
        ASSERT_EQ(sprite_pixels(after), sprite_pixels(before)); // in place
        ASSERT_NE(after.pic, before.pic);
        EXPECT_TRUE(painted.contains(sprite_pixels(after)));
        expect_screen_as_a_full_repaint_draws_it();
    }
}

TEST_F(Repaint, PartialRepaintsLeaveTheScreenAsAFullRepaintDrawsIt)
{
    // Turns, a move between columns, its undo, a card flying to the aces,
    // a reveal and the colour of the outlines: each repaints part of the table.
    testing::load_position(g(), "col 0: 9S\ncol 4: 8D\ncol 6: 5C AH\ntablet: 2C 3D 4S 5H 6C 7D 8S");
    g().stretch_cards();
    view().refresh();
    expect_screen_as_a_full_repaint_draws_it();

    QTest::mouseClick(&view(), Qt::LeftButton, {}, centre_of(tablet_sprite));
    expect_screen_as_a_full_repaint_draws_it();

    const int eight = g().tables.layout[4][0][lf_sprite];
    QTest::mousePress(&view(), Qt::LeftButton, {}, centre_of(eight));
    QTest::mouseMove(&view(), centre_of(eight) + QPoint(-200, 40));
    expect_screen_as_a_full_repaint_draws_it();
    QTest::mouseRelease(&view(), Qt::LeftButton, {}, centre_of(g().tables.layout[0][0][lf_sprite]));
    ASSERT_EQ(g().top_index(4), -1);
    expect_screen_as_a_full_repaint_draws_it();

    QTest::keyClick(window_.get(), Qt::Key_U, Qt::ControlModifier);
    expect_screen_as_a_full_repaint_draws_it();

    // The Ace flies to its pile on the flight timer, step by step.
    const int ace = g().tables.layout[6][1][lf_sprite];
    QTest::mouseClick(&view(), Qt::LeftButton, {}, centre_of(ace));
    for (int step = 0; step < 100 && window_->timers[2].isActive(); ++step)
        testing::fire(window_->timers[2]);
    ASSERT_FALSE(window_->timers[2].isActive());
    EXPECT_EQ(g().ace(0)[a_top_sprite], ace);
    expect_screen_as_a_full_repaint_draws_it();

    window_->apply_text_color(0xFF0000);
    expect_screen_as_a_full_repaint_draws_it();
}

} // namespace
} // namespace velanor
