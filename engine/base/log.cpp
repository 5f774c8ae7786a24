/*
 * Formats a printf-style line and hands it to the installed sink, or to stderr when there is none.
 * log and warn differ only in the flag they pass to emit, which lets a warning through while
 * diagnostics are hidden. LogCapture puts itself in as the sink and restores the one before it, so
 * nested captures must end in reverse order.
 */
#include "engine/base/log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

namespace eng {
namespace {
LogSink& currentSink() {
    static LogSink sink;
    return sink;
}

std::atomic<bool> diagnosticsShown{true};

std::string format(const char* fmt, va_list args) {
    char buf[1024];
    va_list again;
    // The first vsnprintf uses up args, so a second pass needs its own copy.
    va_copy(again, args);
    const int n = std::vsnprintf(buf, sizeof buf, fmt, args);
    std::string line;
    // n leaves out the closing zero: 1023 characters fit, 1024 do not.
    if (n >= static_cast<int>(sizeof buf)) {
        // Long paths and names are kept whole.
        line.resize(static_cast<size_t>(n) + 1);
        std::vsnprintf(line.data(), line.size(), fmt, again);
        line.resize(static_cast<size_t>(n));
    } else {
        // A negative n, a formatting error, gives an empty line.
        line = n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
    }
    va_end(again);
    return line;
}

void emit(const std::string& line, bool warning) {
    if (currentSink()) {
        // A copy: the sink may replace itself while it runs.
        const LogSink sink = currentSink();
        sink(line);
    } else if (warning || diagnosticsShown) {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

}  // namespace

void log(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    const std::string line = format(fmt, args);
    va_end(args);
    emit(line, false);
}

void warn(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    const std::string line = format(fmt, args);
    va_end(args);
    emit(line, true);
}

void showDiagnostics(bool on) {
    diagnosticsShown = on;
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
