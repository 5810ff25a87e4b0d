#pragma once
// Finishing a game by itself: once sending the cards up in order wins the
// game (always so when every card left lies face up and the tablet is
// empty), nothing is left to choose, and the game sends them up to the aces
// one after the other, each as the player's drop of it on its own pile
// would, with its flight, its points and its undo record: a column's top
// card, or the tablet's turned card, the lowest first. The setting
// "finish automatically" turns it off.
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
    // send_up(pile) plays the top card of column `pile`, or the tablet's
    // turned card (pile_tablet), to the aces as the player's drop of it on
    // its own pile does.
    auto_finish(game& g, QWidget& table, std::function<void(int pile)> send_up);

    // After a move of the player's: starts when nothing is left to choose.
    void player_moved();
    // An undo, a new deal, a key or a click: ends it until the next move.
    void stop();
    bool running() const { return steps_.isActive(); }

    // Cards go up one after the other: the next leaves as the last lands.
    static constexpr int step_ms = 40;

    // The pile whose card the aces take next, the lowest first; -1 when none
    // goes up. Every card left face up and the tablet empty, the lowest card
    // the aces want always lies on top of a column: any card on it would be
    // lower still, and so wanted first.
    static int next_pile(const game& g);
    // True when sending the cards up in that order, with no other move and
    // no turn of the tablet, lays every card on the aces.
    static bool sending_up_wins(const game& g);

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
