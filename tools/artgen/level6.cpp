#include "tools/artgen/manifest.h"
namespace art {
void addLevel6(Manifest&) {}
}  // namespace art
