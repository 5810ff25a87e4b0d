#include "mainwindow/table_view.h"

#include "assets/picture_file.h"
#include "dialogs/colors.h"
#include "mainwindow/lift_overlay.h"
#include "mainwindow/table_accessibility.h"
#include "mainwindow/tablet_count.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <span>

namespace velanor {

namespace {

art::art_kind art_kind_of(picture::kind kind)
{
    switch (kind) {
    case picture::kind::back: return art::art_kind::back;
    case picture::kind::spin: return art::art_kind::spin;
    default: return art::art_kind::face;
    }
}

// Natural size of every card picture.
constexpr QSize natural_size{71, 96};

} // namespace

QPalette alike_when_inactive(QPalette palette)
{
    // Both groups are set, so that neither inherits a later change of the
    // application's palette on its own.
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto r = static_cast<QPalette::ColorRole>(role);
        const QBrush brush = palette.brush(QPalette::Active, r);
        palette.setBrush(QPalette::Active, r, brush);
        palette.setBrush(QPalette::Inactive, r, brush);
    }
    return palette;
}

table_view::table_view(const sprite_model& sprites, QWidget* parent)
    : QWidget(parent), sprites_(sprites), drag_(sprites)
{
    setAutoFillBackground(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    settle_timer_.setSingleShot(true);
    settle_timer_.setInterval(settle_delay_ms);
    connect(&settle_timer_, &QTimer::timeout, this, [this] {
        guarded("settle_timer_Timer", [this] {
            resizing_ = false;
            repaint_all();
        });
    });
    // The next run's first frame reads its cards from the user's cache folder.
    pictures_.keep_on_disk(art::picture_cache_root());
    drop_dwell_.setSingleShot(true);
    drop_dwell_.setInterval(drop_dwell_ms);
    connect(&drop_dwell_, &QTimer::timeout, this, [this] {
        if (drag_.dragging())
            mark_drop_place(aimed_place_);
    });
    frame_timer_.setTimerType(Qt::PreciseTimer);
    connect(&frame_timer_, &QTimer::timeout, this,
            [this] { guarded("frame_timer_Timer", [this] { next_frame(); }); });
}

void table_view::guarded(std::string_view name, const std::function<void()>& body)
{
    if (guard_)
        guard_(name, body);
    else
        body();
}

namespace {

bool is_jump(QSize from, QSize to)
{
    return std::abs(to.width() - from.width()) * table_view::jump_fraction >= from.width() ||
        std::abs(to.height() - from.height()) * table_view::jump_fraction >= from.height();
}

} // namespace

void table_view::note_resize(QSize from, QSize to)
{
    if (!crisp_size_.isValid())
        return; // the first layout is drawn crisp at once
    if (!from.isValid() || is_jump(from, to)) {
        resizing_ = false;
        settle_timer_.stop();
        return;
    }
    resizing_ = true;
    settle_timer_.start();
}

void table_view::set_table_color(QColor color)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(alike_when_inactive(p));
    repaint_all();
}

void table_view::refresh()
{
    QRegion changed = damage_.take_changes(sprites_);
    const QRect frame = shown_focus_frame();
    if (frame != focus_frame_shown_) {
        changed += focus_frame_shown_;
        changed += frame;
        focus_frame_shown_ = frame;
    }
    const int count = tablet_count_ ? tablet_count_() : 0;
    if (count != tablet_count_shown_) {
        changed += tablet_count_rect(sprite_rect(sprites_.image(tablet_sprite)));
        tablet_count_shown_ = count;
    }
    if (!changed.isEmpty())
        update(changed);
}

void table_view::repaint_all()
{
    damage_.take_changes(sprites_); // everything is repainted: the changes so far with it
    focus_frame_shown_ = shown_focus_frame();
    update();
}

QRectF table_view::sprite_rect(const sprite& s)
{
    return QRectF(sprite_pixels(s));
}

