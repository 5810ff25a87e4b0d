#include "dialogs/dialog_flow.h"

#include "dialogs/frm_best_score.h"
#include "dialogs/frm_features.h"
#include "dialogs/frm_you_win.h"

namespace velanor {

namespace {

// Disabling the main window disables the dialogs it already owns, so it is
// disabled before the dialog is made.
template <class Dialog, class... Extra>
Dialog* open_over_disabled_main(main_window_link& main, settings_store& store, Extra&&... extra)
{
    main.set_main_enabled(false);
    auto* dialog = new Dialog(main, store, std::forward<Extra>(extra)...);
    dialog->show();
    // The player types into it at once: it takes the keyboard from the table.
    dialog->raise();
    dialog->activateWindow();
    return dialog;
}

} // namespace

frmyouwin* show_win_dialog(main_window_link& main, settings_store& store)
{
    return open_over_disabled_main<frmyouwin>(main, store);
}

frmBestScore* show_best_scores(main_window_link& main, settings_store& store)
{
    return open_over_disabled_main<frmBestScore>(main, store);
}

frmFeatures* show_settings(main_window_link& main, settings_store& store, color_picker pick)
{
    return open_over_disabled_main<frmFeatures>(main, store, std::move(pick));
}

} // namespace velanor
