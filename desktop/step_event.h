// The program's one input type, from the shell's edge to the director: what
// a script turns into, what the window's events become and what the
// autoplayer gives. Points are design units, origin at the bottom left.
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/geometry.h"

namespace desk {

struct StepEvent {
    enum class Type {
        // The game's input.
        Down,
        Move,
        Up,
        KeyBack,
        Background,
        Foreground,
        // What a script asks of the run.
        Shot,
        Dump,
        Quit,
        // What the player asks of the shell: close it (kept open by the child
        // lock), the parents' way out (Ctrl+Shift+Q), full screen (F11), a
        // picture of what the window shows (F12).
        Close,
        ParentQuit,
        FullScreen,
        WindowShot
    };
    // A script's events carry their step; the session takes input at its own.
    int64_t step = 0;
    Type type = Type::Quit;
    eng::Vec2 pos;
    std::string file;
};

// The types that reach the game (and a recording).
inline bool isGameInput(StepEvent::Type t) {
    return t <= StepEvent::Type::Foreground;
}

}  // namespace desk
