// Requests the game makes of the host app: named calls without arguments
// or results. The names are the game's; the engine only carries them.
//
//   eng::Host::request("showExitDialog");
//
// Each goes to the installed HostBackend. Until the program installs one
// (the desktop has its own) a RecordingHost takes them down. An empty name
// is logged and ignored.
#pragma once

#include <memory>
#include <string>

namespace eng {

class RecordingHost;

class HostBackend {
  public:
    virtual ~HostBackend() = default;
    // `name` is never empty.
    virtual void call(const std::string& name) = 0;
    // One simulation step of `dt` seconds has passed.
    virtual void update(float dt) { (void)dt; }
};

class Host {
  public:
    static void request(const std::string& name);

    // Null installs a fresh RecordingHost.
    static void setBackend(std::unique_ptr<HostBackend> backend);
    static HostBackend& backend();
    // The backend when it is the recording one, else null.
    static RecordingHost* recording();
    // Advances the backend by one simulation step (a recording host's clock).
    static void update(float dt);
};

}  // namespace eng
