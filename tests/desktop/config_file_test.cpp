// The config files and the command line together, on real files in a
// temporary folder: which source wins, and what a bad line does.
#include "desktop/config_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>

#include "desktop/options.h"

namespace desk {
namespace {

namespace fs = std::filesystem;

// `unset` holds no value, which differs from an optional holding false: the tests use it to tell
// "nobody set this" from "somebody said no".
const std::optional<bool> unset, yes = true;

// Each test gets its own folder, named after the process and the test, so tests running side by
// side do not see each other's files. Both config paths lie inside it, so `resolve` does not read
// the machine's own /etc or home folder.
struct ConfigFileTest : testing::Test {
    // Must stay declared before the two paths below, since members are initialised in the order of
    // declaration and both are built from it.
    fs::path dir =
        fs::temp_directory_path() / ("crustling_config_" + std::to_string(::getpid()) + "_" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    std::string systemFile = (dir / "etc/crustling.conf").string();
    std::string userFile = (dir / "home/.config/crustling/crustling.conf").string();

    void SetUp() override {
        // A killed run may have left a folder of the same name. The parents of the config files
        // are not made here; `put` makes them when a file is wanted.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Writes `text` to `path`; nullopt leaves no file there.
    static void put(const std::string& path, const std::optional<std::string>& text) {
        // Clears what an earlier row of a table wrote, so nullopt really means no file. Removing a
        // file that is not there is no error.
        fs::remove(path);
        if (!text) return;
        fs::create_directories(fs::path(path).parent_path());
        // Binary mode keeps "\r\n" and "\n" as the test wrote them. The unnamed stream closes at
        // the end of the statement, so the text is on disk before anything reads it.
        std::ofstream(path, std::ios::binary) << *text;
    }

    // Takes the whole way from arguments to settings: the arguments are parsed first, then laid
    // over what the two files say. New messages are left in `problems` for the caller to judge.
    DesktopSettings resolve(const std::vector<std::string>& args, std::vector<std::string>& problems) const {
        ParsedOptions p = parseOptions(args);
        EXPECT_EQ(p.error, "");
        // The order of the list is the order of precedence: the user's file comes second and so
        // wins over the system's.
        return resolveSettings({systemFile, userFile}, p.options.desktop, problems);
    }
};

// "fullscreen noquit nosound hidecursor", each as yes, no or - for unset.
std::string shown(const DesktopSettings& s) {
    std::string out;
    for (const std::optional<bool>& v : {s.fullscreen, s.noquit, s.nosound, s.hidecursor}) {
        if (!out.empty()) out += " ";
        // The empty case has to be tested first, because reading `*v` from an empty optional is
        // undefined.
        out += !v ? "-" : *v ? "yes" : "no";
    }
    return out;
}

TEST_F(ConfigFileTest, TheCommandLineWinsOverTheUsersFileWhichWinsOverTheSystems) {
    // Stands for "no file", as opposed to "", which writes an empty file.
    const std::optional<std::string> none;
    // A row gives both files, the arguments and the four switches that come out. In the key by key
    // row, the user's file turns fullscreen and nosound to no, noquit keeps the system's yes and
    // hidecursor is named nowhere, hence "no yes no -".
    struct Case {
        const char* what;
        std::optional<std::string> system, user;
        std::vector<std::string> args;
        const char* expected;  // fullscreen noquit nosound hidecursor
    };
    // clang-format off
    const Case cases[] = {
        {"nothing anywhere", none, none, {}, "- - - -"},
        {"empty files", "", "\n\n", {}, "- - - -"},
        {"the system's file alone", "fullscreen = yes\nnoquit = yes\nnosound = yes\nhidecursor = yes\n", none, {},
         "yes yes yes yes"},
        {"the user's file alone", none, "windowed = yes\nnosound = true\n", {}, "no - yes -"},
        {"the user's file over the system's, key by key", "fullscreen = yes\nnoquit = yes\nnosound = yes\n",
         "fullscreen = no\nnosound = off\n", {}, "no yes no -"},
        {"windowed in the user's file undoes fullscreen in the system's", "fullscreen = yes\n", "windowed = yes\n",
         {}, "no - - -"},
        {"the command line over both", "nosound = yes\n", "nosound = yes\nnoquit = yes\n", {"--nosound=no"},
         "- yes no -"},
        {"--windowed over fullscreen in both files", "fullscreen = yes\n", "fullscreen = yes\n", {"--windowed"},
         "no - - -"},
        {"--fullscreen over windowed in the user's file", none, "windowed = yes\n", {"--fullscreen"}, "yes - - -"},
        {"--noquit=no over both files", "noquit = yes\n", "noquit = yes\n", {"--noquit=no"}, "- no - -"},
        {"the command line sets what the files leave alone", "noquit = yes\n", "hidecursor = yes\n",
         {"--nosound", "--fullscreen"}, "yes yes yes yes"},
        {"the last line of a file wins", "nosound = yes\nnosound = no\n", none, {}, "- - no -"},
        {"a bad line in the user's file leaves the system's value", "noquit = yes\n", "noquit = maybe\n", {},
         "- yes - -"},
        {"comments, blanks, tabs, CRLF, values in capitals (names must be as written)",
         "# for the classroom\n\n\tfullscreen\t=\tYES   # the whole screen\r\n  NoQuit = yes\r\n", none, {},
         "yes - - -"},
        {"a file without a last newline", none, "hidecursor = on", {}, "- - - yes"},
    };
    // clang-format on
    for (const auto& c : cases) {
        put(systemFile, c.system);
        put(userFile, c.user);
        // Collected but not checked here, although the "maybe" row does produce a message; the
        // tests below look at the messages.
        std::vector<std::string> problems;
        EXPECT_EQ(shown(resolve(c.args, problems)), c.expected) << c.what;
    }
}

TEST_F(ConfigFileTest, EachBadLineGivesOneMessageNamingFileAndLineAndIsIgnored) {
    struct Case {
        const char* line;
        const char* message;
    };
    // Each message is a part of the full text. The name ends at the first '=', so "nosound = yes =
    // no" has the value "yes = no", and a ';' starts neither a comment nor a second setting. The
    // escape byte in the last row must come out as '?', so that printing the message sends no
    // control sequence to a terminal.
    const Case cases[] = {
        {"sound = off", "unknown option 'sound'"},
        {"fullscreen", "expected 'option = value', got 'fullscreen'"},
        {"nosound = loud", "'nosound' takes yes or no, got 'loud'"},
        {"noquit =", "'noquit' takes yes or no, got ''"},
        {"= yes", "no option before '='"},
        {"--fullscreen = yes", "write the option without its dashes: 'fullscreen'"},
        {"script = /tmp/run.txt", "'script' is only for the command line"},
        {"data-dir = /tmp", "'data-dir' is only for the command line"},
        {"headless = yes", "'headless' is only for the command line"},
        {"record = /tmp/x.txt", "'record' is only for the command line"},
        {"nosound = yes = no", "'nosound' takes yes or no, got 'yes = no'"},
        {"fullscreen = yes; noquit = yes", "takes yes or no, got 'yes; noquit = yes'"},
        {"\x1b[2Jclear = 1", "unknown option '?[2Jclear'"},
    };
    for (const auto& c : cases) {
        // The bad line is the third, between two good ones, so the test sees both that reading
        // goes on after it and that the count includes comment lines.
        put(userFile, std::string("# settings\nnosound = yes\n") + c.line + "\nhidecursor = yes\n");
        std::vector<std::string> problems;
        DesktopSettings s = resolve({}, problems);
        // Stops the test here if there is no message, since the next lines read `problems[0]`.
        ASSERT_EQ(problems.size(), 1u) << c.line;
        // Searching backwards from position 0 can match just at the start, so this is a test for a
        // prefix.
        EXPECT_EQ(problems[0].rfind(userFile + ": line 3: ", 0), 0u) << problems[0];
        EXPECT_NE(problems[0].find(c.message), std::string::npos) << problems[0];
        EXPECT_NE(problems[0].find("ignored"), std::string::npos) << problems[0];
        // The good lines around it still count, and the bad one set nothing.
        EXPECT_EQ(s.nosound, yes) << c.line;
        EXPECT_EQ(s.hidecursor, yes) << c.line;
        // Several bad lines name fullscreen or noquit with a yes in them; a half-understood line
        // must not set either.
        EXPECT_EQ(s.fullscreen, unset) << c.line;
        EXPECT_EQ(s.noquit, unset) << c.line;
    }
}

TEST_F(ConfigFileTest, ProblemsInBothFilesAreAllReportedInOrder) {
    put(systemFile, "nosound = yes\nkiosk = yes\n");
    put(userFile, "fullscreen = big\n\n\nhidecursor = yes\n");
    std::vector<std::string> problems;
    DesktopSettings s = resolve({}, problems);
    ASSERT_EQ(problems.size(), 2u);
    // The whole message is compared, including the list of names, so a change to the accepted
    // settings or their order has to be made here too.
    EXPECT_EQ(problems[0], systemFile +
                               ": line 2: unknown option 'kiosk' (fullscreen, windowed, noquit, nosound, "
                               "hidecursor, unlock-all, allowscreensaver, verbose, lang); ignored");
    EXPECT_EQ(problems[1], userFile + ": line 1: 'fullscreen' takes yes or no, got 'big'; ignored");
    EXPECT_EQ(s.nosound, yes);
    EXPECT_EQ(s.hidecursor, yes);
}

TEST_F(ConfigFileTest, AFileThatIsNoConfigFileIsReportedOnceAndSkipped) {
    std::vector<std::string> problems;
    DesktopSettings s;
    EXPECT_TRUE(readConfigFile((dir / "missing.conf").string(), s).empty()) << "no file is no problem";

    // `create_directories` makes the last part of the path a folder as well, so the path exists
    // but is no regular file.
    fs::create_directories(systemFile);  // a folder where the file should be
    put(userFile, "nosound = yes\n");
    s = resolve({}, problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], systemFile + ": not a file; ignored");
    EXPECT_EQ(s.nosound, yes);

    // A link to itself: there is something, but it cannot be read.
    fs::remove_all(systemFile);
    // Following the link goes round in circles, which is a different failure from a missing file
    // and so must not pass silently. The reason in brackets is left out of the comparison below.
    fs::create_symlink(systemFile, systemFile);
    problems.clear();
    s = resolve({}, problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].rfind(systemFile + ": cannot be read (", 0), 0u) << problems[0];
    EXPECT_EQ(s.nosound, yes);

