/*
 * Records each request the game makes by name, then answers it by opening a dialog through the
 * callback or by writing a log line.
 */
#include "desktop/desktop_host.h"

#include "Classes/HostRequests.h"
#include "engine/base/log.h"

namespace desk {

DesktopHost::DesktopHost(std::function<double()> clock, OpenDialog openDialog, bool childLock)
    : clock_(std::move(clock)), openDialog_(std::move(openDialog)), childLock_(childLock) {}

void DesktopHost::call(const std::string& name) {
    // Recorded before the name is looked at, so unknown requests are kept too. Without a clock the
    // time is 0.
    calls_.push_back({clock_ ? clock_() : 0.0, name});
    if (name == game::kShowFullAd) {
        eng::log("host: showFullAd (the desktop build shows no advertisement)");
    } else if (name == game::kShowExitDialog && childLock_) {
        eng::log("host: showExitDialog (the child lock asks nothing; Ctrl+Shift+Q quits)");
    } else if (name == game::kShowExitDialog) {
        openDialog_(HostDialog::Kind::Exit);
    } else if (name == game::kOpenKeyBackDialog) {
        // The child lock does not hold this one back.
        openDialog_(HostDialog::Kind::BackToLevels);
    } else {
        eng::log("host: the desktop has no answer to \"%s\"", name.c_str());
    }
}

}  // namespace desk
