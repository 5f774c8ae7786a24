// The benchmark frame as a scene graph for the engine to draw.
#pragma once

#include <vector>

#include "bench/draw/frame_list.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"

namespace bench {

// A retained scene: the background, then one sprite per row (in `sprites`).
eng::Scene* buildScene(const FrameList& f, std::vector<eng::Sprite*>& sprites);
// Moves every sprite `drift` units right of its row and turns the turned
// ones by as many degrees, so no quad repeats the last frame's.
void driftSprites(const FrameList& f, const std::vector<eng::Sprite*>& sprites, float drift);

}  // namespace bench