    // 70 KiB of one comment would do no harm by itself; the good line after it shows whether the
    // file is dropped whole or read in part.
    put(userFile, std::string(70 * 1024, '#') + "\nnosound = yes\n");
    problems.clear();
    // `s` still has nosound from the step before, which would spoil the check for `unset`.
    s = DesktopSettings();
    // Read directly and not through `resolve`, because the looping link is still in the system's
    // place and would add its own message.
    std::vector<std::string> big = readConfigFile(userFile, s);
    ASSERT_EQ(big.size(), 1u);
    EXPECT_EQ(big[0], userFile + ": bigger than 64 KiB; ignored");
    EXPECT_EQ(s.nosound, unset);
}

TEST_F(ConfigFileTest, AFileOfGarbageIsReportedTwentyLinesAndACount) {
    std::string text;
    for (int i = 0; i < 25; ++i) text += "what" + std::to_string(i) + "\n";
    text += "noquit = yes\n";
    put(userFile, text);
    std::vector<std::string> problems;
    DesktopSettings s = resolve({}, problems);
    ASSERT_EQ(problems.size(), 21u);
    EXPECT_NE(problems[0].find(": line 1: expected 'option = value', got 'what0'"), std::string::npos);
    EXPECT_NE(problems[19].find(": line 20: "), std::string::npos);
    EXPECT_EQ(problems[20], userFile + ": 5 more bad lines ignored");
    EXPECT_EQ(s.noquit, yes) << "a good line after the garbage still counts";
}

// The commented example installed as /etc/crustling.conf: as it is it sets
// nothing; with each "# key = value" line taken in, it names every setting
// once, a switch with its default and a text setting with a value it takes,
// and every line is read.
TEST(ConfigFileExample, ChangesNothingAndNamesEverySettingWithItsDefault) {
    std::ifstream in(CRUSTLING_CONF_EXAMPLE);
    ASSERT_TRUE(in) << CRUSTLING_CONF_EXAMPLE;
    std::string text, uncommented, line;
    std::map<std::string, std::string> named;
    while (std::getline(in, line)) {
        text += line + "\n";
        std::smatch m;
        // The pattern must fit the whole line, so ordinary prose comments are passed over. A prose
        // line that happened to have the form "# word = text" would count as a setting and fail
        // the test.
        if (!std::regex_match(line, m, std::regex("# ([a-z-]+) = (.*)"))) continue;
        const std::string key = m[1], value = m[2];
        EXPECT_TRUE(named.emplace(key, value).second) << key << " is named twice";
        // Drops the "# ", so "# nosound = no" becomes "nosound = no".
        uncommented += line.substr(2) + "\n";
    }
    DesktopSettings as;
    // The file as it is installed: no messages, and below, nothing set.
    EXPECT_EQ(applyConfig(text, "example", as), std::vector<std::string>());
    EXPECT_EQ(shown(as), "- - - -");
    EXPECT_FALSE(as.unlockAll || as.allowScreensaver || as.verbose || as.lang);

    DesktopSettings taken;
    EXPECT_EQ(applyConfig(uncommented, "example", taken), std::vector<std::string>());
    for (const DesktopSettingName& n : desktopSettingNames()) {
        const auto it = named.find(std::string(n.name));
        ASSERT_NE(it, named.end()) << n.name << " is not in the example";
        if (n.takesText) {
            // A text setting has no default to compare with, so its example value is tried on a
            // scratch object and just has to be accepted.
            DesktopSettings one;
            EXPECT_TRUE(setDesktopText(one, it->first, it->second)) << n.name;
        } else {
            EXPECT_EQ(it->second, n.byDefault ? "yes" : "no") << n.name;
        }
        // What is left in the map after the loop is a name the program does not know.
        named.erase(it);
    }
    // The message is evaluated only on failure, when the map has an entry; `begin()` of an empty
    // map could not be read.
    EXPECT_TRUE(named.empty()) << named.begin()->first << " is no setting";
    // Nothing is set in `defaults`, so its accessors give the built-in answers. Writing out every
    // default must lead to the same answers.
    DesktopSettings defaults;
    EXPECT_EQ(taken.isFullscreen(), defaults.isFullscreen());
    EXPECT_EQ(taken.childLock(), defaults.childLock());
    EXPECT_EQ(taken.soundOff(), defaults.soundOff());
    EXPECT_EQ(taken.cursorHidden(), defaults.cursorHidden());
    EXPECT_EQ(taken.allLevelsOpen(), defaults.allLevelsOpen());
    EXPECT_EQ(taken.screensaverAllowed(), defaults.screensaverAllowed());
    EXPECT_EQ(taken.isVerbose(), defaults.isVerbose());
}

TEST(ConfigFilePaths, SystemThenUserFollowingTheXdgRules) {
    struct Case {
        const char *system, *xdg, *home;
        std::vector<std::string> expected;
    };
    // An empty variable counts as not set, and a relative XDG folder is passed over for the one
    // under home. With no usable home there is no user's file, and the list has the system's path
    // alone.
    const Case cases[] = {
        {nullptr,
         nullptr,
         "/home/ann",
         {"/etc/crustling.conf", "/home/ann/.config/crustling/crustling.conf"}},
        {nullptr, "/srv/cfg", "/home/ann", {"/etc/crustling.conf", "/srv/cfg/crustling/crustling.conf"}},
        {nullptr, "", "/home/ann", {"/etc/crustling.conf", "/home/ann/.config/crustling/crustling.conf"}},
        {nullptr,
         "relative/cfg",
         "/home/ann",
         {"/etc/crustling.conf", "/home/ann/.config/crustling/crustling.conf"}},
        {nullptr, nullptr, nullptr, {"/etc/crustling.conf"}},
        {nullptr, nullptr, "", {"/etc/crustling.conf"}},
        {"/tmp/sys.conf",
         nullptr,
         "/home/ann",
         {"/tmp/sys.conf", "/home/ann/.config/crustling/crustling.conf"}},
        {"", nullptr, nullptr, {"/etc/crustling.conf"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(configFilePaths(c.system, c.xdg, c.home), c.expected)
            << (c.xdg ? c.xdg : "(no XDG_CONFIG_HOME)") << " " << (c.home ? c.home : "(no HOME)");
    }
}

}  // namespace
}  // namespace desk
