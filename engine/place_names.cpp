#include "engine/place_names.h"

namespace velanor {

std::string tablet_place_name()
{
    return "Tablet";
}

std::string turned_card_place_name()
{
    return "Turned card";
}

// Built by appending: a literal added to a std::string temporary gives
// GCC 12 at -O3 a false -Wrestrict warning.
std::string ace_pile_place_name(int pile)
{
    std::string name = "Ace pile ";
    return name.append(std::to_string(pile + 1));
}

std::string column_place_name(int column)
{
    std::string name = "Column ";
    return name.append(std::to_string(column + 1));
}

} // namespace velanor
