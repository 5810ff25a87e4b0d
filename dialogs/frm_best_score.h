#pragma once
// The best scores dialog "Scores": the five places with score, name and date,
// the games played and won and the average score, and "Clear Score". Opened
// from the menu, or by the win dialog with the new entry highlighted, in which
// case closing it deals the next game.

#include "dialogs/elided_label.h"
#include "dialogs/main_window_link.h"
#include "dialogs/modeless_dialog.h"
#include "engine/settings.h"

#include <array>

class QGroupBox;
class QLabel;
class QPushButton;

namespace velanor {

class frmBestScore : public modeless_dialog {
    Q_OBJECT
public:
    // Loads the table from the store and consumes the game's new high score
    // place for the highlight. The main window must already be disabled.
    frmBestScore(main_window_link& main, settings_store& store);

    QGroupBox* Frame1;
    QLabel* lblScoreText;
    QLabel* lblNameText;
    QLabel* lblHighScoreDateText1;
    // Indexed by place, 1..5 (element 0 is unused).
    std::array<QLabel*, 6> place_label{}; // Label1 .. Label5
    std::array<elided_label*, 6> lblHighScore{};
    std::array<elided_label*, 6> lblHighScoreName{};
    std::array<elided_label*, 6> lblHighScoreDate{};
    QWidget* shpBestSquare;
    QLabel* lblGamesPlayedText;
    elided_label* lblGamesPlayed;
    QLabel* lblAverageScoreText;
    elided_label* lblAverageScore;
    QLabel* lblGamesWonText;
    elided_label* lblGamesWon;
    QPushButton* cmdClearScore;
    QPushButton* cmdOK;

protected:
    void unload() override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void build_table();
    void build_statistics();
    void keep_values_clear_of_captions();
    void place_highlight(int place);
    void load_scores();
    void name_rows();
    void load_statistics();
    void ask_to_clear_scores();
    void clear_scores();

    main_window_link& main_;
    settings_store& store_;
};

// The average shown for `sum` over `played` games, rounded to one decimal with
// halves to the even digit, in the user's number format, without trailing zeros.
QString average_score_text(double sum, double played);

} // namespace velanor
