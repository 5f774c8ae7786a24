// loadPicture(): lookup through the asset search list, decode, cache by name.
#include <sys/stat.h>

#include <unordered_map>

#include "engine/base/log.h"
#include "engine/files/file_utils.h"
#include "engine/picture/picture.h"

namespace eng {
namespace {

struct Stamp {
    int64_t size = -1;
    int64_t mtimeNs = 0;
    bool operator==(const Stamp&) const = default;
};

struct Entry {
    std::string path;
    Stamp stamp;
    TexturePtr texture;
};

std::unordered_map<std::string, Entry>& cache() {
    static std::unordered_map<std::string, Entry> c;
    return c;
}

Stamp stampOf(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return {};
    return {static_cast<int64_t>(st.st_size),
            static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

}  // namespace

TexturePtr loadPicture(const std::string& name) {
    std::string path = fullPathForFilename(name);
    if (path.empty()) {
        log("picture: missing %s", name.c_str());
        return nullptr;
    }
    Stamp stamp = stampOf(path);
    auto& c = cache();
    if (auto it = c.find(name); it != c.end() && it->second.path == path && it->second.stamp == stamp) {
        return it->second.texture;
    }
    auto bytes = readFile(path);
    if (!bytes) {
        log("picture: cannot read %s", name.c_str());
        return nullptr;
    }
    TexturePtr tex = decodePng(bytes->data(), bytes->size(), name);
    if (!tex) {
        c.erase(name);
        return nullptr;
    }
    c[name] = Entry{path, stamp, tex};
    return tex;
}

void removeCachedPicture(const std::string& name) {
    auto& c = cache();
    for (auto it = c.begin(); it != c.end();) {
        if (it->first == name || it->second.path == name) {
            it = c.erase(it);
        } else {
            ++it;
        }
    }
}

void clearPictureCache() { cache().clear(); }

}  // namespace eng