// Only what lies in the region is drawn: the table's colour, the outlines,
// the sprites from the backmost, and the keyboard's focus frame on top.
void table_view::paintEvent(QPaintEvent* event)
{
    const QRegion& region = event->region();
    QPainter painter(this);
    const QColor table = palette().color(QPalette::Window);
    for (const QRect& r : region)
        painter.fillRect(r, table);
    paint_outlines(painter, region);
    prepare_pictures(region);
    scaled_frame_ = false;
    paint_sprites(painter, region);
    const sprite& tablet = sprites_.image(tablet_sprite);
    const int count = tablet_count_ ? tablet_count_() : 0;
    if (region.contains(tablet_count_rect(sprite_rect(tablet))))
        tablet_count_shown_ = count; // refresh() repaints it when it changes
    if (sprite_painted(tablet) && !lift_.holds(tablet_sprite))
        paint_tablet_count(painter, drawn_rect(tablet_sprite), count);
    paint_focus_frame(painter);
    if (hint_shown())
        paint_hint(painter);
    if (!drop_place_.isEmpty())
        paint_drop_place(painter);
    // The size counts as settled a moment after the last scaled frame is
    // out, however long that frame took to draw.
    if (scaled_frame_)
        settle_timer_.start();
}

void table_view::paint_sprites(QPainter& painter, const QRegion& region)
{
    const auto& order = sprites_.stacking_order();
    for (int at = 0; at < sprites_.sprite_count(); ++at) {
        const int index = order[static_cast<std::size_t>(at)];
        if (lift_.holds(index)) {
            if (index == lift_.dragged())
                paint_left_behind(painter);
            continue;
        }
        const sprite& s = sprites_.image(index);
        if (!sprite_painted(s))
            continue;
        const QRectF place = drawn_rect(index);
        if (region.intersects(place.toAlignedRect()))
            paint_sprite(painter, s, place);
    }
}

// The size a sprite's picture is drawn crisp at, or an empty size while the
// window's edge is dragged and the last crisp picture is scaled instead.
QSize table_view::crisp_picture_size(const sprite& s, const QRect& place) const
{
    if (!s.stretch)
        return natural_size;
    if (resizing_ && place.size() != crisp_size_)
        return {};
    return place.size();
}

// The pictures the sprites in the region are drawn with, as they stand now.
std::size_t table_view::wanted_pictures(const QRegion& region,
                                        std::array<art::picture_cache::request, sprite_slots>& wanted) const
{
    std::size_t count = 0;
    const auto& order = sprites_.stacking_order();
    for (int at = 0; at < sprites_.sprite_count(); ++at) {
        const int index = order[static_cast<std::size_t>(at)];
        const sprite& s = sprites_.image(index);
        if (!sprite_painted(s))
            continue;
        const QRect place = drawn_rect(index).toAlignedRect();
        if (!region.intersects(place))
            continue;
        const QSize size = crisp_picture_size(s, place);
        if (!size.isEmpty())
            wanted[count++] = {art_kind_of(s.pic.what), s.pic.index, size, devicePixelRatioF()};
    }
    return count;
}

// The pictures a paint is about to draw that are not rendered yet are
// rendered first, all at once, side by side.
void table_view::prepare_pictures(const QRegion& region)
{
    std::array<art::picture_cache::request, sprite_slots> wanted;
    pictures_.prepare(std::span(wanted.data(), wanted_pictures(region, wanted)));
}

