#pragma once
// Finishing a game by itself: once every card left lies face up and the
// tablet is empty, nothing is left to choose, and the game sends the cards
// up to the aces one after the other, each as the player's drop of it on its
// own pile would, with its flight, its points and its undo record. The
// setting "finish automatically" turns it off.
//
// It starts only after a move of the player's with the mouse or the space
// bar, never after an undo, so that a player who takes a move back is not
// pushed on again; keyboard play goes on card by card, each named as it
// moves. A key or a click
// on the table meanwhile ends it, and is not played.

#include "engine/game.h"

#include <QObject>
#include <QTimer>

#include <functional>

class QWidget;

namespace velanor {

class auto_finish : public QObject {
    Q_OBJECT
public:
    // send_up(c) plays the top card of column c to the aces as the player's
    // drop of it on its own column does.
    auto_finish(game& g, QWidget& table, std::function<void(int column)> send_up);

    // After a move of the player's: starts when nothing is left to choose.
    void player_moved();
    // An undo, a new deal, a key or a click: ends it until the next move.
    void stop();
    bool running() const { return steps_.isActive(); }

    // Cards go up one after the other: the next leaves as the last lands.
    static constexpr int step_ms = 40;

    // The column whose top card the aces take next, the lowest first; -1
    // when none goes up. Every card left face up and the tablet empty, the
    // lowest card the aces want always lies on top of a column: any card on
    // it would be lower still, and so wanted first.
    static int next_column(const game& g);
    static bool nothing_left_to_choose(const game& g);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void step();

    game& g_;
    QWidget& table_;
    std::function<void(int)> send_up_;
    QTimer steps_;
};

} // namespace velanor
