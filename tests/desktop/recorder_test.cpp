/*
 * Checks that input events written out as script text come back unchanged through the parser,
 * which is what lets a recorded run be replayed. Events are added to a recorder, its text is
 * parsed and expanded, and steps, types and positions are compared one by one. Saving must write
 * exactly that text and report a path it cannot write.
 */
#include "desktop/recorder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "desktop/script_events.h"
#include "engine/base/log.h"
#include "engine/files/file_utils.h"

namespace desk {
namespace {

TEST(Recorder, WritesAScriptThatParsesBackToTheSameEvents) {
    using T = StepEvent::Type;
    // Times have four decimals, so each step must survive rounding: step 1 is written 0.0167, and
    // 0.0167 * 60 = 1.002 goes back to 1. Positions like 0.1f and 1/3 have no exact short decimal
    // form and show up too few digits.
    const std::vector<StepEvent> events = {
        {0, T::Down, {512, 384}, {}},      {1, T::Move, {512.3f, 383.0625f}, {}},
        {1, T::Move, {0.1f, 767.99f}, {}}, {2, T::Up, {1e-3f, 1.0f / 3.0f}, {}},
        {61, T::KeyBack, {}, {}},          {600, T::Background, {}, {}},
        {3601, T::Foreground, {}, {}},     {360000, T::Quit, {}, {}},
    };
    Recorder r(123456789u);
    for (const auto& e : events) r.add(e);
    EXPECT_EQ(r.text().substr(0, 1), "#");

    ParsedScript p = parseScript(r.text());
    ASSERT_FALSE(p.error) << p.error->describe() << "\n" << r.text();
    EXPECT_EQ(p.script.seed, 123456789u);
    auto back = expandScript(p.script);
    ASSERT_EQ(back.size(), events.size());
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(back[i].step, events[i].step) << i;
        EXPECT_EQ(back[i].type, events[i].type) << i;
        EXPECT_EQ(back[i].pos, events[i].pos) << i << ": coordinates must read back bit for bit";
    }
}

TEST(Recorder, LinesLookLikeHandWrittenOnes) {
    EXPECT_EQ(formatEvent({30, StepEvent::Type::Down, {512, 300}, {}}), "0.5000 down 512 300");
    EXPECT_EQ(formatEvent({90, StepEvent::Type::KeyBack, {}, {}}), "1.5000 key back");
    EXPECT_EQ(formatEvent({1, StepEvent::Type::Shot, {}, "a.png"}), "0.0167 shot a.png");
}

TEST(Recorder, SavesAtomicallyAndReportsFailure) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("crustling_rec_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    Recorder r(1);
    r.add({5, StepEvent::Type::Quit, {}, {}});
    std::string path = (dir / "run.txt").string();
    ASSERT_TRUE(r.save(path));
    auto bytes = eng::readFile(path);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), r.text());

    // Capturing starts after the good save, so the lines it holds can only come from the failed
    // one.
    eng::LogCapture log;
    EXPECT_FALSE(r.save((dir / "no/such/folder/run.txt").string()));
    EXPECT_FALSE(log.lines().empty());
    fs::remove_all(dir);
}

}  // namespace
}  // namespace desk
