#pragma once
// How the main window opens the game's dialogs. Each is shown without
// waiting, over the main window, which stays disabled until the dialog (or,
// after a high score, the best scores dialog that follows it) closes. The
// dialog is deleted when it closes; the pointer returned is for tests.

#include "dialogs/color_picker.h"
#include "dialogs/main_window_link.h"
#include "engine/settings.h"

namespace velanor {

class frmyouwin;
class frmBestScore;
class frmFeatures;

// From end_game, once the score has earned place new_high_score_place.
frmyouwin* show_win_dialog(main_window_link& main, settings_store& store);
// The Best Score menu command.
frmBestScore* show_best_scores(main_window_link& main, settings_store& store);
// The Change Settings menu command.
frmFeatures* show_settings(main_window_link& main, settings_store& store,
                           color_picker pick = pick_color_with_qt);

} // namespace velanor
