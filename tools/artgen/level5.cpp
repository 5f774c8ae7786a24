#include "tools/artgen/manifest.h"
namespace art {
void addLevel5(Manifest&) {}
}  // namespace art
