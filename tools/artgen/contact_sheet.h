// Contact sheets: every picture scaled into a labelled cell on a checkerboard,
// one or more pages per screen group ("contact-sheet-<group>-<n>.png").
#pragma once

#include <string>

#include "tools/artgen/manifest.h"

namespace art {

// Reads the written pictures back from `assetsDir` so the sheets show the real files.
bool writeContactSheets(const Manifest& m, const std::string& assetsDir, const std::string& outDir);

}  // namespace art
