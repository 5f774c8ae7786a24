// The state dump: the running scene's node tree, the game's process-wide
// values, the stored settings, the host requests and the sound events, as
// one JSON object (the README describes the format).
#pragma once

#include <string>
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
    std::vector<eng::SoundEvent> sounds;
};

// One node and its subtree, children in draw order.
Json nodeJson(const eng::Node& node);

Json stateDump(const DumpInputs& in);

}  // namespace desk