void table_view::render_ahead()
{
    std::array<art::picture_cache::request, sprite_slots> wanted;
    const QRegion everywhere(QRect(0, 0, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    pictures_.render_ahead(std::span(wanted.data(), wanted_pictures(everywhere, wanted)));
}

void table_view::show_hint(QRectF card, QRectF place)
{
    update_hint_area();
    hint_card_ = card;
    hint_place_ = place;
    update_hint_area();
}

void table_view::clear_hint()
{
    if (!hint_shown())
        return;
    update_hint_area();
    hint_card_ = hint_place_ = QRectF();
}

namespace {

qreal hint_frame_width(const QRectF& card)
{
    return std::max<qreal>(3, std::round(card.width() / 18));
}

} // namespace

// Repaints where the hint's frames are drawn, rim included.
namespace {

// A rounded frame in `color`, with a dark rim either side, standing `out`
// outside `around`: the hint's frames and the drop mark.
void paint_rimmed_frame(QPainter& painter, const QRectF& around, qreal width, qreal out, QRgb color)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    const QRectF frame = around.adjusted(-out, -out, out, out);
    painter.setPen(QPen(QColor(20, 20, 20), width + 2));
    painter.drawRoundedRect(frame, width * 2, width * 2);
    painter.setPen(QPen(QColor::fromRgba(color), width));
    painter.drawRoundedRect(frame, width * 2, width * 2);
    painter.restore();
}

} // namespace

void table_view::update_hint_area()
{
    const int reach = static_cast<int>(std::ceil(hint_frame_width(hint_card_))) + 3;
    for (const QRectF& r : {hint_card_, hint_place_})
        if (!r.isEmpty())
            update(r.toAlignedRect().adjusted(-reach, -reach, reach, reach));
}

// A thick frame round the card to move, and round the place it goes: just
// outside the card's edge, so that its index stays in view.
void table_view::paint_hint(QPainter& painter)
{
    const qreal width = hint_frame_width(hint_card_);
    for (const QRectF& r : {hint_card_, hint_place_})
        if (!r.isEmpty()) // the dark rim's inner edge on the card's edge
            paint_rimmed_frame(painter, r, width, width / 2 + 1, hint_color);
}

namespace {

// The drop mark's width grows with the cards, as the hint's frame does.
qreal drop_mark_width(const QRectF& place)
{
    return std::max<qreal>(3, std::round(place.width() / 24));
}

} // namespace

QRect table_view::drop_mark_area(const QRectF& place) const
{
    const int reach = static_cast<int>(std::ceil(drop_mark_width(place) * 1.5)) + 3;
    return place.toAlignedRect().adjusted(-reach, -reach, reach, reach);
}

void table_view::mark_drop_place(QRectF place)
{
    if (place == drop_place_)
        return;
    if (!drop_place_.isEmpty())
        update(drop_mark_area(drop_place_));
    drop_place_ = place;
    if (!drop_place_.isEmpty())
        update(drop_mark_area(drop_place_));
}

// A glowing frame just outside the place's cards.
void table_view::paint_drop_place(QPainter& painter)
{
    const qreal width = drop_mark_width(drop_place_);
    paint_rimmed_frame(painter, drop_place_, width, width / 2 + 2, drop_color);
}

QRect table_view::focus_frame_rect(int place) const
{
    if (!keyboard_)
        return {};
    const table_rect r = place_rect(keyboard_->table(), place);
    const QRectF cards(std::round(r.left), std::round(r.top), std::round(r.width), std::round(r.height));
    // Room for the frame's width outside the cards.
    return cards.toAlignedRect().adjusted(-5, -5, 5, 5);
}

void table_view::focus_place(int place)
{
    if (!keyboard_)
        return;
    const int before = keyboard_->focus();
    keyboard_->set_focus(place);
    update_focus_frames(before, keyboard_->focus());
}

void table_view::update_focus_frames(int old_place, int new_place)
{
    update(focus_frame_rect(old_place));
    update(focus_frame_rect(new_place));
    focus_frame_shown_ = shown_focus_frame();
}

QRect table_view::shown_focus_frame() const
{
    return keyboard_ && hasFocus() && keyboard_in_use_ ? focus_frame_rect(keyboard_->focus()) : QRect();
}

void table_view::use_keyboard(bool in_use)
{
    if (in_use == keyboard_in_use_)
        return;
    keyboard_in_use_ = in_use;
    refresh(); // the frame appears or goes
}

// A frame in two colours, so that it shows on any table and card colour.
void table_view::paint_focus_frame(QPainter& painter)
{
    if (shown_focus_frame().isEmpty())
        return;
    const QRectF frame = QRectF(focus_frame_rect(keyboard_->focus())).adjusted(2.5, 2.5, -2.5, -2.5);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    const qreal radius = 7;
    painter.setPen(QPen(QColor(20, 20, 20), 5));
    painter.drawRoundedRect(frame, radius, radius);
    painter.setPen(QPen(QColor(255, 214, 0), 3));
    painter.drawRoundedRect(frame, radius, radius);
    painter.restore();
}

// While cards are lifted their pile shows what lies under them, in the
// place of the dragged card among the sprites.
void table_view::paint_left_behind(QPainter& painter)
{
    const sprite& dragged = sprites_.image(lift_.dragged());
    for (int i = 0; i < lift_.beneath_count(); ++i) {
        const placed_card card = lift_.beneath(i);
        const sprite& s = sprites_.image(card.sprite);
        if (s.pic.what != picture::kind::none)
            paint_sprite(painter, s, rect_at(dragged, card.at));
    }
}

QRectF table_view::rect_at(const sprite& s, glide_point at)
{
    sprite moved = s;
    moved.left = at.x;
    moved.top = at.y;
    return sprite_rect(moved);
}

QRectF table_view::drawn_rect(int index) const
{
    const sprite& s = sprites_.image(index);
    for (int i = 0; i < lift_.count() && lift_.active(); ++i)
        if (lift_.card(i).sprite == index)
            return rect_at(s, lift_.card(i).at);
    glide_point at;
    if (flights_.drawn_at(index, {s.left, s.top}, at))
        return rect_at(s, at);
    return sprite_rect(s);
}

void table_view::paint_outlines(QPainter& painter, const QRegion& region)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    for (int i = 0; i < outline_count; ++i) {
        const outline& o = sprites_.shape(i);
        if (!o.visible || o.width <= 0 || !region.intersects(outline_pixels(o)))
            continue;
        painter.setPen(QPen(from_color_value(o.border_color), 1));
        const QRectF r(std::round(o.left) + 0.5, std::round(o.top) + 0.5, std::round(o.width) - 1,
                       std::round(o.height) - 1);
        const qreal radius = r.width() * 0.08;
        painter.drawRoundedRect(r, radius, radius);
    }
    painter.restore();
}

