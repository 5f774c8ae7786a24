// Keeps the readers' log lines off stderr, so a run prints only libFuzzer's own.
#pragma once

#include "engine/base/log.h"

namespace fuzz {

inline void quietLog() {
    static const bool once = (eng::setLogSink([](const std::string&) {}), true);
    (void)once;
}

}  // namespace fuzz
