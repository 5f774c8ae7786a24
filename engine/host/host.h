// Requests the game makes of the host app: three calls without arguments
// or results.
//
//   eng::Host::request("showFullAd");         // full-screen advertisement
//   eng::Host::request("showExitDialog");     // exit confirmation
//   eng::Host::request("OpenKeyBackDialog");  // the back-key dialog
//
// Each goes to the installed HostBackend. Until the program installs one
// (the desktop has its own) a RecordingHost takes them down. Any other name
// is logged and ignored.
#pragma once

#include <memory>
#include <string>

namespace eng {

class RecordingHost;

class HostBackend {
public:
    virtual ~HostBackend() = default;
    // `name` is always one of the known requests.
    virtual void call(const std::string& name) = 0;
    // One simulation step of `dt` seconds has passed.
    virtual void update(float dt) { (void)dt; }
};

class Host {
public:
    static constexpr const char* kShowFullAd = "showFullAd";
    static constexpr const char* kShowExitDialog = "showExitDialog";
    static constexpr const char* kOpenKeyBackDialog = "OpenKeyBackDialog";

    static bool isKnownRequest(const std::string& name);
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
