/*
 * Each function forwards one fixed request to the host through eng::Host and returns nothing.
 */
#include "HostRequests.h"

#include "engine/host/host.h"

namespace game {

void requestFullAd() {
    eng::Host::request(kShowFullAd);
}
void requestExitDialog() {
    eng::Host::request(kShowExitDialog);
}
void requestBackKeyDialog() {
    eng::Host::request(kOpenKeyBackDialog);
}

}  // namespace game
