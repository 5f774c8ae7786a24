// Any text through the replay script parser: a script that parses has its
// commands in time order and within the documented ranges, and expands into
// steps in order.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "desktop/script.h"
#include "fuzz/quiet_log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    const desk::ParsedScript parsed =
        desk::parseScript(std::string_view(reinterpret_cast<const char*>(data), size));
    if (parsed.error) {
        if (parsed.error->message.empty()) std::abort();
        return 0;
    }
    double last = 0, dragSeconds = 0;
    for (const desk::ScriptCommand& c : parsed.script.commands) {
        if (!(c.t >= last && c.t <= desk::kMaxScriptSeconds)) std::abort();
        if (!(c.seconds >= 0 && c.seconds <= desk::kMaxDragSeconds)) std::abort();
        for (float v : {c.from.x, c.from.y, c.to.x, c.to.y})
            if (!(std::fabs(v) <= desk::kMaxCoordinate)) std::abort();
        last = c.t;
        dragSeconds += c.seconds;
    }
    // Long drags make millions of moves; the parser's ranges are what matter there.
    if (dragSeconds > 60) return 0;
    int64_t step = 0;
    for (const desk::StepEvent& e : desk::expandScript(parsed.script)) {
        if (e.step < step) std::abort();
        step = e.step;
    }
    return 0;
}
