#pragma once
// A readable text notation for a position on the table, so that a test reads
// like the situation it sets up and a failure prints a board a person can read.
//
//   tablet: 5H 6C [7D] 8S     rows 0 up to the last; [ ] marks the current card
//   ace 0: AH 2H 2H 3H        an ace pile from its Ace up to its top card
//   col 3: ## ## 8H 7C 6D     a column from the bottom up; ## is a face-down card
//   score: 12
//
// Ranks A 2..10 J Q K (T for 10 is read too), suits H S D C. The first time a
// card is named it is its first copy, the second time its second copy. "#8H"
// is a face-down 8 of Hearts; "##" takes any card not named elsewhere. Lines
// left out mean an empty tablet, empty piles and empty columns; "-" may stand
// for an empty pile. Blank lines and "--" comments are ignored.

#include "engine/game.h"

#include <string>
#include <string_view>

namespace velanor::testing {

// Sets the game's tables to the position and draws it, with an empty undo
// list and the animations idle. Throws std::invalid_argument on a bad text.
void load_position(game& g, std::string_view text);

// The position in the same notation: the tablet, the piles and columns that
// hold cards, and the score. Face-down cards print as ## unless shown.
std::string print_position(const game& g, bool show_face_down = false);

// The undo records, newest first: "(16,3,1) (99,99,99)".
std::string print_undo(const game& g);

// "8H", "10S", "AC" for a face sprite (634 stands for the Ace of Spades).
std::string card_text(int sprite);
int card_rank(int sprite);
int card_suit(int sprite);

} // namespace velanor::testing
