// The state dump: the running scene's node tree, the game's process-wide
// values, the stored settings, the host requests and the sound events, as
// one JSON object (the README describes the format).
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/json.h"
#include "engine/scene/node.h"
#include "engine/sound/recording_sound.h"

namespace desk {

struct HostCallRecord {
    double t = 0;
    std::string call;
};

struct DumpInputs {
    const eng::Node* scene = nullptr;  // null: "scene" is null
    Json state = Json::object();
    Json settings = Json::object();
    std::vector<HostCallRecord> host;
    std::deque<eng::SoundEvent> sounds;
    // Sound events let go before those, by kind; written only when there are any.
    std::map<std::string, uint64_t> soundsDropped;
};

// One node and its subtree, children in draw order.
Json nodeJson(const eng::Node& node);

// Takes each piece of the dump's text; false stops the writing.
using DumpSink = std::function<bool(std::string_view piece)>;
// Sound events are gathered into pieces of about this size.
inline constexpr size_t kDumpPieceBytes = size_t{64} << 10;

// Writes the dump a piece at a time: each section but the sounds whole, the
// sounds a few hundred events a piece, so a long log is never held as text.
// False if the sink gave up.
bool writeStateDump(const DumpInputs& in, const DumpSink& sink);
// The whole dump as one text.
std::string stateDumpText(const DumpInputs& in);

}  // namespace desk
