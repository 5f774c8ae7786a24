#include "tools/artgen/manifest.h"
namespace art {
void addLevel4(Manifest&) {}
}  // namespace art
