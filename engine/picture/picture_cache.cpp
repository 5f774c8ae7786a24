// loadPicture(): lookup through the asset search list, checked load, cache by name.
#include <sys/stat.h>

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/log.h"
#include "engine/files/file_utils.h"
#include "engine/picture/picture.h"

namespace eng {
namespace {

// Tells whether a file has changed since it was loaded. A size of -1 stands for a file that stat()
// could not read.
struct Stamp {
    int64_t size = -1;
    int64_t mtimeNs = 0;
    bool operator==(const Stamp&) const = default;
};

struct Entry {
    // Kept because the same name may later resolve to another file, and the entry must not be used
    // then.
    std::string path;
    Stamp stamp;
    TexturePtr texture;
    uint64_t lastUse = 0;
};

// No lock guards the map or the clock below, so all calls into the cache belong on one thread.
std::unordered_map<std::string, Entry>& cache() {
    static std::unordered_map<std::string, Entry> c;
    return c;
}

// Counts requests, not time. Each hit or insert takes a new value, so no two entries tie when
// sorted by age.
uint64_t useClock = 0;
size_t idleLimit = kPictureCacheIdleBytes;

size_t bytesOf(const Entry& e) {
    // Four bytes a pixel, so 1024 x 768 counts as 3 MiB, whether or not its pixels have been
    // decoded yet.
    return e.texture ? size_t(e.texture->width) * size_t(e.texture->height) * sizeof(uint32_t) : 0;
}
// Only the cache holds it: dropping it frees its pixels.
bool idle(const Entry& e) {
    return e.texture.use_count() == 1;
}

// Drops idle pictures, least recently asked for first, until those left
// take at most `limit` bytes.
void dropIdle(size_t limit) {
    auto& c = cache();
    std::vector<std::pair<uint64_t, const std::string*>> order;
    size_t bytes = 0;
    for (const auto& [name, e] : c) {
        // Pictures in use neither count towards the limit nor get dropped.
        if (!idle(e)) continue;
        bytes += bytesOf(e);
        order.emplace_back(e.lastUse, &name);
    }
    if (bytes <= limit) return;
    std::sort(order.begin(), order.end());
    // With idle pictures of 6, 5 and 8 MiB, oldest first, and a limit of 16, dropping the first
    // brings 19 down to 13 and ends the search. Names are copied because `order` points at keys
    // inside the map, which erase() destroys.
    std::vector<std::string> gone;
    for (const auto& [use, name] : order) {
        if (bytes <= limit) break;
        bytes -= bytesOf(c.at(*name));
        gone.push_back(*name);
    }
    for (const std::string& name : gone) c.erase(name);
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
        warn("picture: missing %s", name.c_str());
        return nullptr;
    }
    // Taken before the file is read: if it changes in between, the stored stamp is the older one
    // and the next call loads it again.
    Stamp stamp = stampOf(path);
    auto& c = cache();
    if (auto it = c.find(name); it != c.end() && it->second.path == path && it->second.stamp == stamp) {
        it->second.lastUse = ++useClock;
        return it->second.texture;
    }
    if (stamp.size > int64_t(kMaxPictureFileBytes)) {
        warn("picture: %s is %lld bytes, more than any picture the game can show (%zu); left out",
             name.c_str(), static_cast<long long>(stamp.size), kMaxPictureFileBytes);
        c.erase(name);
        return nullptr;
    }
    auto bytes = readFile(path);
    if (!bytes) {
        warn("picture: cannot read %s", name.c_str());
        return nullptr;
    }
    TexturePtr tex = loadPng(std::move(*bytes), name);
    if (!tex) {
        c.erase(name);
        return nullptr;
    }
    // Room for this one too, once its user lets it go.
    size_t size = size_t(tex->width) * size_t(tex->height) * sizeof(uint32_t);
    // The outdated entry goes first, so that its pixels do not count as idle and push out others.
    c.erase(name);
    // With a 16 MiB limit and a new picture of 3, the idle ones are cut to 13. A picture larger
    // than the limit gives 0, as the unsigned subtraction would wrap round.
    dropIdle(idleLimit > size ? idleLimit - size : 0);
    c[name] = Entry{path, stamp, tex, ++useClock};
    return tex;
}

void removeCachedPicture(const std::string& name) {
    auto& c = cache();
    // Walks the whole map because one file may be cached under several names, and `name` may be
    // either the name asked for or the resolved path.
    for (auto it = c.begin(); it != c.end();) {
        if (it->first == name || it->second.path == name) {
            it = c.erase(it);
        } else {
            ++it;
        }
    }
}

void clearPictureCache() {
    // Entries in use go too; their holders keep the texture, and the next load reads a second
    // copy.
    cache().clear();
}

void trimPictureCache() {
    dropIdle(0);
}

void setPictureCacheIdleLimit(size_t bytes) {
    idleLimit = bytes;
    dropIdle(idleLimit);
}

PictureCacheStats pictureCacheStats() {
    PictureCacheStats s;
    for (const auto& [name, e] : cache()) {
        ++s.pictures;
        s.bytes += bytesOf(e);
        if (idle(e)) s.idleBytes += bytesOf(e);
    }
    return s;
}

}  // namespace eng