void table_view::paint_sprite(QPainter& painter, const sprite& s, const QRectF& place)
{
    if (place.isEmpty())
        return;
    const QSize size = s.stretch ? place.size().toSize() : natural_size;
    if (s.stretch && resizing_ && size != crisp_size_) {
        // Scaled plainly: this frame is shown for a moment only, and smooth
        // scaling a table of cards costs more than rendering them crisp.
        scaled_frame_ = true;
        const QPixmap& last =
            pictures_.get(art_kind_of(s.pic.what), s.pic.index, crisp_size_, devicePixelRatioF());
        painter.drawPixmap(place, last, QRectF(last.rect()));
        return;
    }
    const QPixmap& pixmap = pictures_.get(art_kind_of(s.pic.what), s.pic.index, size, devicePixelRatioF());
    if (s.stretch) {
        crisp_size_ = size;
        painter.drawPixmap(place.topLeft(), pixmap);
        return;
    }
    // At its own size the picture is cut off where the sprite ends.
    painter.save();
    painter.setClipRect(place);
    painter.drawPixmap(place.topLeft(), pixmap);
    painter.restore();
}

void table_view::start_drag(QPointF at)
{
    end_lift_now(); // cards still settling are put in their places at once
    // Cards taken in hand with the mouse: the keyboard's frame goes until
    // the next key. A click leaves it, and repaints only what it changes.
    if (drag_.press(static_cast<float>(at.x()), static_cast<float>(at.y())))
        use_keyboard(false);
}

// The cards lift at the drag's first move, so that a click does not flicker.
void table_view::lift_cards(int dragged)
{
    lifted_cards cards;
    if (find_lift_) {
        cards = find_lift_(dragged);
    } else {
        cards.run[0] = dragged;
        cards.run_count = 1;
    }
    lift_.lift(sprites_, cards);
    damage_lift(lift_);
}

void table_view::carry_lift_to(QPointF top_left)
{
    const sprite& dragged = sprites_.image(lift_.dragged());
    lift_.follow(static_cast<float>(top_left.x()) - dragged.left,
                 static_cast<float>(top_left.y()) - dragged.top);
    show_lift();
}

void table_view::show_lifted(int sprite, QPointF top_left)
{
    if (!sprite_exists(sprite))
        return;
    if (lift_.state() != card_lift::phase::lifted || lift_.dragged() != sprite) {
        end_lift_now();
        lift_cards(sprite);
    }
    carry_lift_to(top_left);
}

void table_view::put_down()
{
    if (!drag_.dragging())
        let_go(now_ms());
}

void table_view::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        guarded("Image1_MouseDown", [&] { start_drag(event->position()); });
}

