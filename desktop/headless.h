// A run without a window or an audio device: the script's events at their
// steps, as fast as the machine allows, drawing only for a `shot`.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "desktop/script_events.h"
#include "desktop/session.h"

namespace desk {

struct HeadlessPlan {
    ScriptEvents events;            // made as the run reaches them
    std::optional<int64_t> frames;  // stop after this many steps
    // Called before each step to give input (the autoplayer); an exit code ends the run.
    std::function<std::optional<int>(Session&)> driver;
    double speed = 1;  // the window's game seconds per real second
};

// Runs until a quit (scripted or from the game), the frame limit, or the end
// of the script. Returns the exit code: 0, or 1 if a shot or dump failed.
int runHeadless(Session& session, const HeadlessPlan& plan);

}  // namespace desk
