/*
 * Turns SIGTERM and SIGINT into a polled flag; the handler only stores a sig_atomic_t, which
 * signal handlers may do.
 */
#include "desktop/stop_signals.h"

#include <csignal>

namespace desk {
namespace {

volatile std::sig_atomic_t stopped = 0;

void onStop(int) {
    stopped = 1;
}

}  // namespace

void catchStopSignals() {
    std::signal(SIGTERM, onStop);
    std::signal(SIGINT, onStop);
}

bool stopSignalled() {
    return stopped != 0;
}

}  // namespace desk
