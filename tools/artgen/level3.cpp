#include "tools/artgen/manifest.h"
namespace art {
void addLevel3(Manifest&) {}
}  // namespace art
