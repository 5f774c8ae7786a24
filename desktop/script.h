// Input scripts: timed touches, keys and app events, one command a line, as
// `--script` replays them and `--record` writes them.
//
//   # seed 42
//   0.5 down 512 300
//   0.6 up 512 300
//   1 drag 100 100 400 100 0.5
//   2 key back
//   3 shot title.png
//   4 quit
//
// Times are seconds from launch; coordinates are design units, origin at the
// bottom left. `#` starts a comment; a comment line "# seed N" carries the
// random seed of the run that was recorded.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/step_event.h"
#include "engine/base/geometry.h"

namespace desk {

enum class CommandKind { Down, Move, Up, Drag, KeyBack, Background, Foreground, Shot, Dump, Quit };

struct ScriptCommand {
    double t = 0;
    CommandKind kind = CommandKind::Quit;
    eng::Vec2 from;      // down/move/up: the point; drag: the start
    eng::Vec2 to;        // drag: the end
    double seconds = 0;  // drag: how long it takes
    std::string file;    // shot/dump
    int line = 0;        // where it came from, for messages
};

struct Script {
    std::optional<uint32_t> seed;
    std::vector<ScriptCommand> commands;  // in time order
};

struct ScriptError {
    int line = 0;
    std::string message;
    // "line 3: unknown command 'jump'"
    std::string describe() const;
};

struct ParsedScript {
    Script script;
    std::optional<ScriptError> error;  // the first malformed line
};

// What a script may ask for: times up to a day, drags up to ten minutes,
// coordinates within a hundred thousand units of the origin.
constexpr double kMaxScriptSeconds = 24 * 60 * 60;
constexpr double kMaxDragSeconds = 10 * 60;
constexpr double kMaxCoordinate = 100000;

// A byte-order mark at the start is skipped.
ParsedScript parseScript(std::string_view text);

// The step a time falls on: the nearest multiple of 1/60 s.
int64_t stepAt(double seconds);

// Drags become a down, a move every step and an up; events come in step
// order, and those of one step in the order of the script (ScriptEvents).

}  // namespace desk
