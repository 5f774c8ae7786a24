#include "tools/artgen/manifest.h"
namespace art {
void addLevel1(Manifest&) {}
}  // namespace art
