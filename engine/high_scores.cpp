/*
 * Ranks a finished game among five stored scores and keeps the running totals of games. The work
 * comes in two steps with the player's typing in between: count_finished_game adds to the totals
 * and returns a place with a snapshot of the scores, and enter_high_score later uses both to
 * insert the row. The snapshot shows whether that place still holds.
 */
#include "engine/high_scores.h"

#include <string>

namespace velanor {

bool all_ace_piles_complete(const checked_array<ace_record, 4>& aces)
{
    for (int pile = 0; pile < 4; ++pile)
        if (aces[pile][a_second_rank] != king)
            return false;
    return true;
}

bool is_won_game(const checked_array<ace_record, 4>& aces, int place)
{
    return all_ace_piles_complete(aces) && place == 1;
}

int high_score_place(const settings_store& store, double score)
{
    // The strict comparison lets a tie win. With 90, 70, 70, 40, 10 stored, a score of 70 climbs
    // past both 70s, stops at 90 and takes place 2.
    if (read_high_score(store, high_score_places) > score)
        return 0;
    for (int place = high_score_places - 1; place >= 1; --place)
        if (read_high_score(store, place) > score)
            return place + 1;
    return 1;
}

namespace {

best_scores_seen stored_scores(const settings_store& store)
{
    best_scores_seen table;
    for (int place = 1; place <= high_score_places; ++place)
        table.scores[static_cast<std::size_t>(place - 1)] = read_high_score(store, place);
    table.known = true;
    return table;
}

} // namespace

int count_finished_game(settings_store& store, i16 score, best_scores_seen* seen)
{
    if (score == 0)
        return 0;
    const store_change change(store);
    add_to_statistic(store, keys::games_played, 1);
    // "average score" holds the running sum; the average is worked out for display.
    add_to_statistic(store, keys::average_score, score);
    // Taken inside the same store_change as the ranking below, so the snapshot and the place
    // describe one table.
    if (seen)
        *seen = stored_scores(store);
    return high_score_place(store, score);
}

void count_won_game(settings_store& store)
{
    const store_change change(store);
    add_to_statistic(store, keys::games_won, 1);
}

int enter_high_score(settings_store& store, int place, i16 score, std::string_view name,
                     std::string_view date, const best_scores_seen& seen)
{
    const store_change change(store);
    if (seen.known && stored_scores(store).scores != seen.scores)
        place = high_score_place(store, score);
    // Catches both a 0 from the new ranking and no_high_score_place; nothing has been written yet.
    if (place < 1 || place > high_score_places)
        return 0;
    // Runs from the bottom up so that each row is copied before it is overwritten: for place 2, 4
    // goes to 5, 3 to 4, then 2 to 3. Place 5 shifts nothing.
    for (int i = high_score_places - 1; i >= place; --i) {
        store.save_setting(keys::high_score(i + 1), store.get_setting(keys::high_score(i), "0"));
        store.save_setting(keys::high_score_name(i + 1), read_text(store, keys::high_score_name(i)));
        store.save_setting(keys::high_score_date(i + 1), read_text(store, keys::high_score_date(i)));
    }
    store.save_setting(keys::high_score(place), std::to_string(score));
    store.save_setting(keys::high_score_date(place), date);
    store.save_setting(keys::high_score_name(place), name);
    return place;
}

void clear_high_scores(settings_store& store)
{
    const store_change change(store);
    save_number(store, keys::average_score, 0);
    save_number(store, keys::games_played, 0);
    for (int i = 1; i <= high_score_places; ++i) {
        store.save_setting(keys::high_score(i), "0");
        store.save_setting(keys::high_score_name(i), "");
        store.save_setting(keys::high_score_date(i), "");
    }
}

} // namespace velanor
