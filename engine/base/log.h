// The engine's log: printf-style lines to stderr, or to a sink a test installs.
// One line per call; a trailing newline is added by the default sink.
//
// A line is a diagnostic (log) or a warning (warn): something missing, broken
// or refused. Every sink receives both; the default sink can keep the
// diagnostics off the terminal (showDiagnostics), never the warnings.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace eng {

void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void warn(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Whether the default sink writes diagnostics to stderr (it does unless told otherwise).
void showDiagnostics(bool on);

using LogSink = std::function<void(const std::string& line)>;

// Replaces the sink; an empty function restores the default (stderr).
void setLogSink(LogSink sink);

// Captures every line logged while it lives (and keeps them off stderr).
// Captures nest: when one ends, the sink it replaced is back.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    // True if any captured line contains the text.
    bool contains(const std::string& text) const;
    void clear() { lines_.clear(); }

  private:
    std::vector<std::string> lines_;
    LogSink previous_;
};

}  // namespace eng
