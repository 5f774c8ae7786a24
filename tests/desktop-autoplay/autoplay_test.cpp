// The game played by itself, headless, from a fresh data folder: the whole
// road from the title to the last bite on several seeds, a replay of its
// recording, a course of a few levels, and the runs that cannot go on.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "autoplay_run.h"

namespace autoplaytest {
namespace {

namespace fs = std::filesystem;

// What every full run must leave: all seven levels open, the level select on
// show with every button lit, and the baked pizza with the decorated toppings.
void expectWholeRoad(const Outcome& r, const std::string& dump, const std::string& data) {
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("finished on LevelScreen"), std::string::npos) << r.output;
    EXPECT_EQ(screenOf(dump), "LevelScreen");
    for (int n = 1; n <= 7; ++n) EXPECT_EQ(opacityOf(dump, "Level_Icon_" + std::to_string(n)), 255) << n;
    std::ifstream in(fs::path(data) / "settings.xml");
    const std::string settings((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(unlockedIn(settings), (std::vector<int>{1, 2, 3, 4, 5, 6, 7})) << settings;
    expectToppingsInPicture((fs::path(data) / "Pizza_Img.png").string(), dump);
}

class AutoplayTest : public AutoplayRun {};

TEST_F(AutoplayTest, AFixedSeedPlaysEveryLevelUnlockingEachInTurn) {
    // A dump every second shows the flags as they are stored.
    // A dump every second shows the flags as they are stored; a shot beside each shows the plate.
    std::string script;
    for (int s = 1; s <= 300; ++s) {
        const std::string stem = path("dumps/" + std::to_string(1000 + s));
        script +=
            std::to_string(s) + " dump " + stem + ".json\n" + std::to_string(s) + " shot " + stem + ".png\n";
    }
    write("dumps.txt", script);
    fs::create_directories(path("dumps"));
    const Outcome r = run(
        "--autoplay --seed 7 --script " + path("dumps.txt") + " --dump-at-end " + path("end.json"), "data");
    expectWholeRoad(r, read("end.json"), path("data"));

    std::vector<fs::path> dumps;
    for (const auto& e : fs::directory_iterator(path("dumps")))
        if (e.path().extension() == ".json") dumps.push_back(e.path());
    std::sort(dumps.begin(), dumps.end());
    ASSERT_GT(dumps.size(), 60u);
    std::vector<int> seen{1};
    for (const fs::path& d : dumps) {
        std::ifstream in(d);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::vector<int> now = unlockedIn(text);
        if (now == seen) continue;
        // One more level at a time, the next one, stored while its predecessor
        // is on screen or just after it opened.
        std::vector<int> expected = seen;
        expected.push_back(seen.back() + 1);
        ASSERT_EQ(now, expected) << d;
        const std::string screen = screenOf(text);
        const int next = expected.back();
        EXPECT_TRUE(screen == "Level_" + std::to_string(next - 1) ||
                    screen == "Level_" + std::to_string(next))
            << "level " << next << " was unlocked on " << screen;
        seen = now;
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));

    // On level 7's plate: the pizza as served, and most of it gone by the last
    // frame before the popup dims the table.
    std::vector<fs::path> plate;
    for (const fs::path& d : dumps) {
        std::ifstream in(d);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (screenOf(text) == "Level_7" && opacityOf(text, "Popup_Bg") == 0)
            plate.push_back(fs::path(d).replace_extension(".png"));
    }
    ASSERT_GE(plate.size(), 2u);
    auto pizzaPixels = [](const fs::path& shot) {
        const eng::TexturePtr t = decodeFile(shot.string());
        int n = 0;
        if (!t) return -1;
        // Crust, cheese and sauce are warm; the plate under them is white and pink.
        for (int y = 768 - 419 - 140; y < 768 - 419 + 140; y += 2)
            for (int x = 512 - 140; x < 512 + 140; x += 2) {
                const auto c = rgbaAt(*t, x, y);
                n += c[0] > 150 && c[2] < 130;
            }
        return n;
    };
    const int served = pizzaPixels(plate.front()), eaten = pizzaPixels(plate.back());
    EXPECT_GT(served, 5000) << plate.front();
    EXPECT_LT(eaten, served / 2) << plate.back();
}

class AutoplaySeeds : public AutoplayRun, public testing::WithParamInterface<uint32_t> {};

TEST_P(AutoplaySeeds, TheWholeRoadWorksOnThisSeedToo) {
    const Outcome r =
        run("--autoplay --seed " + std::to_string(GetParam()) + " --dump-at-end " + path("end.json"), "data");
    expectWholeRoad(r, read("end.json"), path("data"));
}

INSTANTIATE_TEST_SUITE_P(OtherSeeds, AutoplaySeeds, testing::Values(1u, 2024u, 3999999999u));

TEST_F(AutoplayTest, TheRecordingOfAnAutoplayReplaysToTheSameDump) {
    const Outcome a = run(
        "--autoplay --seed 11 --record " + path("run.txt") + " --dump-at-end " + path("auto.json"), "first");
    ASSERT_EQ(a.code, 0) << a.output;
    const std::string recording = read("run.txt");
    ASSERT_NE(recording.find("\n# seed 11\n"), std::string::npos) << recording.substr(0, 120);
    EXPECT_GT(std::count(recording.begin(), recording.end(), '\n'), 1000);

    const Outcome b = run("--script " + path("run.txt") + " --dump-at-end " + path("replay.json"), "second");
    ASSERT_EQ(b.code, 0) << b.output;
    const std::string first = read("auto.json"), second = read("replay.json");
    EXPECT_EQ(screenOf(first), "LevelScreen");
    EXPECT_EQ(first, second);
    EXPECT_EQ(read("first/settings.xml"), read("second/settings.xml"));
}

TEST_F(AutoplayTest, ACourseOfTwoLevelsEndsOnTheLevelSelectWithTheNextOneOpen) {
    unlocked("data", 3);
    const Outcome r = run(
        "--autoplay --seed 5 --autoplay-from 3 --autoplay-to 4 --dump-at-end " + path("end.json"), "data");
    ASSERT_EQ(r.code, 0) << r.output;
    const std::string dump = read("end.json");
    EXPECT_EQ(screenOf(dump), "LevelScreen");
    EXPECT_EQ(unlockedIn(dump), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_NE(r.output.find("Level_3"), std::string::npos);
    EXPECT_NE(r.output.find("Level_4"), std::string::npos);
    EXPECT_EQ(r.output.find("Level_5"), std::string::npos);
}

TEST_F(AutoplayTest, ALockedLevelStopsTheRunNamingTheScreenAndTheReason) {
    const Outcome r = run("--autoplay --autoplay-from 3", "data");
    EXPECT_EQ(r.code, 5);
    EXPECT_NE(r.output.find("autoplay stopped on LevelScreen"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("level 3 is locked"), std::string::npos) << r.output;
}

TEST_F(AutoplayTest, AWaitThatNeverEndsStopsTheRunNamingWhatItWaitedFor) {
    // A broken play button picture in the data folder hides the button: there is nothing to tap.
    write("data/Main_play_btn.png", "not a picture");
    const Outcome r = run("--autoplay", "data");
    EXPECT_EQ(r.code, 5);
    EXPECT_NE(r.output.find("autoplay stopped on MainScreen"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("waited 30 s for the play button"), std::string::npos) << r.output;
}

TEST_F(AutoplayTest, OptionsThatCannotGoTogetherAreRefusedBeforeAnythingRuns) {
    write("touch.txt", "1 down 512 300\n1.1 up 512 300\n");
    const struct {
        std::string args;
        std::string message;
    } cases[] = {
        {"--autoplay --script " + path("touch.txt"), "may only hold shot, dump and quit"},
        {"--autoplay --autoplay-from 5 --autoplay-to 3", "--autoplay-from 5 comes after --autoplay-to 3"},
        {"--autoplay --autoplay-to 8", "--autoplay-to '8' is not a level"},
        {"--autoplay --autoplay-speed 0", "--autoplay-speed '0' is not a number"},
        {"--autoplay-speed 2 --frames 5", "go with --autoplay"},
        {"--autoplay=yes", "--autoplay takes no value"},
    };
    for (const auto& c : cases) {
        const Outcome r = run(c.args, "data");
        EXPECT_EQ(r.code, 2) << c.args;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.args << "\n" << r.output;
        EXPECT_FALSE(fs::exists(path("data/settings.xml"))) << c.args;
    }
}

}  // namespace
}  // namespace autoplaytest
