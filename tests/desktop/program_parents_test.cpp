// The options for parents, schools and packagers, through the real program:
// every level open for a run, the terminal kept quiet, the version.
#include "tests/desktop/program_fixture.h"

namespace {

// Title, play, the level strip dragged to its far end, a tap on the button at
// `x` (level 6 at 422, level 7 at 812) and a dump once its scene is in.
std::string pickAtFarEnd(int x, const std::string& dump) {
    return "1 down 512 300\n1.05 up 512 300\n4.5 drag 1000 400 -1100 400 0.5\n5.5 down " + std::to_string(x) +
           " 240\n5.55 up " + std::to_string(x) + " 240\n7.5 dump " + dump + "\n8 quit\n";
}

TEST_F(ProgramTest, UnlockAllOpensLevelsSixAndSevenFromAFreshFolderAndStoresNothing) {
    // The stored flags of a fresh folder after a plain run of the same length.
    write("plain.txt", "8 quit\n");
    ASSERT_EQ(run("--script " + path("plain.txt"), "plain").code, 0);
    const std::string freshSettings = read("plain/settings.xml");
    ASSERT_NE(freshSettings.find("Level_Compelet_7"), std::string::npos) << freshSettings;

    const struct {
        int x;
        const char* level;
    } levels[] = {{422, "Level_6"}, {812, "Level_7"}};
    for (const auto& l : levels) {
        const std::string tag = l.level;
        write(tag + ".txt", pickAtFarEnd(l.x, path(tag + ".json")));
        Outcome open = run("--unlock-all --script " + path(tag + ".txt"), tag);
        ASSERT_EQ(open.code, 0) << open.output;
        const std::string dump = read(tag + ".json");
        EXPECT_NE(dump.find("\"name\": \"" + tag + "\""), std::string::npos) << tag << " did not start";
        EXPECT_EQ(read(tag + "/settings.xml"), freshSettings) << "--unlock-all stored something";
        EXPECT_NE(section(dump, "settings", "host").find("\"Level_Compelet_7\": false"), std::string::npos);

        // Without it, the same taps leave the level select as it was.
        Outcome locked = run("--script " + path(tag + ".txt"), tag + "-locked");
        ASSERT_EQ(locked.code, 0) << locked.output;
        EXPECT_EQ(read(tag + ".json").find("\"name\": \"" + tag + "\""), std::string::npos)
            << tag << " opened while locked";
    }
    // Level 7 with no baked pizza in the folder serves the plain one.
    write("eat.txt", pickAtFarEnd(812, path("eat.json")));
    EXPECT_NE(run("--unlock-all --script " + path("eat.txt"), "eat").output.find("no saved pizza"),
              std::string::npos);
}

// A window on SDL's dummy driver: the game's diagnostics (a tap's "Vec2(...)")
// reach the terminal only with --verbose or the config key; a warning (a damaged
// settings file) always does.
TEST_F(ProgramTest, AWindowRunLogsDiagnosticsOnlyWhenVerbose) {
    write("tap.txt", "1 down 300 300\n1.05 up 300 300\n1.5 quit\n");
    write("verbose.conf", "verbose = yes\n");
    write("quiet.conf", "# nothing\n");
    const struct {
        const char* label;
        std::string config, args;
        bool diagnostics;
    } cases[] = {
        {"plain", "quiet.conf", "", false},
        {"--verbose", "quiet.conf", "--verbose", true},
        {"config", "verbose.conf", "", true},
        {"config undone", "verbose.conf", "--verbose=no", false},
    };
    for (const auto& c : cases) {
        const std::string data = std::string("data-") + c.label;
        fs::create_directories(path(data));
        write(data + "/settings.xml", "<?xml version=\"1.0\"?>\n<userDefaultRoot><Level_Compelet_1>tr");
        const std::string env = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME='" +
                                path("none") + "' CRUSTLING_SYSTEM_CONFIG='" + path(c.config) + "'";
        Outcome r = runCommand(env, "--nosound --assets '" CRUSTLING_ASSETS_DIR "' --data-dir '" +
                                        path(data) + "' --script " + path("tap.txt") + " " + c.args);
        ASSERT_EQ(r.code, 0) << c.label << ": " << r.output;
        EXPECT_EQ(r.output.find("Vec2(300.00,300.00)") != std::string::npos, c.diagnostics)
            << c.label << ": " << r.output;
        EXPECT_EQ(r.output.find("writable folder") != std::string::npos, c.diagnostics) << c.label;
        EXPECT_NE(r.output.find("is damaged"), std::string::npos) << c.label << ": " << r.output;
    }
}

// Headless runs are for scripts and replays: they log as they always did.
TEST_F(ProgramTest, AHeadlessRunLogsItsDiagnostics) {
    write("tap.txt", "1 down 300 300\n1.05 up 300 300\n1.5 quit\n");
    Outcome r = run("--script " + path("tap.txt"), "data");
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("Vec2(300.00,300.00)"), std::string::npos) << r.output;
}

TEST_F(ProgramTest, VersionPrintsTheNameAndVersionAndRunsNothing) {
    for (const char* args : {"--version", "--version --frames 5", "--seed 3 --version"}) {
        Outcome r = runCommand("", args);
        EXPECT_EQ(r.code, 0) << args;
        EXPECT_EQ(r.output, "crustling " CRUSTLING_VERSION "\n") << args;
    }
    Outcome bad = runCommand("", "--version=yes");
    EXPECT_EQ(bad.code, 2);
    EXPECT_NE(bad.output.find("--version takes no value"), std::string::npos) << bad.output;
}

}  // namespace
