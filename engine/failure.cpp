/*
 * Names the failing procedure in the error window; callers then check resume_requested.
 */
#include "engine/game.h"

#include <string>

namespace velanor {

void game::report_error(std::string_view procedure)
{
    std::string message = "Fatel Error in Subroutine ";
    message += procedure;
    window.show_error_window(message);
}

} // namespace velanor
