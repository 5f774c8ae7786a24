/*
 * Gives argument lists to parseOptions and compares what comes back: the options when the line is
 * good, the error text when it is not. The on and off settings are compared as std::optional, so
 * the tables tell a setting never mentioned from one that was turned off. The help text is held
 * against the list from desktopSettingNames, and findAssets is run on real folders in the
 * temporary directory. No test here starts the program or depends on another.
 */
#include "desktop/options.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

namespace desk {
namespace {

TEST(Options, ReadsEveryOptionInBothForms) {
    ParsedOptions p =
        parseOptions({"--headless", "--seed", "7", "--frames=120", "--data-dir", "/tmp/d", "--assets=/a",
                      "--script", "in.txt", "--record", "out.txt", "--frame-stats=frames.txt"});
    ASSERT_EQ(p.error, "");
    const Options& o = p.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.frames, 120);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.assetsDir, "/a");
    EXPECT_EQ(o.scriptFile, "in.txt");
    EXPECT_EQ(o.recordFile, "out.txt");
    EXPECT_EQ(o.frameStats, "frames.txt");

    Options d = parseOptions({}).options;
    EXPECT_FALSE(d.headless);
    EXPECT_FALSE(d.seed);
    EXPECT_FALSE(d.frames);
}

TEST(Options, DesktopSettingsAreSetOnlyWhenGiven) {
    struct Case {
        std::vector<std::string> args;
        std::optional<bool> fullscreen, noquit, nosound, hidecursor;
    };
    const std::optional<bool> unset, yes = true, no = false;
    // --windowed writes the fullscreen setting turned round, so --windowed=no is fullscreen. When
    // a setting is given twice the last one wins. A bare switch does not take the next word as its
    // value: in the last row --seed 3 is still read without an error. Letter case does not matter
    // in YES and On.
    const Case cases[] = {
        {{}, unset, unset, unset, unset},
        {{"--fullscreen", "--noquit", "--nosound", "--hidecursor"}, yes, yes, yes, yes},
        {{"--windowed"}, no, unset, unset, unset},
        {{"--fullscreen", "--windowed"}, no, unset, unset, unset},
        {{"--windowed", "--fullscreen"}, yes, unset, unset, unset},
        {{"--windowed=no"}, yes, unset, unset, unset},
        {{"--noquit=no", "--nosound=off", "--hidecursor=false"}, unset, no, no, no},
        {{"--noquit=YES", "--nosound=1", "--hidecursor=On"}, unset, yes, yes, yes},
        {{"--nosound", "--nosound=no"}, unset, unset, no, unset},
        {{"--nosound", "--seed", "3"}, unset, unset, yes, unset},
    };
    for (const auto& c : cases) {
        std::string line;
        for (const auto& a : c.args) line += a + " ";
        ParsedOptions p = parseOptions(c.args);
        ASSERT_EQ(p.error, "") << line;
        EXPECT_EQ(p.options.desktop.fullscreen, c.fullscreen) << line;
        EXPECT_EQ(p.options.desktop.noquit, c.noquit) << line;
        EXPECT_EQ(p.options.desktop.nosound, c.nosound) << line;
        EXPECT_EQ(p.options.desktop.hidecursor, c.hidecursor) << line;
    }
}

// The settings added for schools read like the others, and --help and --version are
// flags the program answers before anything runs.
TEST(Options, TeacherSettingsAndTheVersionAreRead) {
    struct Case {
        std::vector<std::string> args;
        std::optional<bool> unlockAll, allowScreensaver, verbose;
    };
    const std::optional<bool> unset, yes = true, no = false;
    const Case cases[] = {
        {{}, unset, unset, unset},
        {{"--unlock-all", "--allowscreensaver", "--verbose"}, yes, yes, yes},
        {{"--unlock-all=no", "--allowscreensaver=off", "--verbose=0"}, no, no, no},
        {{"--verbose", "--verbose=no"}, unset, unset, no},
    };
    for (const auto& c : cases) {
        ParsedOptions p = parseOptions(c.args);
        ASSERT_EQ(p.error, "");
        EXPECT_EQ(p.options.desktop.unlockAll, c.unlockAll);
        EXPECT_EQ(p.options.desktop.allowScreensaver, c.allowScreensaver);
        EXPECT_EQ(p.options.desktop.verbose, c.verbose);
    }
    EXPECT_TRUE(parseOptions({"--version"}).options.version);
    EXPECT_FALSE(parseOptions({"--help"}).options.version);
    // rfind from 0 tests the start only, so the version itself may change.
    EXPECT_EQ(versionText().rfind("crustling ", 0), 0u);
}

