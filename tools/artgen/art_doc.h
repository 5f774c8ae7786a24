// Keeps the picture table in docs/ART.md in step with the manifest: the text between
// the "<!-- art-table -->" and "<!-- /art-table -->" lines is replaced.
#pragma once

#include <string>

#include "tools/artgen/manifest.h"

namespace art {

bool updateArtDoc(const Manifest& m, const std::string& path);

}  // namespace art
