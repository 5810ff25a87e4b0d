#pragma once
// A short celebration of a won game before the win dialog: the cards leap
// from the ace piles one after another, Kings first, and bounce along the
// bottom of the table, leaving their trails, while the game's summary
// stands in the middle. It lasts at most longest_ms; any key or click ends
// it at once. It runs over the main window, which the win already disabled.

#include "engine/game.h"

#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>

namespace velanor {

class table_view;

class celebration : public QWidget {
    Q_OBJECT
public:
    using clock = std::function<std::int64_t()>; // milliseconds, never going back
    // Covers `area` of the table; `done` is called once, when it ends.
    celebration(table_view& table, const game& g, QRect area, QString summary, std::function<void()> done,
                clock now = {});
    ~celebration() override;

    static constexpr int longest_ms = 3000;
    static constexpr int launch_every_ms = 140;
    static constexpr int step_ms = 16;

    // The frame for the time the clock tells now.
    void advance();
    // Ends it now; `done` follows.
    void finish();
    bool finished() const { return finished_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct leaper {
        int sprite = -1;
        QPointF at, speed;
        bool gone = false;
    };
    void launch(int n);
    void step(leaper& card, qreal dt);
    void draw_on_trails(const leaper& card);

    table_view& table_;
    const game& g_;
    QString summary_;
    std::function<void()> done_;
    clock now_;
    QTimer frames_;
    QPixmap trails_;
    QSizeF card_size_;
    std::array<leaper, 100> cards_{};
    int launched_ = 0;
    std::int64_t start_ms_ = 0;
    std::int64_t simulated_ms_ = 0;
    bool finished_ = false;
};

} // namespace velanor
