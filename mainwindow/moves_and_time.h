#pragma once
// The moves made and the time taken in the game on the table, shown on the
// score line beside the deal's number: "Moves 37  3:12". The clock starts
// with the deal's first move, stops once the game is won, and pauses while
// the window is minimised. The setting "show moves and time" hides it.

#include "engine/game.h"

#include <QObject>
#include <QTimer>

#include <cstdint>
#include <functional>

namespace velanor {

class moves_and_time : public QObject {
    Q_OBJECT
public:
    using clock = std::function<std::int64_t()>; // milliseconds, never going back
    // shown(text) puts the text on the score line, an empty one for none.
    moves_and_time(game& g, std::function<void(const QString&)> shown, clock now = {});

    // After every change of the table: a new deal starts afresh, the first
    // move starts the clock, the win stops it.
    void table_changed();
    void set_minimized(bool minimized);
    // Shows or hides the line by the setting, read now.
    void show();

    // The moves on the undo list: each recorded move once, a card turned up
    // by it not counted apart.
    int moves() const;
    std::int64_t elapsed_ms() const;
    QString text() const;                      // "Moves 37  3:12"
    static QString time_text(std::int64_t ms); // "3:12", "1:02:03"
    // Whether the shown seconds are being redrawn, once a second.
    bool redrawing() const { return redraw_.isActive(); }

private:
    void run_clock(bool on);
    void keep_redrawing(bool shown);

    game& g_;
    std::function<void(const QString&)> shown_;
    clock now_;
    QTimer redraw_; // the shown seconds only: the time itself comes from now_
    std::uint32_t deal_ = 0;
    bool started_ = false;
    bool running_ = false;
    bool minimized_ = false;
    bool won_ = false;
    std::int64_t kept_ms_ = 0;  // counted before the clock last started
    std::int64_t since_ms_ = 0; // when it last started
};

} // namespace velanor
