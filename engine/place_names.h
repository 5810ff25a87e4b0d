#pragma once
// The names the table gives its places, as a player sees and hears them:
// the window's keyboard play and screen reader and velanor-solve's moves all
// take them from here. Places count from 1, left to right, as on the table.

#include <string>

namespace velanor {

std::string tablet_place_name();           // "Tablet"
std::string turned_card_place_name();      // "Turned card"
std::string ace_pile_place_name(int pile); // pile 0..3: "Ace pile 1" … "Ace pile 4"
std::string column_place_name(int column); // column 0..9: "Column 1" … "Column 10"

} // namespace velanor
