// Any text through the replay script parser: a script that parses has its
// commands in time order and within the documented ranges, and its events
// come in step order, however long its drags.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "desktop/script_events.h"
#include "fuzz/quiet_log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    const desk::ParsedScript parsed =
        desk::parseScript(std::string_view(reinterpret_cast<const char*>(data), size));
    if (parsed.error) {
        if (parsed.error->message.empty()) std::abort();
        return 0;
    }
    double last = 0;
    for (const desk::ScriptCommand& c : parsed.script.commands) {
        if (!(c.t >= last && c.t <= desk::kMaxScriptSeconds)) std::abort();
        if (!(c.seconds >= 0 && c.seconds <= desk::kMaxDragSeconds)) std::abort();
        for (float v : {c.from.x, c.from.y, c.to.x, c.to.y})
            if (!(std::fabs(v) <= desk::kMaxCoordinate)) std::abort();
        last = c.t;
    }
    // Long drags make millions of moves: the first of them are walked, and the
    // stream never holds more than one cursor a command.
    const size_t commands = parsed.script.commands.size();
    desk::ScriptEvents events(parsed.script);
    int64_t step = 0;
    for (int walked = 0; !events.done() && walked < 200000; ++walked) {
        const desk::StepEvent e = events.next();
        if (e.step < step || e.step > events.lastStep() || events.held() > commands) std::abort();
        step = e.step;
    }
    return 0;
}
