#include "engine/base/log.h"

#include <cstdarg>
#include <cstdio>

namespace eng {
namespace {
LogSink& currentSink() {
    static LogSink sink;
    return sink;
}
}  // namespace

void log(const char* fmt, ...) {
    char buf[1024];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, args);
    va_end(args);
    if (currentSink()) {
        currentSink()(buf);
    } else {
        std::fprintf(stderr, "%s\n", buf);
    }
}

void setLogSink(LogSink sink) { currentSink() = std::move(sink); }

LogCapture::LogCapture() {
    setLogSink([this](const std::string& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() { setLogSink({}); }

bool LogCapture::contains(const std::string& text) const {
    for (const auto& l : lines_) {
        if (l.find(text) != std::string::npos) return true;
    }
    return false;
}

}  // namespace eng
