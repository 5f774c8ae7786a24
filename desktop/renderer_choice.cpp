/*
 * Chooses a renderer by looking for directory entries whose names start with "card" or "renderD".
 */
#include "desktop/renderer_choice.h"

#include <filesystem>
#include <system_error>

namespace desk {

RendererChoice chooseRenderer(const char* asked, const std::string& driDir) {
    if (asked && *asked) return RendererChoice::SdlDefault;
    std::error_code ec;
    // A directory that is missing or cannot be read sets ec, which also leads to Software.
    for (std::filesystem::directory_iterator it(driDir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0) return RendererChoice::SdlDefault;
    }
    return RendererChoice::Software;
}

}  // namespace desk