TEST(Options, HelpNamesEverySettingOnALineOfItsOwn) {
    const std::string help = usageText();
    for (const DesktopSettingName& n : desktopSettingNames()) {
        // The newline and the spaces around the name make this match an option at the start of its
        // line, not a mention in a description, nor a longer option that starts with the same
        // letters.
        EXPECT_NE(help.find("\n  --" + std::string(n.name) + " "), std::string::npos) << n.name;
        // A text setting needs its value (lang, the only one, a language code).
        const std::string option = "--" + std::string(n.name) + (n.takesText ? "=fr" : "");
        EXPECT_TRUE(parseOptions({option}).error.empty()) << n.name;
    }
}

TEST(Options, LetterboxIsADesktopSettingLikeTheOthers) {
    struct Case {
        std::vector<std::string> args;
        std::optional<bool> letterbox;
        const char* error;
    };
    const std::optional<bool> unset, yes = true, no = false;
    // The last row shows that a word after the switch is not its value but is read as an option of
    // its own. In rows with an error the letterbox column is not compared.
    const Case cases[] = {
        {{}, unset, ""},
        {{"--letterbox"}, yes, ""},
        {{"--letterbox=no"}, no, ""},
        {{"--letterbox", "--letterbox=off"}, no, ""},
        {{"--letterbox=wide"}, unset, "--letterbox takes yes or no, got 'wide'"},
        {{"--letterbox", "yes"}, yes, "unknown option 'yes'"},
    };
    for (const auto& c : cases) {
        ParsedOptions p = parseOptions(c.args);
        EXPECT_EQ(p.error.substr(0, std::string(c.error).size()), c.error) << c.args.size();
        if (!*c.error) {
            EXPECT_EQ(p.options.desktop.letterbox, c.letterbox) << c.args.size();
        }
    }
}

TEST(Options, RejectsBadLinesWithAReason) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // 4294967296 is 2 to the 32nd, one more than a 32-bit unsigned number holds, so it is refused
    // instead of wrapping to 0. "-1" after --seed is read as its value, not as an option. An empty
    // value is not the same as none: --fullscreen= is refused, where --fullscreen alone means yes.
    const Case cases[] = {
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "-1"}, "--seed '-1' is not a whole number"},
        {{"--seed", "4294967296"}, "is not a whole number"},
        {{"--frames", "ten"}, "--frames 'ten'"},
        {{"--frames=-3"}, "--frames '-3'"},
        {{"--script="}, "--script needs a value"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--version=1"}, "--version takes no value"},
        {{"--unlock-all=all"}, "--unlock-all takes yes or no, got 'all'"},
        {{"--kiosk"}, "unknown option '--kiosk'"},
        {{"--nosound=loud"}, "--nosound takes yes or no, got 'loud'"},
        {{"--fullscreen="}, "--fullscreen takes yes or no, got ''"},
        {{"-fullscreen"}, "unknown option '-fullscreen'"},
        {{"level1"}, "unknown option 'level1'"},
    };
    for (const auto& c : cases) {
        ParsedOptions p = parseOptions(c.args);
        // Only part of the text is asked for, as the message may say more. The label reads
        // args[0], so each row needs at least one argument.
        EXPECT_NE(p.error.find(c.message), std::string::npos) << c.args[0] << ": " << p.error;
    }
}

TEST(Options, AssetsAreFoundBesideTheProgramThenInShare) {
    namespace fs = std::filesystem;
    // The process id keeps runs side by side out of each other's folder.
    fs::path root = fs::temp_directory_path() / ("crustling_assets_test_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "bin");
    fs::create_directories(root / "share/crustling/assets");
    fs::create_directories(root / "build/assets");
    std::string bin = (root / "bin").string();

    // bin has no assets folder yet, so the share folder next to bin is used.
    EXPECT_EQ(findAssets("", bin, ""), fs::canonical(root / "share/crustling/assets").string());
    fs::create_directories(root / "bin/assets");
    EXPECT_EQ(findAssets("", bin, ""), fs::canonical(root / "bin/assets").string());
    // A folder asked for comes back as it was given, while those found by searching are expected
    // in canonical form.
    EXPECT_EQ(findAssets((root / "build/assets").string(), bin, ""), (root / "build/assets").string())
        << "--assets wins";
    // The two folders that a search would find are still there, which shows that none is made.
    EXPECT_EQ(findAssets((root / "missing").string(), bin, ""), "") << "a wrong --assets is not replaced";
    // With both places gone the last argument gets its turn.
    fs::remove_all(root / "bin/assets");
    fs::remove_all(root / "share");
    EXPECT_EQ(findAssets("", bin, (root / "build/assets").string()),
              fs::canonical(root / "build/assets").string());
    EXPECT_EQ(findAssets("", bin, ""), "");
    fs::remove_all(root);
}

}  // namespace
}  // namespace desk
