/*
 * Writes one text line per frame to a log file and picks the scene name printed in it. Frames are
 * dropped quietly unless open() has succeeded, and the file is closed with the object.
 */
#include "desktop/frame_stats.h"

#include <cerrno>
#include <cstring>

#include "engine/base/log.h"
#include "engine/scene/layer.h"

namespace desk {

std::string sceneName(const eng::Scene* scene) {
    if (!scene) return "-";
    const eng::Node* node = scene;
    if (!node->getName().empty()) return node->getName();
    for (const eng::Node* child : node->getChildren()) {
        if (!child->getName().empty()) return child->getName();
    }
    return "-";
}

FrameStats::~FrameStats() {
    // fclose writes out the lines still buffered, so a full disk may show only here.
    if (file_ && std::fclose(file_) != 0)
        eng::warn("crustling: cannot finish the frame log %s", path_.c_str());
}

bool FrameStats::open(const std::string& path) {
    path_ = path;
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) eng::warn("crustling: cannot write the frame log %s: %s", path.c_str(), std::strerror(errno));
    return file_ != nullptr;
}

void FrameStats::frame(double gameSeconds, const std::string& scene, double milliseconds) {
    if (file_) std::fprintf(file_, "%.4f %s %.3f\n", gameSeconds, scene.c_str(), milliseconds);
}

}  // namespace desk
