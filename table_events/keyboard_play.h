#pragma once
// Playing from the keyboard: a focus among the sixteen places of the table,
// moved by the arrow keys; Return turns the tablet, picks up the focused
// pile's face-up card (from a column, its face-up run) or drops what is held
// on the focused pile through the same drop handler a mouse drop uses. Every
// command says what it did in a sentence for the screen reader.

#include "table_events/table_events.h"
#include "table_events/table_places.h"

#include <array>
#include <cstdint>
#include <string>

namespace velanor {

class keyboard_play {
public:
    enum class direction { left, right, up, down };

    struct outcome {
        enum class kind { nothing, focus_moved, turned, picked_up, moved, refused, put_back, revealed };
        kind what = kind::nothing;
        std::string announcement;
        bool changed_table() const
        {
            return what == kind::turned || what == kind::moved || what == kind::revealed;
        }
    };

    keyboard_play(game& g, table_events& events) : g_(g), events_(events) { }

    const game& table() const { return g_; }
    int focus() const { return focus_; }
    void set_focus(int place);
    // Left and Right within a row, Up and Down to the nearest place of the
    // other row. At the edge nothing moves and the edge is named ("Left edge").
    outcome move_focus(direction d);
    // A jump key: straight to a place. The place is named, so that a jump to
    // where the focus already is still says where it is.
    outcome jump_to(int place);
    // The jump keys, by their characters: 1 to 9 and 0 the columns, T the
    // tablet and then its turned card, A the ace piles one after another.
    static bool is_jump_key(int key);
    outcome jump_key(int key);
    // The place Up or Down leads to from `place`: the one of the other row
    // whose middle lies nearest, the leftmost of two as near.
    int place_across(int place) const;

    // Return or Enter on the focused place.
    outcome activate();
    // Escape: what is held goes back where it lies.
    outcome put_back();
    // Shows the focused column's face-down card for a moment, as a double-click does.
    outcome reveal();

    // The place whose card is held, or -1. A move made meanwhile by other
    // means (the mouse, undo, a new deal) lets go of it.
    int held_place() const;
    // The held card and those lying on it, lifted off the table. Returns how many.
    int lifted_sprites(std::array<int, 23>& sprites) const;
    // Where the held cards are shown while the focus is on `place`: lifted a
    // little above their own place, or over the place they would go to.
    table_point hover_point(int place) const;

private:
    outcome pick_up();
    outcome drop_on(int target);
    int held_sprite() const;
    int target_sprite(int place) const;
    std::string held_card_name() const;
    std::string moved_card_name() const;
    bool table_unchanged_since_pick_up() const;

    game& g_;
    table_events& events_;
    int focus_ = place_tablet;
    int held_ = -1;
    // The table's count of changes when the card was picked up.
    std::uint32_t held_changes_ = 0;
};

} // namespace velanor
