#pragma once
// The five best scores and the statistics of finished games, as the settings
// store keeps them: the place a score earns, a game counted, a win counted,
// a new entry with the lower places shifted down, and "Clear Score".
//
// Each change is one store_change: read afresh, written as a whole, so that a
// crash never leaves half of it and two copies of the game never lose each
// other's games.

#include "engine/settings.h"
#include "engine/tables.h"

#include <array>
#include <string_view>

namespace velanor {

inline constexpr int high_score_places = 5;
// new_high_score_place when the last game earned no place.
inline constexpr i16 no_high_score_place = 99;

// Every ace pile holds both its Kings: the card under each top card is a King.
bool all_ace_piles_complete(const checked_array<ace_record, 4>& aces);

// A game counts as won when every pile is complete and its score took first place.
bool is_won_game(const checked_array<ace_record, 4>& aces, int place);

// The place 1..5 that `score` earns among the stored best scores, 0 for none.
// A stored score equal to it is beaten: the new score goes above it.
int high_score_place(const settings_store& store, double score);

// The five stored scores as a finished game found its place among them.
struct best_scores_seen {
    std::array<double, high_score_places> scores{};
    bool known = false;
};

// Counts a finished game with a score other than 0: one more game played and
// its score added to the running sum. Returns the place the score earns, or
// 0 for none (and for a score of 0, which counts nothing); `seen` gets the
// table the place was found in.
int count_finished_game(settings_store& store, i16 score, best_scores_seen* seen = nullptr);

// One more game won.
void count_won_game(settings_store& store);

// Stores a new entry at `place` 1..5: places place..4 move down one with their
// texts exactly as stored, and the old place 5 is lost. When the table is no
// longer the one `seen` when the place was found (another copy of the game
// entered a score meanwhile), the place is found again in the table as it is
// now. Returns the place the entry took, 0 when it no longer earns one.
int enter_high_score(settings_store& store, int place, i16 score, std::string_view name,
                     std::string_view date, const best_scores_seen& seen = {});

// Every place back to 0 with an empty name and date, and the games played and
// their sum to 0. "games won" is kept.
void clear_high_scores(settings_store& store);

} // namespace velanor
