/*
 * Drives a session step by step without a window: at each step the due script events run first,
 * then the driver, then the session advances.
 */
#include "desktop/headless.h"

#include "engine/base/log.h"

namespace desk {

int runHeadless(Session& session, const HeadlessPlan& plan) {
    using T = StepEvent::Type;
    int code = 0;
    size_t next = 0;
    int64_t lastStep = plan.events.empty() ? 0 : plan.events.back().step;
    while (!session.quitRequested()) {
        // Tested before the events, so with `frames` = 10 an event at step 10 is not run.
        if (plan.frames && session.tick() >= *plan.frames) break;
        // Relies on the events being sorted. Those due at the same step all run, even the ones
        // after a quit.
        while (next < plan.events.size() && plan.events[next].step <= session.tick()) {
            const StepEvent& e = plan.events[next++];
            if (e.type == T::Quit) {
                session.requestQuit();
            } else if (e.type == T::Shot) {
                if (session.saveShot(e.file)) {
                    eng::log("crustling: wrote %s", e.file.c_str());
                } else {
                    code = 1;
                }
            } else if (e.type == T::Dump) {
                if (!session.saveDump(e.file)) code = 1;
            } else {
                session.input(e);
            }
        }
        if (session.quitRequested()) break;
        if (plan.driver) {
            if (std::optional<int> end = plan.driver(session)) {
                // A driver ending with 0 does not wipe out the 1 left by a failed shot or dump.
                if (*end != 0) code = *end;
                break;
            }
        }
        // Without a frame limit or a driver the run ends with its script.
        if (!plan.frames && !plan.driver && next == plan.events.size() && session.tick() >= lastStep) break;
        session.advance();
    }
    return code;
}

}  // namespace desk
