/*
 * Animates cards bouncing across the table, then calls back. A timer drives advance(), which
 * brings simulated time up to the clock in fixed steps; each step launches the cards that are due,
 * moves those still in view and stamps them onto trails_. That pixmap is not cleared between
 * frames, so paintEvent() just lays it down and writes the summary on top. Time running out and a
 * key or click both lead to finish(), which acts once.
 */
#include "mainwindow/celebration.h"

#include "mainwindow/motion_clock.h"
#include "mainwindow/table_view.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace velanor {

namespace {

// The n-th card to leap: from pile n % 4, Kings first, the two copies of a
// rank one after the other.
int leaping_sprite(const game& g, int n)
{
    const int pile = n % 4;
    // For example, n = 9 gives pile 1, round 2, rank king - 1, first copy; n = 13 gives the second
    // copy of that card.
    const int round = n / 4;
    const int rank = king - round / 2;
    const int suit = g.ace(pile)[a_suit];
    if (rank < 0 || suit < 0 || suit > 3)
        return -1;
    return face_sprite(suit, rank, rank == 0 ? 0 : round % 2);
}

} // namespace

celebration::celebration(table_view& table, const game& g, QRect area, QString summary,
                         std::function<void()> done, clock now)
    : QWidget(&table),
      table_(table),
      g_(g),
      summary_(std::move(summary)),
      done_(std::move(done)),
      now_(now ? std::move(now) : clock(steady_clock_ms))
{
    setObjectName(QStringLiteral("celebration"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(area);
    const qreal ratio = table.devicePixelRatioF();
    trails_ = QPixmap((QSizeF(area.size()) * ratio).toSize());
    trails_.setDevicePixelRatio(ratio);
    trails_.fill(Qt::transparent);
    card_size_ = table_view::sprite_rect(g.sprites.image(g.ace(0)[a_top_sprite])).size();
    start_ms_ = simulated_ms_ = now_();
    // Mouse events pass through this widget to those beneath, so the filter sits on the
    // application to see them.
    qApp->installEventFilter(this);
    frames_.setInterval(step_ms);
    connect(&frames_, &QTimer::timeout, this, &celebration::advance);
    frames_.start();
    show();
    raise();
}

celebration::~celebration()
{
    qApp->removeEventFilter(this);
}

void celebration::launch(int n)
{
    leaper& card = cards_[static_cast<std::size_t>(n)];
    card.sprite = leaping_sprite(g_, n);
    const outline& pile = g_.sprites.shape(ace_outline(n % 4));
    card.at = QPointF(pile.left, pile.top) - QPointF(pos());
    // Leaps left and right by turns, each a little faster than the last of
    // its side; the speeds scale with the table.
    const qreal scale = width() / 800.0;
    const qreal side = n % 2 == 0 ? -1 : 1;
    // In pixels per second at width 800, card 0 leaves at 140 left and 120 up, card 1 at 163 right
    // and 157 up.
    card.speed = QPointF(side * (140 + 23 * (n % 7)) * scale, -(120 + 37 * (n % 5)) * scale);
    card.gone = card.sprite == -1;
}

void celebration::step(leaper& card, qreal dt)
{
    const qreal gravity = 1600 * width() / 800.0;
    card.speed.ry() += gravity * dt;
    card.at += card.speed * dt;
    const qreal floor = height() - card_size_.height();
    if (card.at.y() > floor) {
        // Put back on the floor first, or the next step could find the card still below it and
        // turn it again. A fall at 300 becomes a rise at 216.
        card.at.setY(floor);
        card.speed.setY(-card.speed.y() * 0.72);
    }
    if (card.at.x() + card_size_.width() < 0 || card.at.x() > width())
        card.gone = true;
}

void celebration::draw_on_trails(const leaper& card)
{
    QPainter painter(&trails_);
    table_.paint_sprite(painter, g_.sprites.image(card.sprite), QRectF(card.at, card_size_));
}

// The cards move in steps of step_ms, whatever the frames' rate, so that
// their paths are the same on every machine.
void celebration::advance()
{
    if (finished_)
        return;
    const std::int64_t now = now_();
    // With 50 ms to make up, three steps of 16 run and 2 ms wait for the next frame; the cap keeps
    // even a long stall to 188 steps in all.
    while (simulated_ms_ + step_ms <= now && simulated_ms_ - start_ms_ < longest_ms) {
        simulated_ms_ += step_ms;
        const std::int64_t since = simulated_ms_ - start_ms_;
        // Card n is due at n * 140 ms, so the time allows 22 of the 100.
        while (launched_ < static_cast<int>(cards_.size()) && launched_ * launch_every_ms <= since)
            launch(launched_++);
        for (int i = 0; i < launched_; ++i) {
            leaper& card = cards_[static_cast<std::size_t>(i)];
            if (card.gone)
                continue;
            step(card, step_ms / 1000.0);
            if (!card.gone)
                draw_on_trails(card);
        }
    }
    update();
    if (now - start_ms_ >= longest_ms)
        finish();
}

void celebration::finish()
{
    if (finished_)
        return;
    // Set before done_ runs, which may handle events that lead back here. The object must outlive
    // this call, as advance() or eventFilter() may still be running on it, hence deleteLater().
    finished_ = true;
    frames_.stop();
    qApp->removeEventFilter(this);
    hide();
    deleteLater();
    if (done_)
        done_();
}

void celebration::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, trails_);
    if (summary_.isEmpty())
        return;
    QFont font = table_.font();
    font.setBold(true);
    font.setPixelSize(std::max(14, height() / 22));
    painter.setFont(font);
    // Measured with the font and flags used for drawing, so the padded box fits the wrapped lines.
    const QRect text = painter.fontMetrics()
                           .boundingRect(rect(), Qt::AlignCenter | Qt::TextWordWrap, summary_)
                           .adjusted(-16, -10, 16, 10);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 170));
    painter.drawRoundedRect(text, 10, 10);
    painter.setPen(Qt::white);
    painter.drawText(text, Qt::AlignCenter | Qt::TextWordWrap, summary_);
}

// Any key or click ends it, and goes no further.
bool celebration::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: finish(); return true;
    default: return QObject::eventFilter(watched, event);
    }
}

} // namespace velanor
