// Scoring the cards laid on the aces, and the end of a game: statistics,
// the place among the five best scores, and the next deal.

#include "engine/failure.h"
#include "engine/high_scores.h"

namespace velanor {

int game::empty_ace_piles() const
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
        if (ace(pile)[a_second_rank] == king && all_ace_piles_complete(tables.aces)) {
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
        const int place = count_finished_game(store, score, &best_scores_at_end);
        if (place != 0) {
            window.set_main_window_enabled(false);
            new_high_score_place = static_cast<i16>(place);
            window.show_win_dialog();
        }
        if (window.main_window_enabled())
            new_game();
    });
}

// The best scores shown after a new entry have been closed: the game that
// earned it is over at last, and the next one is dealt.
void game::deal_after_high_score()
{
    new_game();
}

bool game::has_high_score_place() const
{
    return new_high_score_place >= 1 && new_high_score_place <= high_score_places;
}

int game::take_high_score_place()
{
    const int place = new_high_score_place;
    new_high_score_place = no_high_score_place;
    return place;
}

bool game::ended_in_a_win() const
{
    return is_won_game(tables.aces, new_high_score_place);
}

void game::count_win()
{
    count_won_game(store);
}

void game::enter_high_score_as(std::string_view name, std::string_view date)
{
    const int entered = enter_high_score(store, new_high_score_place, score, name, date, best_scores_at_end);
    if (entered != 0)
        new_high_score_place = static_cast<i16>(entered);
}

} // namespace velanor
