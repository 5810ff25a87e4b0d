#pragma once
// The win dialog, shown when a finished game's score earns a place among the
// five best: "Congratulations", "You Won!" or "You have a new high score!",
// and the player's name. Enter stores the entry and opens the best scores.

#include "dialogs/main_window_link.h"
#include "dialogs/modeless_dialog.h"
#include "engine/settings.h"

class QGroupBox;
class QLabel;
class QLineEdit;

namespace velanor {

class art_picture;

class frmyouwin : public modeless_dialog {
    Q_OBJECT
public:
    // The game's new_high_score_place must hold the place earned, 1..5, and
    // the main window must already be disabled. Counts a won game.
    frmyouwin(main_window_link& main, settings_store& store);

    QGroupBox* Frame1;
    art_picture* imgLogo;
    QLabel* lblComgrats;
    QLabel* lblYouWin;
    QLabel* lblNewHighScore;
    QLabel* Label1;
    QLineEdit* txtYourName;
    QLabel* lblPlatform;

    // Escape, and every key but Enter, leaves the dialog open and stores nothing.
    void reject() override { }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Enter, or a close through the window system, stores the entry and the
    // best scores follow.
    void unload() override;

private:
    void build_controls();
    void place_name_caption();
    void wrap_high_score_line();
    bool game_was_won() const;
    void show_win_line(bool won);
    void store_entry();

    main_window_link& main_;
    settings_store& store_;
};

} // namespace velanor
