// Scoring the cards laid on the aces, and the end of a game: statistics,
// the place among the five best scores, and the next deal.

#include "engine/failure.h"

namespace velanor {

namespace {

// All four piles hold both their Kings.
bool all_piles_complete(game& g)
{
    for (int p = 0; p < 4; ++p)
        if (g.ace(p)[a_second_rank] != king)
            return false;
    return true;
}

// The place 1..5 the score earns among the stored best scores, 0 for none.
// A stored score equal to the new one is beaten: the new score goes above it.
int high_score_place(const settings_store& store, i16 score)
{
    if (read_high_score(store, 5) > score)
        return 0;
    for (int place = 4; place >= 1; --place)
        if (read_high_score(store, place) > score)
            return place + 1;
    return 1;
}

} // namespace

int game::empty_ace_piles()
{
    int empty = 0;
    for (int p = 0; p < 4; ++p)
        empty += ace(p)[a_top_rank] == empty_slot;
    return empty;
}

// One point for the card just laid on `pile`, ten more for the fourth Ace;
// the card that completes the last pile ends the game.
void game::ace_score(i16 pile, bool animate)
{
    report_and_leave(*this, "ace_score", [&] {
        add_score(1);
        if (ace(pile)[a_second_rank] == king && all_piles_complete(*this)) {
            if (flight_wanted(animate))
                set_flight_wins(true); // the card in flight ends the game when it lands
            else
                end_game();
        }
        if (ace(pile)[a_top_rank] == 0 && empty_ace_piles() == 0)
            add_score(10);
    });
}

// Closes the game in progress: stops the animations, counts a game with a
// score in the statistics, and hands a place among the best scores to the
// win dialog; otherwise the next game is dealt at once.
void game::end_game()
{
    report_and_leave(*this, "end_game", [&] {
        stop_animations();
        if (score != 0) {
            save_number(store, keys::games_played, read_statistic(store, keys::games_played) + 1);
            // "average score" holds the running sum; the average is worked out for display.
            save_number(store, keys::average_score, read_statistic(store, keys::average_score) + score);
            const int place = high_score_place(store, score);
            if (place != 0) {
                window.set_main_window_enabled(false);
                new_high_score_place = static_cast<i16>(place);
                window.show_win_dialog();
            }
        }
        if (window.main_window_enabled())
            new_game();
    });
}

} // namespace velanor
