// Makes one kind of change of the settings store over and over, as fast as
// it can, until it is killed: the store tests kill it at random instants and
// check that what is left is consistent.
//
//   store_change_writer games N     counts games and enters their high scores
//                                   (N games, or without end when N is 0)
//   store_change_writer clear       fills the table, counts games, clears it
//   store_change_writer settings    the settings dialog's OK, choices by round
//   store_change_writer hold-lock   takes the store's lock and keeps it
//
// It prints "ready" once its first change is in the file, and ends with
// status 3 when the store tells of a save that did not reach the file.

#include "dialogs/dialog_flow.h"
#include "dialogs/frm_features.h"
#include "store/settings_store.h"
#include "engine/high_scores.h"
#include "mainwindow/frmcards.h"
#include "store_change_rounds.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QPushButton>
#include <QRadioButton>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <unistd.h>

namespace {

using namespace velanor;

void ready()
{
    static bool said = false;
    if (!said)
        std::puts("ready");
    std::fflush(stdout);
    said = true;
}

void play_games(qt_settings_store& store, long games)
{
    for (long n = 0; games == 0 || n < games; ++n) {
        // The count is read in the same change that counts the game, so
        // that two copies never score two games by the same count.
        long played = 0;
        i16 score = 0;
        int place = 0;
        best_scores_seen seen;
        {
            const store_change change(store);
            played = static_cast<long>(read_statistic(store, keys::games_played));
            score = rounds::score_of_game(played);
            place = count_finished_game(store, score, &seen);
        }
        if (place != 0)
            enter_high_score(store, place, score, rounds::name_of_game(played, score),
                             rounds::date_of_game(played), seen);
        ready();
    }
}

void fill_and_clear(qt_settings_store& store)
{
    // Games numbered by the process too: a writer started again after a kill
    // enters over what the one before left.
    const long first_game = static_cast<long>(QCoreApplication::applicationPid()) * 100000;
    for (long round = 0;; ++round) {
        for (int k = 1; k <= high_score_places; ++k) {
            const i16 score = static_cast<i16>(10 * k);
            const long game = first_game + round * 10 + k;
            enter_high_score(store, 1, score, rounds::name_of_game(game, score), rounds::date_of_game(game));
            count_finished_game(store, rounds::clear_round_score);
            ready();
        }
        clear_high_scores(store);
    }
}

void press_ok_by_round(qt_settings_store& store)
{
    frmcards window(store);
    window.show();
    for (long round = 0;; ++round) {
        const rounds::settings_choice choice = rounds::settings_of_round(round);
        frmFeatures* dialog = show_settings(
            window, store, [](QWidget*, std::int32_t, const color_chosen& chosen) { chosen(std::nullopt); });
        dialog->optCardBack[choice.card_back]->setChecked(true);
        dialog->txtBackColor->set_color(choice.back_color);
        dialog->txtTextColor->set_color(choice.text_color);
        dialog->chkAnamate->setChecked(choice.anamate);
        dialog->chkScaleCards->setChecked(choice.scale_cards);
        dialog->chkDisplayMes->setChecked(choice.show_message);
        dialog->cmdOk->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ready();
    }
}

void hold_the_lock(const qt_settings_store& store)
{
    QDir().mkpath(QFileInfo(store.file_name()).absolutePath());
    QLockFile lock(store.file_name() + QStringLiteral(".lock"));
    if (!lock.tryLock(5000))
        std::exit(4);
    ready();
    for (;;)
        pause(); // held until the test kills this copy
}

} // namespace

int main(int argc, char** argv)
{
    const std::string kind = argc > 1 ? argv[1] : "";
    std::unique_ptr<QCoreApplication> app;
    if (kind == "settings")
        app = std::make_unique<QApplication>(argc, argv);
    else
        app = std::make_unique<QCoreApplication>(argc, argv);
    qt_settings_store store;
    store.on_write_failure([](const QString& message) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(message));
        std::exit(3);
    });
    if (kind == "games")
        play_games(store, argc > 2 ? std::atol(argv[2]) : 0);
    else if (kind == "clear")
        fill_and_clear(store);
    else if (kind == "settings")
        press_ok_by_round(store);
    else if (kind == "hold-lock")
        hold_the_lock(store);
    else
        return 2;
    return 0;
}
