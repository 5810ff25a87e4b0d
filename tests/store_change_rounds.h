#pragma once
// What the store change writer stores in each round, so that the tests can
// tell whether the values they find belong together.

#include "engine/tables.h"

#include <cstdint>
#include <string>

namespace velanor::rounds {

// The score of the game counted when `played` games were counted before it:
// spread over 1..199 so that the places change often.
inline i16 score_of_game(long played)
{
    return static_cast<i16>(1 + (played * 37 + 11) % 199);
}

// An entry's name and date both name its game, and the name its score.
inline std::string name_of_game(long game, int score)
{
    return "game " + std::to_string(game) + " scored " + std::to_string(score);
}
inline std::string date_of_game(long game)
{
    return "day " + std::to_string(game);
}

// Every game counted by the clearing rounds scores this.
inline constexpr i16 clear_round_score = 5;

struct settings_choice {
    int card_back;
    std::int32_t back_color;
    std::int32_t text_color;
    bool anamate;
    bool scale_cards;
    bool show_message;
};

inline settings_choice settings_of_round(long round)
{
    const auto color = static_cast<std::int32_t>(round % 0xFFFFFF);
    return {static_cast<int>(round % 6), color, color + 1, round % 2 == 0, round % 3 != 0, round % 2 != 0};
}

} // namespace velanor::rounds
