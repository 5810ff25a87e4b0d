#pragma once
// A dealt game on the fake window, set to a position written in the table
// notation, with the mouse's two calls: a drop and a click on the tablet.

#include "support/fake_window.h"
#include "support/position.h"

namespace velanor::testing {

struct board : table_fixture {
    explicit board(std::string_view position = {})
    {
        if (!position.empty())
            load_position(g, position);
    }

    // Drags a card from pile `source` and drops it on pile `target`.
    bool drop(int source, int target)
    {
        g.source_pile = static_cast<i16>(source);
        return g.column_to_column(static_cast<i16>(target));
    }
    std::string position() const { return print_position(g); }
    std::string undo() const { return print_undo(g); }
    void set(keys::bool_key key, bool value) { save_bool(store, key, value); }
};

// Pile codes as the drop handler passes them.
inline constexpr int tablet = 16;
constexpr int ace_pile(int p)
{
    return 12 + p;
}

} // namespace velanor::testing

namespace velanor::testing {

// A position written by hand, in the form the printer gives it.
inline std::string normalised(std::string_view position)
{
    board b(position);
    return b.position();
}

} // namespace velanor::testing
