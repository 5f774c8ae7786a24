#include "tools/artgen/manifest.h"
namespace art {
void addLevel7(Manifest&) {}
}  // namespace art
