#include "tools/artgen/manifest.h"
namespace art {
void addLevel2(Manifest&) {}
}  // namespace art
