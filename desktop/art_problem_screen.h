// What the window shows when the art set failed its check at start: the
// report's lines on a plain panel, drawn in a font of the system and nothing
// of the art set (a large cross when no font can be used).
#pragma once

#include <string>
#include <vector>

#include "engine/picture/texture.h"

namespace desk {

class SdlWindow;

// The 1024 x 768 frame; `fonts` are tried in order.
eng::TexturePtr artProblemFrame(const std::vector<std::string>& lines, const std::vector<std::string>& fonts);

// Opens the window if needed and shows the frame; with `wait`, until the
// window is closed or the back key (Escape) is pressed. False when no window
// could be opened.
bool showArtProblems(SdlWindow& window, const std::vector<std::string>& lines, bool wait);

}  // namespace desk