void table_view::mouseMoveEvent(QMouseEvent* event)
{
    if (!drag_.dragging())
        return;
    guarded("Image1_MouseMove", [&] {
        drag_.move(static_cast<float>(event->position().x()), static_cast<float>(event->position().y()));
        if (!lift_.active())
            lift_cards(drag_.dragged());
        carry_lift_to(QPointF(drag_.ghost_left(), drag_.ghost_top()));
        if (find_drop_) {
            const auto at = event->position();
            const int hit = sprites_.sprite_at(static_cast<float>(at.x()), static_cast<float>(at.y()));
            const float x = hit == -1 ? 0 : static_cast<float>(at.x()) - sprites_.image(hit).left;
            aim_at(hit == -1 ? QRectF() : find_drop_(hit, drag_.dragged(), x));
        }
    });
}

// The mark comes once the cards have hovered over the place a moment, so
// that cards swept across the table light up nothing on the way; it goes
// at once.
void table_view::aim_at(QRectF place)
{
    if (place == drop_place_) {
        drop_dwell_.stop();
        return;
    }
    mark_drop_place({});
    aimed_place_ = place;
    if (place.isEmpty())
        drop_dwell_.stop();
    else
        drop_dwell_.start();
}

void table_view::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    guarded("Image1_MouseUp", [&] {
        const auto released = drag_.release(static_cast<float>(event->position().x()),
                                            static_cast<float>(event->position().y()));
        // The cards head for their places before the game moves them: a move
        // then gives them new places, and they settle there instead.
        drop_dwell_.stop();
        mark_drop_place({});
        let_go(now_ms());
        if (released.what == drag_controller::event::kind::click)
            emit sprite_clicked(released.sprite);
        else if (released.what == drag_controller::event::kind::drop)
            emit sprite_dropped(released.sprite, released.dragged, released.x, released.y);
    });
}

