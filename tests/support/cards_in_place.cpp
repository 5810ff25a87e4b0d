#include "support/cards_in_place.h"

#include "support/position.h"

#include <array>

namespace velanor::testing {

namespace {

// Text made of its parts in order. (Adding a literal to a std::string
// temporary gives GCC 12 at -O3 a false -Wrestrict warning.)
template <typename... Parts>
std::string joined(const Parts&... parts)
{
    std::string out;
    (out.append(parts), ...);
    return out;
}

class card_census {
public:
    // Counts a card; false when the sprite is no card.
    bool count(int sprite)
    {
        if (sprite < first_face_sprite || sprite > last_face_sprite)
            return false;
        ++seen_[static_cast<std::size_t>(sprite - first_face_sprite)];
        return true;
    }
    std::string cards_not_once() const
    {
        std::string wrong;
        for (int i = 0; i < 100; ++i) {
            const int times = seen_[static_cast<std::size_t>(i)];
            if (times != 1)
                wrong +=
                    joined(wrong.empty() ? "" : "; ", "sprite ", std::to_string(first_face_sprite + i), " (",
                           card_text(first_face_sprite + i), ") is in ", std::to_string(times), " places");
        }
        return wrong;
    }

private:
    std::array<int, 100> seen_{};
};

} // namespace

std::string misplaced_cards(game& g)
{
    card_census census;
    for (int c = 0; c < 10; ++c)
        for (int r = 0; r <= g.top_index(c); ++r)
            if (!census.count(g.tables.layout[c][r][lf_sprite]))
                return joined("column ", std::to_string(c), " names sprite ",
                              std::to_string(g.tables.layout[c][r][lf_sprite]));
    for (int i = 0; i <= g.tablet_last(); ++i)
        if (!census.count(g.tables.tablet[i][f_sprite]))
            return joined("the tablet names sprite ", std::to_string(g.tables.tablet[i][f_sprite]));
    for (int p = 0; p < 4; ++p) {
        const ace_record& slots = g.ace(p);
        if (slots[a_top_rank] == empty_slot)
            continue;
        // On a pile the covered Ace of Spades is named by its resting frame.
        auto on_pile = [&](int sprite) {
            return census.count(sprite == last_spin_frame ? ace_of_spades_sprite : sprite);
        };
        bool named = on_pile(slots[a_top_sprite]);
        for (int k = a_second_sprite; named && k <= slots[a_highest_slot]; ++k)
            named = on_pile(slots[k]);
        if (!named)
            return joined("ace pile ", std::to_string(p), " names a sprite that is no card");
    }
    return census.cards_not_once();
}

} // namespace velanor::testing
