// The parents' settings in the real program, headless: --nosound mutes the
// game from the start, --noquit asks no "Leave the game?" but still asks
// "Back to the levels?", and a headless run reads no config file.
#include "tests/desktop/program_fixture.h"

namespace {

// The value of "key" in a dump's state section ("true", "false", ...).
std::string stateValue(const std::string& dump, const std::string& key) {
    // Cutting out the section first keeps a key of the same name elsewhere in the dump from
    // matching. A dump without the section gives an empty string and so "(absent)".
    std::string state = section(dump, "state", "settings");
    size_t at = state.find("\"" + key + "\": ");
    if (at == std::string::npos) return "(absent)";
    // Skips the key, its two quotes, the colon and the space: for "isSoundOnOff" that is 12 + 4 =
    // 16 characters. The value then runs to the next comma, line break or closing brace.
    at += key.size() + 4;
    return state.substr(at, state.find_first_of(",\n}", at) - at);
}

TEST_F(ProgramTest, NoSoundMutesMusicAndEffectsFromTheStart) {
    // The early dump shows the setting in place from the start, and the late one shows that
    // nothing has undone it by the time the title is up.
    write("s.txt", "0.1 dump " + path("early.json") + "\n3 dump " + path("late.json") + "\n3 quit\n");
    struct Case {
        const char* args;
        const char* flags;  // isSoundOnOff isMusicOnOff
        const char* soundButton;
        const char* musicButton;
    };
    // Both flags read true when the sound is muted, whatever their names suggest. The three cases
    // share one data folder, so the last one also runs on whatever the muted run stored there.
    const Case cases[] = {
        {"", "false false", "sound.png", "musicon.png"},
        {"--nosound", "true true", "mute.png", "musicoff.png"},
        {"--nosound=no", "false false", "sound.png", "musicon.png"},
    };
    for (const Case& c : cases) {
        Outcome r = run(std::string(c.args) + " --script " + path("s.txt"), "data");
        // Must stop the test on failure: the dumps have the same names in each case, and the loop
        // below would otherwise read those of the case before.
        ASSERT_EQ(r.code, 0) << c.args << "\n" << r.output;
        for (const char* name : {"early.json", "late.json"}) {
            std::string dump = read(name);
            EXPECT_EQ(stateValue(dump, "isSoundOnOff") + " " + stateValue(dump, "isMusicOnOff"), c.flags)
                << c.args << " " << name;
        }
        // The title's two buttons show the mute state.
        std::string late = read("late.json");
        for (const char* picture : {c.soundButton, c.musicButton}) {
            EXPECT_NE(late.find("\"picture\": \"" + std::string(picture) + "\""), std::string::npos)
                << c.args << ": " << picture;
        }
    }
}

TEST_F(ProgramTest, UnderTheChildLockTheTitlesBackKeyTapsAndAsksButNothingOpens) {
    // The back key on the title, then a tap on the play button.
    write("back.txt", "2.5 key back\n3 dump " + path("asked.json") + "\n3.5 down 512 300\n3.55 up 512 300\n" +
                          "6 dump " + path("after.json") + "\n6 quit\n");
    struct Case {
        const char* args;
        const char* scene;  // what runs after the tap
    };
    // Without the lock the question takes the tap; with it the game does.
    for (const Case& c : {Case{"", "MainScreen"}, Case{"--noquit", "LevelScreen"}}) {
        Outcome r = run(std::string(c.args) + " --seed 3 --script " + path("back.txt"), "data");
        ASSERT_EQ(r.code, 0) << c.args << "\n" << r.output;
        std::string asked = read("asked.json"), after = read("after.json");
        std::string host = section(asked, "host", "sounds");
        // Expected in both cases: the lock does not keep the game from making the request, it only
        // leaves the question unasked.
        EXPECT_NE(host.find("\"t\": 2.5,\n      \"call\": \"showExitDialog\""), std::string::npos)
            << c.args << ": the request is made\n"
            << host;
        // section needs a key that follows the wanted one, so an "end" key is added behind the
        // dump to close the sounds.
        std::string sounds = section(asked + "\n  \"end\":", "sounds", "end");
        EXPECT_NE(sounds.find("\"t\": 2.5,\n      \"event\": \"play\",\n      \"file\": \"tapbutton.mp3\""),
                  std::string::npos)
            << c.args << ": the back key's tap plays\n"
            << sounds;
        EXPECT_NE(after.find("\"name\": \"" + std::string(c.scene) + "\""), std::string::npos) << c.args;
        bool logged = r.output.find("the child lock asks nothing") != std::string::npos;
        // Comparing the two truth values tests both directions: the line must be logged under the
        // lock and must be absent without it.
        EXPECT_EQ(logged, std::string(c.args) == "--noquit") << r.output;
    }
}

TEST_F(ProgramTest, UnderTheChildLockBackToTheLevelsStillAsksAndYesStillGoesThere) {
    // The question is open from 8.05 s, so the dumps at 9 and 10 s both fall under it, and the tap
    // at 10.5 s gives the answer Yes.
    write("q.txt", kToBackToLevelsQuestion + "9 dump " + path("open1.json") + "\n10 dump " +
                       path("open2.json") + "\n10.5 down 382 334\n10.55 up 382 334\n12 dump " +
                       path("after.json") + "\n12 quit\n");
    Outcome r = run("--noquit --seed 7 --script " + path("q.txt"), "data");
    ASSERT_EQ(r.code, 0) << r.output;
    std::string open1 = read("open1.json"), open2 = read("open2.json"), after = read("after.json");
    EXPECT_NE(open1.find("\"call\": \"OpenKeyBackDialog\""), std::string::npos);
    // A missing section comes back empty, and two empty strings would pass the comparison below
    // without proving anything.
    ASSERT_NE(section(open1, "scene", "state"), "");
    EXPECT_EQ(section(open1, "scene", "state"), section(open2, "scene", "state"))
        << "paused under the question";
    EXPECT_NE(after.find("\"name\": \"LevelScreen\""), std::string::npos) << "Yes went to the levels";
}

TEST_F(ProgramTest, AHeadlessRunReadsNoConfigFile) {
    write("cfg/crustling/crustling.conf", "nosound = yes\nnoquit = yes\nnonsense\n");
    write("system.conf", "nosound = yes\n");
    write("s.txt", "1 dump " + path("d.json") + "\n1 quit\n");
    // The variables go in front of the command line, so only the child process sees them and the
    // environment of the test itself stays unchanged.
    Outcome r =
        run("--script " + path("s.txt"), "data",
            "XDG_CONFIG_HOME='" + path("cfg") + "' CRUSTLING_SYSTEM_CONFIG='" + path("system.conf") + "'");
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_EQ(stateValue(read("d.json"), "isSoundOnOff"), "false");
    EXPECT_EQ(r.output.find("crustling.conf"), std::string::npos) << r.output;
}

}  // namespace
