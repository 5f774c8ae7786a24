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
    va_list again;
    va_copy(again, args);
    const int n = std::vsnprintf(buf, sizeof buf, fmt, args);
    va_end(args);
    std::string line;
    if (n >= static_cast<int>(sizeof buf)) {
        // Long paths and names are kept whole.
        line.resize(static_cast<size_t>(n) + 1);
        std::vsnprintf(line.data(), line.size(), fmt, again);
        line.resize(static_cast<size_t>(n));
    } else {
        line = n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
    }
    va_end(again);
    if (currentSink()) {
        // A copy: the sink may replace itself while it runs.
        const LogSink sink = currentSink();
        sink(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

void setLogSink(LogSink sink) {
    currentSink() = std::move(sink);
}

LogCapture::LogCapture() : previous_(currentSink()) {
    setLogSink([this](const std::string& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() {
    setLogSink(std::move(previous_));
}

bool LogCapture::contains(const std::string& text) const {
    for (const auto& l : lines_) {
        if (l.find(text) != std::string::npos) return true;
    }
    return false;
}

}  // namespace eng
