// The desktop's answers to the game's host requests. "showExitDialog" and
// "OpenKeyBackDialog" open the modal dialog; "showFullAd" shows nothing (the
// desktop build carries no advertising) and is only logged. Every request is
// written down with the time it came at, for state dumps. Under the child
// lock "showExitDialog" is written down but asks nothing.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "desktop/host_dialog.h"
#include "desktop/state_dump.h"
#include "engine/host/host.h"

namespace desk {

class DesktopHost : public eng::HostBackend {
  public:
    using OpenDialog = std::function<void(HostDialog::Kind)>;
    DesktopHost(std::function<double()> clock, OpenDialog openDialog, bool childLock = false);

    void call(const std::string& name) override;
    const std::vector<HostCallRecord>& calls() const { return calls_; }

  private:
    std::function<double()> clock_;
    OpenDialog openDialog_;
    bool childLock_ = false;
    std::vector<HostCallRecord> calls_;
};

}  // namespace desk
