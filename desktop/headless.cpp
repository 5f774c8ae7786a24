/*
 * Steps a session in a plain loop that waits for no clock: script events that are due go in first,
 * then the driver's input, then one advance(). The ways to end are checked before the step, never
 * after it.
 */
#include "desktop/headless.h"

#include "engine/base/log.h"

namespace desk {

int runHeadless(Session& session, const HeadlessPlan& plan) {
    using T = StepEvent::Type;
    int code = 0;
    // A copy, since next() uses the events up and the plan is const.
    ScriptEvents events = plan.events;
    const int64_t lastStep = events.lastStep();
    while (!session.quitRequested()) {
        if (plan.frames && session.tick() >= *plan.frames) break;
        while (!events.done() && events.peek().step <= session.tick()) {
            const StepEvent e = events.next();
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
        // A quit among the due events ends the run before the driver is asked again.
        if (session.quitRequested()) break;
        if (plan.driver) {
            if (std::optional<int> end = plan.driver(session)) {
                // A driver's 0 leaves the 1 of a failed shot or dump in place.
                if (*end != 0) code = *end;
                break;
            }
        }
        // Without a frame limit or a driver the run ends with its script.
        if (!plan.frames && !plan.driver && events.done() && session.tick() >= lastStep) break;
        session.advance();
    }
    return code;
}

}  // namespace desk
