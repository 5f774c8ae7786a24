#include "tools/artgen/manifest.h"

#include <algorithm>
#include <set>

namespace art {

void Manifest::add(const std::string& name, int w, int h, const std::string& reason, DrawFn draw) {
    pictures_.push_back({group_, name, w, h, reason, std::move(draw)});
}

std::vector<std::string> Manifest::duplicates() const {
    std::set<std::string> seen;
    std::vector<std::string> dup;
    for (const Picture& p : pictures_)
        if (!seen.insert(p.name).second) dup.push_back(p.name);
    return dup;
}

Manifest buildManifest() {
    Manifest m;
    addShared(m);
    addMainScreen(m);
    addLevelSelect(m);
    addLevel1(m);
    addLevel2(m);
    addLevel3(m);
    addLevel4(m);
    addLevel5(m);
    addLevel6(m);
    addLevel7(m);
    return m;
}

}  // namespace art
