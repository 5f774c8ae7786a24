/*
 * Decides between SDL's own choice and its software renderer, first from the device names in a
 * folder, then from the name an OpenGL renderer reports. In both, a non-empty `asked` wins before
 * anything else is looked at.
 */
#include "desktop/renderer_choice.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace desk {

RendererChoice chooseRenderer(const char* asked, const std::string& driDir) {
    if (asked && *asked) return RendererChoice::SdlDefault;
    std::error_code ec;
    // With the error code, a missing or unreadable folder ends the loop instead of throwing, and
    // the answer is Software.
    for (std::filesystem::directory_iterator it(driDir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0) return RendererChoice::SdlDefault;
    }
    return RendererChoice::Software;
}

RendererChoice chooseAfterGl(const char* asked, const std::string& glRenderer) {
    if (asked && *asked) return RendererChoice::SdlDefault;
    std::string name = glRenderer;
    // Lower case lets "Software Rasterizer" match; the unsigned char keeps negative values out of
    // tolower.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    // "llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Software Rasterizer" (swrast).
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "software rasterizer"}) {
        if (name.find(soft) != std::string::npos) return RendererChoice::Software;
    }
    return RendererChoice::SdlDefault;
}

}  // namespace desk
