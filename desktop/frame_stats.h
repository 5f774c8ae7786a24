// The frame log of --frame-stats: one line per frame shown,
// "<game seconds> <scene> <milliseconds of work>", the work counted from the
// start of the frame's step (the ticks it owed, then its input) to the end of
// its present. bench/window/frame_times.sh reads it per level.
#pragma once

#include <cstdio>
#include <string>

namespace eng {
class Scene;
}

namespace desk {

// The name a scene goes by: its own, else its first named child's (the
// game names the layer it builds a scene around), else "-".
std::string sceneName(const eng::Scene* scene);

class FrameStats {
  public:
    FrameStats() = default;
    ~FrameStats();
    FrameStats(const FrameStats&) = delete;
    FrameStats& operator=(const FrameStats&) = delete;

    // False (and a log line) if the file cannot be written.
    bool open(const std::string& path);
    bool isOpen() const { return file_ != nullptr; }
    void frame(double gameSeconds, const std::string& scene, double milliseconds);

  private:
    std::FILE* file_ = nullptr;
    std::string path_;
};

}  // namespace desk