void table_view::keyPressEvent(QKeyEvent* event)
{
    if (!event->modifiers().testAnyFlags(Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        use_keyboard(true);
    if (event->key() == Qt::Key_Escape && drag_.dragging()) {
        guarded("Image1_KeyDown", [this] { cancel_drag(); });
        return;
    }
    QWidget::keyPressEvent(event);
}

// Not QWidget's own handlers: they repaint the whole table.
void table_view::focusInEvent(QFocusEvent*)
{
    guarded("Image1_GotFocus", [this] {
        refresh(); // the focus frame appears
        table_accessibility::focus_moved(*this);
    });
}

void table_view::focusOutEvent(QFocusEvent*)
{
    guarded("Image1_LostFocus", [this] {
        cancel_drag();
        refresh(); // the focus frame goes
    });
}

// A cancelled drag drops nothing: the cards glide back.
void table_view::cancel_drag()
{
    if (!drag_.dragging())
        return;
    drag_.cancel();
    drop_dwell_.stop();
    mark_drop_place({});
    let_go(now_ms());
}

void table_view::let_go(float now)
{
    if (lift_.state() != card_lift::phase::lifted)
        return;
    const card_lift before = lift_;
    lift_.settle(sprites_, now, !animation_wanted_ || animation_wanted_());
    show_lift();
    if (lift_.active())
        run_frames();
    else
        damage_lift(before);
}

void table_view::end_lift_now()
{
    if (!lift_.active())
        return;
    const card_lift before = lift_;
    lift_.clear();
    damage_lift(before);
    show_lift();
}

// --- motion -----------------------------------------------------------------

// Motion times count from the start of the motion under way, so that they
// stay exact in a float however long the program runs: at rest no motion
// holds a time, and the clock starts afresh.
float table_view::now_ms()
{
    if (!frame_timer_.isActive())
        motion_start_us_ = clock_();
    return static_cast<float>(clock_() - motion_start_us_) / 1000.0f;
}

void table_view::glide_flight_tick(int index, glide_point before, int steps, int tick_ms)
{
    // A card in the player's hand stays there; once let go it settles
    // wherever the flight has taken it.
    if (!sprite_exists(index) || (lift_.state() == card_lift::phase::lifted && lift_.holds(index)))
        return;
    // A card still gliding, or let go over its own pile, flies on from
    // where it is drawn.
    glide_point drawn = before;
    flights_.drawn_at(index, before, drawn);
    for (int i = 0; i < lift_.count(); ++i) {
        if (lift_.card(i).sprite != index)
            continue;
        drawn = lift_.card(i).at;
        const card_lift old = lift_;
        lift_.let_go_of(index);
        damage_lift(old);
        show_lift();
        break;
    }
    const sprite& s = sprites_.image(index);
    flights_.note_tick(index, before, drawn, {s.left, s.top}, steps, static_cast<float>(tick_ms), now_ms());
    run_frames();
}

// Frames run at the screen's refresh rate while something moves, never at rest.
void table_view::run_frames()
{
    if (frame_timer_.isActive())
        return;
    const QScreen* shown_on = screen();
    const qreal rate = shown_on && shown_on->refreshRate() > 1 ? shown_on->refreshRate() : 60;
    frame_timer_.start(std::max(4, static_cast<int>(std::lround(1000 / rate))));
}

void table_view::next_frame()
{
    const float now = now_ms();
    const bool flying = next_flight_frame(now);
    const bool settling = next_lift_frame(now);
    if (!flying && !settling)
        frame_timer_.stop();
}

// Each frame repaints the rectangle a gliding card leaves and the one it reaches.
bool table_view::next_flight_frame(float now)
{
    bool more = false;
    for (flight_glides::gliding& g : flights_.all()) {
        if (g.sprite == -1)
            continue;
        const sprite& s = sprites_.image(g.sprite);
        const glide_point place{s.left, s.top};
        damage(rect_at(s, g.drawn));
        if (flight_glides::over(g, place, now)) {
            g.sprite = -1;
            damage(sprite_rect(s));
            continue;
        }
        g.drawn = g.path.at(now);
        damage(rect_at(s, g.drawn));
        more = true;
    }
    return more;
}

bool table_view::next_lift_frame(float now)
{
    if (lift_.state() != card_lift::phase::settling)
        return false;
    const card_lift before = lift_;
    lift_.advance(sprites_, now);
    if (!lift_.active())
        damage_lift(before);
    show_lift();
    return lift_.active();
}

void table_view::show_lift()
{
    if (!overlay_ && !lift_.active())
        return;
    if (!overlay_) {
        overlay_ = new lift_overlay(window(), [this](QPainter& painter, int index, const QRectF& place) {
            paint_sprite(painter, sprites_.image(index), place);
        });
    }
    std::array<QRectF, lifted_cards::max_run> rects;
    std::array<int, lifted_cards::max_run> shown{};
    const int count = lift_.count();
    for (int i = 0; i < count; ++i) {
        const placed_card card = lift_.card(i);
        shown[static_cast<std::size_t>(i)] = card.sprite;
        rects[static_cast<std::size_t>(i)] = rect_at(sprites_.image(card.sprite), card.at);
    }
    const auto n = static_cast<std::size_t>(count);
    overlay_->show_cards(*this, std::span(rects.data(), n), std::span(shown.data(), n), lift_.shadow());
}

void table_view::damage(const QRectF& area)
{
    update(area.toAlignedRect());
}

// The table's own drawing changes where a lift takes cards from and gives
// them back: their places, and the places of what lies under them.
void table_view::damage_lift(const card_lift& lift)
{
    if (lift.dragged() == -1)
        return;
    const sprite& dragged = sprites_.image(lift.dragged());
    for (int i = 0; i < lift.count(); ++i)
        damage(sprite_rect(sprites_.image(lift.card(i).sprite)));
    for (int i = 0; i < lift.beneath_count(); ++i) {
        damage(rect_at(dragged, lift.beneath(i).at));
        damage(sprite_rect(sprites_.image(lift.beneath(i).sprite)));
    }
}

// The second press of a double-click is a press like any other, so quick
// clicks on the tablet each turn it; a face-down card also gets its double-click.
void table_view::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    guarded("Image1_DblClick", [&] {
        start_drag(event->position());
        if (drag_.dragging())
            return;
        const int hit = sprites_.sprite_at(static_cast<float>(event->position().x()),
                                           static_cast<float>(event->position().y()));
        if (hit != -1)
            emit sprite_double_clicked(hit);
    });
}

} // namespace velanor
