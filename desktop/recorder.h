// Writes down what the player did, in the script format, so that replaying
// the file with `--script` reproduces the run: the seed comes first, then
// one line per input event, stamped with the step it was handled in.
#pragma once

#include <cstdint>
#include <string>

#include "desktop/script.h"

namespace desk {

// One event as a script line (no newline): "1.5000 down 512 300".
// Coordinates are written so that they read back to the same float.
std::string formatEvent(const StepEvent& e);

class Recorder {
  public:
    explicit Recorder(uint32_t seed);

    void add(const StepEvent& e);
    // The whole recording so far.
    const std::string& text() const { return text_; }
    // Written atomically; false and a log line on failure.
    bool save(const std::string& path) const;

  private:
    std::string text_;
};

}  // namespace desk
