#pragma once
// The solver's threads give way to the game: on Linux each thread has a nice
// value of its own, so raising it here leaves the window's thread as it was.

#include <sys/resource.h>

namespace velanor::solver {

inline void give_way_to_the_game()
{
    setpriority(PRIO_PROCESS, 0, 10); // 0: the calling thread; a failure changes nothing
}

} // namespace velanor::solver
