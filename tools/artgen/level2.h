// Level 2's containers, their shadows and pour streams (level2_pour.cpp).
#pragma once

#include "tools/artgen/manifest.h"

namespace art {

void addLevel2Pouring(Manifest& m);

}  // namespace art
