#include "assets/card_art.h"
#include "assets/court_parts.h"
#include "assets/palette.h"

#include <array>
#include <cstddef>

namespace velanor::art::court {

namespace {

using namespace palette;

// Twelve figures, each dressed in its own way and holding its own object,
// after the old habits of court cards: the King of Hearts with his sword
// behind his head, the King of Diamonds with an axe, the Queen of Hearts
// with a rose, the Jack of Clubs with an arrow. Yellow and red lead on
// every figure; blue is an accent.
//
//                rank    robe         trim          sleeve        hair        object                faces
//                left
const std::array<look, 12> looks{{
    // Hearts
    {jack, court_red, court_yellow, court_blue, court_yellow, held::leaf, true},
    {queen, court_yellow, court_red, court_red, court_yellow, held::rose, false},
    {king, court_red, court_yellow, court_yellow, court_yellow, held::sword_behind_head, false},
    // Spades
    {jack, court_red, court_yellow, court_yellow, ink, held::halberd, false},
    {queen, court_yellow, court_blue, court_red, ink, held::sceptre, true},
    {king, court_yellow, court_red, court_red, ink, held::sword, false},
    // Diamonds
    {jack, court_yellow, court_blue, court_red, hair_brown, held::spear, true},
    {queen, court_red, court_yellow, court_blue, hair_brown, held::tulip, true},
    {king, court_yellow, court_red, court_red, hair_white, held::battle_axe, true},
    // Clubs
    {jack, court_yellow, court_red, court_red, court_yellow, held::arrow, false},
    {queen, court_red, court_yellow, court_yellow, ink, held::fan, false},
    {king, court_red, court_blue, court_yellow, hair_brown, held::orb, false},
}};

} // namespace

const look& look_of(int suit, int rank)
{
    return looks.at(static_cast<std::size_t>(suit * 3 + (rank - jack)));
}

} // namespace velanor::art::court
