/*
 * Tests the script text format from both sides and then the events made from it. Tables of single
 * cases go through parseScript: good lines must give one command with the right fields, and bad
 * ones an error with its line number and no commands at all. The remaining tests cover whole
 * scripts, with their seed, comments and limits, and pass parsed commands through stepAt and
 * expandScript to check steps, positions and order at 60 steps a second.
 */
#include "desktop/script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <string>

#include "desktop/script_events.h"

namespace desk {
namespace {

// A case's name in test lists: its line, letters and digits only.
std::string caseName(const char* text) {
    std::string name;
    // The cast is needed because isalnum is undefined for negative values, which bytes such as
    // those of a byte order mark become where char is signed. "9 quit" turns into "9_quit".
    for (const char* c = text; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

// One good line and the command it must become. Fields that the command does not use are expected
// at zero or empty, so a value leaking into the wrong field fails too.
struct ValidCase {
    const char* text;
    CommandKind kind;
    double t;
    eng::Vec2 from, to;
    double seconds;
    const char* file;
};
// GoogleTest finds this overload through the argument's namespace and uses it to print the
// parameter. Its fallback dumps the raw bytes, pointers included, which can differ from run to
// run.
void PrintTo(const ValidCase& c, std::ostream* os) {
    *os << caseName(c.text);
}

class ValidLine : public testing::TestWithParam<ValidCase> {};

TEST_P(ValidLine, ParsesToOneCommand) {
    const ValidCase& c = GetParam();
    ParsedScript p = parseScript(c.text);
    // Stops here on an error, and on a wrong count just below, so that commands[0] is read only
    // when it exists.
    ASSERT_FALSE(p.error) << p.error->describe();
    ASSERT_EQ(p.script.commands.size(), 1u);
    const ScriptCommand& cmd = p.script.commands[0];
    EXPECT_EQ(cmd.kind, c.kind);
    EXPECT_DOUBLE_EQ(cmd.t, c.t);
    // Positions are compared exactly, which works because the table uses values a float holds
    // exactly, such as -3.5 and 100.
    EXPECT_EQ(cmd.from, c.from);
    EXPECT_EQ(cmd.to, c.to);
    EXPECT_DOUBLE_EQ(cmd.seconds, c.seconds);
    EXPECT_EQ(cmd.file, c.file);
    EXPECT_EQ(cmd.line, 1);
}

// Beyond one line for each command, the cases mix in tabs, repeated and outer spaces, an exponent,
// a trailing comment and a carriage return left from a Windows line ending. None of these may end
// up in a value: "8 dump state.json\r" must give the file "state.json".
INSTANTIATE_TEST_SUITE_P(
    Script, ValidLine,
    testing::Values(ValidCase{"0 down 512 384", CommandKind::Down, 0, {512, 384}, {}, 0, ""},
                    ValidCase{"1.25 move -3.5 1e2", CommandKind::Move, 1.25, {-3.5f, 100}, {}, 0, ""},
                    ValidCase{"  2\tup   0 768  ", CommandKind::Up, 2, {0, 768}, {}, 0, ""},
                    ValidCase{"3 drag 10 20 30 40 0.5", CommandKind::Drag, 3, {10, 20}, {30, 40}, 0.5, ""},
                    ValidCase{"4 key back", CommandKind::KeyBack, 4, {}, {}, 0, ""},
                    ValidCase{"5 background", CommandKind::Background, 5, {}, {}, 0, ""},
                    ValidCase{"6 foreground # back again", CommandKind::Foreground, 6, {}, {}, 0, ""},
                    ValidCase{"7 shot out/title.png", CommandKind::Shot, 7, {}, {}, 0, "out/title.png"},
                    ValidCase{"8 dump state.json\r", CommandKind::Dump, 8, {}, {}, 0, "state.json"},
                    ValidCase{"9 quit", CommandKind::Quit, 9, {}, {}, 0, ""}));

struct BadCase {
    const char* text;
    int line;
    const char* message;  // part of the message
};
void PrintTo(const BadCase& c, std::ostream* os) {
    *os << caseName(c.text);
}

class MalformedLine : public testing::TestWithParam<BadCase> {};

TEST_P(MalformedLine, NamesTheLineAndTheFault) {
    const BadCase& c = GetParam();
    ParsedScript p = parseScript(c.text);
    // The checks below read through p.error, so the test has to stop when there is none.
    ASSERT_TRUE(p.error) << c.text;
    EXPECT_EQ(p.error->line, c.line);
    EXPECT_NE(p.error->message.find(c.message), std::string::npos) << p.error->message;
    // rfind with position 0 can match only at the very start, which makes this a "begins with"
    // check.
    EXPECT_EQ(p.error->describe().rfind("line " + std::to_string(c.line) + ": ", 0), 0u);
    // Commands read before the bad line are dropped as well: in "1 down 1 1\n2 up 1 1 1\n3 quit"
    // the first line is good, yet no command is left.
    EXPECT_TRUE(p.script.commands.empty()) << "nothing of a broken script may run";
}

INSTANTIATE_TEST_SUITE_P(
    Script, MalformedLine,
    testing::Values(
        BadCase{"soon down 1 2", 1, "'soon' is not a time"}, BadCase{"-1 down 1 2", 1, "negative"},
        BadCase{"1", 1, "without a command"}, BadCase{"1 jump 3 4", 1, "unknown command 'jump'"},
        BadCase{"1 down 3", 1, "'down' takes X Y, got 1 value"},
        BadCase{"1 up 3 4 5", 1, "'up' takes X Y, got 3 values"},
        BadCase{"1 move x 4", 1, "'x' is not a number"}, BadCase{"1 down nan 4", 1, "'nan' is not a number"},
        BadCase{"1 drag 1 2 3 4", 1, "'drag' takes X1 Y1 X2 Y2 SECONDS"},
        BadCase{"1 drag 1 2 3 4 -1", 1, "drag time -1 is negative"},
        BadCase{"1 key home", 1, "unknown key 'home'"}, BadCase{"1 key", 1, "'key' takes back"},
        BadCase{"1 quit now", 1, "'quit' takes nothing"},
        BadCase{"1 background now", 1, "'background' takes nothing, got 1 value"},
        BadCase{"1 foreground 2 3", 1, "'foreground' takes nothing, got 2 values"},
        BadCase{"1 drag 1 2 3 4 soon", 1, "'soon' is not a number ('drag' takes X1 Y1 X2 Y2 SECONDS)"},
        BadCase{"1 shot", 1, "'shot' takes FILE.png, got 0 values"},
        BadCase{"1 dump a.json b.json", 1, "'dump' takes FILE.json, got 2 values"},
        BadCase{"1 up 3 # 4", 1, "'up' takes X Y, got 1 value"},
        BadCase{"1 shot title.jpg", 1, "ending in .png"}, BadCase{"1 dump .json", 1, "ending in .json"},
        BadCase{"# ok\n\n2 quit\n1 down 1 1", 4, "comes before the previous"},
        BadCase{"1 down 1 1\n2 up 1 1 1\n3 quit", 2, "'up' takes"},
        BadCase{"# seed -4", 1, "seed '-4' is not a whole number"},
        BadCase{"# seed 1\n# seed 2", 2, "a second seed line"},
        // Numbers past what a run can hold.
        BadCase{"1.537228672809129e+17 drag 1 1 2 2 100", 1, "past the longest run"},
        BadCase{"1e20 quit", 1, "time 1e20 is past the longest run (86400 s)"},
        BadCase{"86400.5 quit", 1, "past the longest run"},
        BadCase{"0 drag 1 1 2 2 1e8", 1, "drag time 1e8 is longer than 600 s"},
        BadCase{"0 down 1e9 4", 1, "coordinate 1e9 is outside -100000 to 100000"},
        BadCase{"0 drag 1 1 2 -1e6 1", 1, "coordinate -1e6 is outside"},
        BadCase{"\xEF\xBB\xBF# seed 1\n1 jump", 2, "unknown command 'jump'"}));

TEST(Script, TheLimitsThemselvesAndAByteOrderMarkAreAccepted) {
    // Each value sits exactly on its limit: 600 s for a drag, 100000 either way for a coordinate,
    // 86400 s for a time. The seed shares the first line with the byte order mark, so it is found
    // only if the mark is skipped.
    const ParsedScript p = parseScript("\xEF\xBB\xBF# seed 9\n0 drag 0 0 100000 -100000 600\n86400 quit\n");
    ASSERT_FALSE(p.error) << p.error->describe();
    EXPECT_EQ(p.script.seed, 9u);
    ASSERT_EQ(p.script.commands.size(), 2u);
    EXPECT_EQ(p.script.commands[0].seconds, 600);
    const auto events = expandScript(p.script);
    // The drag ends long before the quit, so nothing runs out of order.
    EXPECT_EQ(events.back().type, StepEvent::Type::Quit);
    EXPECT_EQ(events.back().step, 86400 * 60);
    // The strict comparison lets neighbours share a step, as the drag's last move and its up do.
    EXPECT_TRUE(std::is_sorted(events.begin(), events.end(),
                               [](const StepEvent& a, const StepEvent& b) { return a.step < b.step; }));
}

TEST(Script, CommentsBlankLinesAndSeed) {
    // The seed is the largest 32-bit unsigned value. The last line also starts with "# seed" but
    // goes on with ordinary words, so it is a plain comment and not a second seed.
    ParsedScript p = parseScript(
        "# a recording\n# seed 4294967295\n\n   \n0.5 down 1 2 # press\n# seed the dough later\n");
    ASSERT_FALSE(p.error) << p.error->describe();
    ASSERT_TRUE(p.script.seed);
    EXPECT_EQ(*p.script.seed, 4294967295u);
    ASSERT_EQ(p.script.commands.size(), 1u);
    // The two comments, the empty line and the line of spaces are all counted before it.
    EXPECT_EQ(p.script.commands[0].line, 5);
    EXPECT_FALSE(parseScript("1 quit").script.seed);
    EXPECT_TRUE(parseScript("").script.commands.empty());
}

// Times are multiplied by 60 and rounded: 0.0167 gives 1.002 and so step 1, 0.0083 gives 0.498 and
// so step 0. The last case guards against a tiny loss in the division pulling step 61 down to 60.
TEST(Script, TimesFallOnTheNearestStep) {
    EXPECT_EQ(stepAt(0), 0);
    EXPECT_EQ(stepAt(1), 60);
    EXPECT_EQ(stepAt(0.0167), 1);  // as a recording writes 1/60
    EXPECT_EQ(stepAt(0.0083), 0);
    EXPECT_EQ(stepAt(0.5), 30);
    EXPECT_EQ(stepAt(61.0 / 60.0), 61);
}

TEST(Script, DragIsADownAMoveEveryStepAndAnUp) {
    ParsedScript p = parseScript("1 drag 0 0 60 30 0.05\n1 key back");
    ASSERT_FALSE(p.error);
    auto ev = expandScript(p.script);
    using T = StepEvent::Type;
    // 0.05 s is three steps: moves at 61, 62, 63, the up at 63.
    ASSERT_EQ(ev.size(), 6u);
    EXPECT_EQ(ev[0].type, T::Down);
    EXPECT_EQ(ev[0].step, 60);
    EXPECT_EQ(ev[0].pos, eng::Vec2(0, 0));
    EXPECT_EQ(ev[1].type, T::KeyBack) << "a later line at the same step keeps its order after the down";
    EXPECT_EQ(ev[1].step, 60);
    EXPECT_EQ(ev[2].step, 61);
    // A third of the way from (0, 0) to (60, 30). One third has no exact float, hence the tolerant
    // comparison; the end point below is compared exactly.
    EXPECT_FLOAT_EQ(ev[2].pos.x, 20);
    EXPECT_FLOAT_EQ(ev[2].pos.y, 10);
    EXPECT_EQ(ev[3].step, 62);
    EXPECT_FLOAT_EQ(ev[3].pos.x, 40);
    EXPECT_EQ(ev[4].type, T::Move);
    EXPECT_EQ(ev[4].pos, eng::Vec2(60, 30));
    EXPECT_EQ(ev[5].type, T::Up);
    EXPECT_EQ(ev[5].step, 63);
    EXPECT_EQ(ev[5].pos, eng::Vec2(60, 30));
}

// The drag covers steps 0 to 6, so the shot and dump at step 3 fall inside it, and the quit comes
// at step 12.
TEST(Script, EventsOfOverlappingCommandsAreOrderedBySteps) {
    ParsedScript p = parseScript("0 drag 0 0 10 0 0.1\n0.05 shot a.png\n0.05 dump b.json\n0.2 quit");
    ASSERT_FALSE(p.error);
    auto ev = expandScript(p.script);
    for (size_t i = 1; i < ev.size(); ++i) EXPECT_LE(ev[i - 1].step, ev[i].step);
    auto shot = std::find_if(ev.begin(), ev.end(), [](auto& e) { return e.type == StepEvent::Type::Shot; });
    ASSERT_NE(shot, ev.end());
    EXPECT_EQ(shot->step, 3);
    EXPECT_EQ(shot->file, "a.png");
    // The drag's own move at step 3 comes from an earlier line and so precedes the shot, leaving
    // nothing between shot and dump.
    EXPECT_EQ((shot + 1)->type, StepEvent::Type::Dump);
    EXPECT_EQ(ev.back().type, StepEvent::Type::Quit);
    EXPECT_EQ(ev.back().step, 12);
}

}  // namespace
}  // namespace desk
