// The log sink: printf-style lines, captured, silenced, and nested captures.
#include "engine/base/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eng {
namespace {

// Checks the process-wide log sink: how a line is formatted, who receives it and what is put back
// afterwards. log() and warn() hand a finished line to the sink in force, which is the default
// one, a function given to setLogSink(), or a LogCapture for as long as it lives. The sink and the
// diagnostics switch are shared by the whole program, so tests that change them set them back
// before they end.
struct FormatCase {
    const char* label;
    std::string (*emit)();  // logs one line and returns what it should read
};

const FormatCase kFormats[] = {
    {"plain",
     [] {
         log("ready");
         return std::string("ready");
     }},
    {"int and string",
     [] {
         log("picture: missing %s (%d)", "a.png", 3);
         return std::string("picture: missing a.png (3)");
     }},
    {"float precision",
     [] {
         log("%.2f s", 1.0 / 3);
         return std::string("0.33 s");
     }},
    {"percent sign",
     [] {
         log("100%% done");
         return std::string("100% done");
     }},
    {"empty",
     [] {
         log("%s", "");
         return std::string();
     }},
    {"longer than any buffer",
     [] {
         // Over 3000 characters must come through whole, so a formatter that cuts at a fixed size
         // fails here.
         const std::string name(3000, 'x');
         log("files: cannot write %s: gone", name.c_str());
         return "files: cannot write " + name + ": gone";
     }},
};

TEST(LogSink, FormatsOneLinePerCall) {
    for (const auto& c : kFormats) {
        SCOPED_TRACE(c.label);
        // A new capture on each pass, in place before the line is emitted, so the count of one
        // belongs to this case alone. The empty line counts as a line too.
        LogCapture logs;
        const std::string want = c.emit();
        ASSERT_EQ(logs.lines().size(), 1u);
        EXPECT_EQ(logs.lines()[0], want);
    }
}

TEST(LogSink, AnInstalledSinkTakesEveryLineAndAnEmptyOneSilences) {
    std::vector<std::string> seen;
    setLogSink([&](const std::string& line) { seen.push_back(line); });
    log("one %d", 1);
    log("two");
    // A function that does nothing is still an installed sink, so the line stops there and does
    // not fall through to the default one.
    setLogSink([](const std::string&) {});  // silence
    log("dropped");
    // An empty function takes the sink off. It must go before the test returns, because it holds a
    // reference to the local `seen`.
    setLogSink({});
    EXPECT_EQ(seen, (std::vector<std::string>{"one 1", "two"}));
}

TEST(LogSink, CapturesNestAndGiveTheOuterOneBackWhenTheyEnd) {
    LogCapture outer;
    log("before");
    {
        LogCapture inner;
        log("inside");
        // The innermost capture takes the line alone: "inside" is also missing from the outer list
        // checked below.
        EXPECT_EQ(inner.lines(), (std::vector<std::string>{"inside"}));
        EXPECT_TRUE(inner.contains("sid"));
        EXPECT_FALSE(inner.contains("before"));
    }
    log("after");
    EXPECT_EQ(outer.lines(), (std::vector<std::string>{"before", "after"}));
}

TEST(LogSink, ACaptureRestoresTheSinkItReplaced) {
    std::vector<std::string> seen;
    setLogSink([&](const std::string& line) { seen.push_back(line); });
    {
        // The capture covers the sink only for this block, and its destructor puts the same
        // function back, so "captured" never reaches `seen`.
        LogCapture logs;
        log("captured");
    }
    log("back to the sink");
    setLogSink({});
    EXPECT_EQ(seen, (std::vector<std::string>{"back to the sink"}));
}

// The terminal of a window run: diagnostics only when asked for, warnings always;
// a sink (a test's capture) gets both either way.
TEST(LogSink, TheDefaultSinkHoldsBackDiagnosticsButNeverWarnings) {
    struct Case {
        bool shown;
        const char* stderrText;
    };
    for (const Case c : {Case{true, "diagnostic 1\nwarning 2\n"}, Case{false, "warning 2\n"}}) {
        showDiagnostics(c.shown);
        // No capture or sink is installed yet, so these two lines go through the default sink to
        // stderr.
        testing::internal::CaptureStderr();
        log("diagnostic %d", 1);
        warn("warning %d", 2);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.stderrText) << c.shown;
        // From here the lines bypass the default sink, and with it the switch, so the diagnostic
        // arrives even in the pass that hides it.
        LogCapture logs;
        log("diagnostic");
        warn("warning");
        EXPECT_EQ(logs.lines(), (std::vector<std::string>{"diagnostic", "warning"})) << c.shown;
    }
    // The switch outlives the test, and the last pass left it off.
    showDiagnostics(true);
}

}  // namespace
}  // namespace eng
