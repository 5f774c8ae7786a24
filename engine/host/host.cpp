/*
 * Holds the one backend shared by the whole program and passes requests and time steps to it. The
 * slot is never left empty, so the calls here use it without a null check.
 */
#include "engine/host/host.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/host/recording_host.h"

namespace eng {
namespace {

std::unique_ptr<HostBackend>& installed() {
    static std::unique_ptr<HostBackend> backend = std::make_unique<RecordingHost>();
    return backend;
}

}  // namespace

void Host::request(const std::string& name) {
    if (name.empty()) {
        warn("host: a request without a name ignored");
        return;
    }
    installed()->call(name);
}

void Host::setBackend(std::unique_ptr<HostBackend> backend) {
    // The old backend is destroyed here, so references and pointers got earlier from backend() or
    // recording() dangle.
    installed() = backend ? std::move(backend) : std::make_unique<RecordingHost>();
}

HostBackend& Host::backend() {
    return *installed();
}

RecordingHost* Host::recording() {
    return dynamic_cast<RecordingHost*>(installed().get());
}

void Host::update(float dt) {
    installed()->update(dt);
}

size_t RecordingHost::count(const std::string& name) const {
    return size_t(std::count_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.name == name; }));
}

}  // namespace eng
