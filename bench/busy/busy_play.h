// Plays one level through the real game up to and through its busy part:
// the autoplayer takes the title and the level select and plays the level;
// on level 5 the driver here lays 40 toppings instead of the autoplayer's 9.
#pragma once

#include <functional>
#include <string>

#include "desktop/session.h"

namespace busy {

// Calls `frame(session)` after every step taken on the level's screen, until
// the level is left, the autoplayer ends or `maxSteps` have passed there.
// Returns the steps taken there, or -1 (and says why on stderr) if the
// level was never reached.
int playLevel(int level, int maxSteps, const std::function<void(desk::Session&)>& frame);

}  // namespace busy
