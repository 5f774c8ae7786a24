// The crustling program run headless, as a player's bug report would be:
// scripts in, dumps and screenshots out.
#include <vector>

#include "engine/files/file_utils.h"
#include "engine/picture/picture.h"
#include "tests/desktop/program_fixture.h"

namespace {

TEST_F(ProgramTest, AMalformedScriptStopsBeforeAnythingRuns) {
    write("bad.txt",
          "# looks fine at first\n0 dump " + path("early.json") + "\n0.5 down 10 10\n2 jump 1 2\n");
    Outcome r = run("--script " + path("bad.txt"), "data");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.output.find("line 4: unknown command 'jump'"), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(path("early.json"))) << "nothing of the script may have run";

    Outcome missing = run("--script " + path("nowhere.txt"), "data");
    EXPECT_EQ(missing.code, 2);
    EXPECT_NE(missing.output.find("cannot read the script"), std::string::npos) << missing.output;
    Outcome bare = run("", "data");
    EXPECT_EQ(bare.code, 2);
    EXPECT_NE(bare.output.find("needs --frames N or --script FILE"), std::string::npos) << bare.output;
}

// Exit code 2 is the answer to unusable arguments throughout these tests. Each case points at a
// plain file through a different route, and all of them must end in the same message, whichever
// setting supplied the name.
TEST_F(ProgramTest, ADataFolderThatIsAFileIsRefusedHoweverItIsNamed) {
    write("plain", "not a folder");
    const struct {
        const char* how;
        std::string env, args;
    } cases[] = {
        {"option", "", "--data-dir '" + path("plain") + "'"},
        {"CRUSTLING_DATA_DIR", "CRUSTLING_DATA_DIR='" + path("plain") + "'", ""},
        {"XDG_DATA_HOME", "XDG_DATA_HOME='" + path("plain") + "'", ""},
    };
    for (const auto& c : cases) {
        Outcome r = runWith(c.env, c.args + " --frames 5");
        EXPECT_EQ(r.code, 2) << c.how << ": " << r.output;
        EXPECT_NE(r.output.find("cannot use the data folder"), std::string::npos)
            << c.how << ": " << r.output;
    }
    // A folder named by the environment is used as the option's would be.
    Outcome ok = runWith("CRUSTLING_DATA_DIR='" + path("fromenv") + "'", "--frames 5");
    // Nothing in the test creates "fromenv", so finding settings.xml there shows both that the
    // variable was obeyed and that a missing folder is made on demand.
    EXPECT_EQ(ok.code, 0) << ok.output;
    EXPECT_TRUE(fs::exists(path("fromenv/settings.xml")));
}

// A folder the system will not even look at (a name too long for it, a
// parent the player may not enter) is refused with 2 and its reason, never
// a crash, however it was named.
TEST_F(ProgramTest, ADataFolderTheSystemCannotReachIsRefusedWithItsReason) {
    // A single name of 300 characters is over the 255-byte limit of the usual Linux file systems,
    // so even asking whether the path exists fails with an error instead of a plain "no".
    const std::string tooLong = path(std::string(300, 'n'));
    struct Case {
        const char* how;
        std::string env, args, reason;
    };
    std::vector<Case> cases = {
        {"option", "", "--data-dir '" + tooLong + "/data'", "File name too long"},
        {"CRUSTLING_DATA_DIR", "CRUSTLING_DATA_DIR='" + tooLong + "'", "", "File name too long"},
        {"XDG_DATA_HOME", "XDG_DATA_HOME='" + tooLong + "'", "", "File name too long"},
        {"HOME", "HOME='" + tooLong + "'", "", "File name too long"},
    };
    if (::geteuid() != 0) {
        // Root enters every folder; anyone else is kept out of this one.
        fs::create_directories(path("locked/inside"));
        // The inner folder has to exist before the rights go, since after this line its owner can
        // no longer create or look up anything below "locked".
        fs::permissions(path("locked"), fs::perms::none);
        cases.push_back(
            {"a locked parent", "", "--data-dir '" + path("locked/inside/data") + "'", "Permission denied"});
    }
    for (const Case& c : cases) {
        Outcome r = runWith(c.env, c.args + " --frames 5");
        EXPECT_EQ(r.code, 2) << c.how << ": " << r.output;
        EXPECT_NE(r.output.find("cannot use the data folder"), std::string::npos)
            << c.how << ": " << r.output;
        // The reason is the system's own error text, so a message that only says the folder is
        // unusable is not enough.
        EXPECT_NE(r.output.find(c.reason), std::string::npos) << c.how << ": " << r.output;
    }
    // With its rights gone, "locked" could not be emptied or deleted by an ordinary user. Under
    // root the folder was never made, hence the check.
    if (fs::exists(path("locked"))) fs::permissions(path("locked"), fs::perms::owner_all);
    Outcome assets = runWith("", "--data-dir '" + path("data") + "' --assets '" + tooLong + "' --frames 5");
    EXPECT_EQ(assets.code, 2) << assets.output;
    EXPECT_NE(assets.output.find("no assets folder at"), std::string::npos) << assets.output;
}

TEST_F(ProgramTest, ARecordingThatCannotBeWrittenIsRefusedBeforeTheRun) {
    // The dump at 0.5 s is the witness: if the program opened the recording only at the end,
    // ran.json would already be there when the failure showed.
    write("dump.txt", "0.5 dump " + path("ran.json") + "\n1 quit\n");
    Outcome r = run("--script " + path("dump.txt") + " --record " + path("no/such/folder/rec.txt"), "data");
    EXPECT_EQ(r.code, 2) << r.output;
    EXPECT_NE(r.output.find("cannot write the recording to"), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(path("ran.json")));
}

TEST_F(ProgramTest, FramesStopsTheRunAfterThatManySteps) {
    // Step 84 comes before the limit of 90, step 120 after it.
    write("long.txt", "1.4 dump " + path("early.json") + "\n2 dump " + path("late.json") + "\n5 quit\n");
    // At 60 steps a second the limit of 90 falls at 90 / 60 = 1.5 s, well before the script's own
    // quit at 5. The recording must therefore close with a quit at 1.5000, or its replay would run
    // on for longer than the original did.
    Outcome r = run("--frames 90 --script " + path("long.txt") + " --record " + path("rec.txt"), "data");
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_TRUE(fs::exists(path("early.json")));
    EXPECT_FALSE(fs::exists(path("late.json")));
    std::string rec = read("rec.txt");
    EXPECT_NE(rec.find("1.5000 quit\n"), std::string::npos) << rec;

    // With no script there is no quit to copy, so the recorder's last line comes from the limit
    // alone: 30 / 60 = 0.5000.
    Outcome alone = run("--frames 30 --record " + path("alone.txt"), "data");
    ASSERT_EQ(alone.code, 0) << alone.output;
    EXPECT_NE(read("alone.txt").find("0.5000 quit\n"), std::string::npos) << read("alone.txt");
}

TEST_F(ProgramTest, AShotIsTheFrameAsShown) {
    // Both lines fall on the same step, so this relies on events of one step running in the order
    // they are written: the shot is taken before the quit ends the run.
    write("shot.txt", "2 shot " + path("title.png") + "\n2 quit\n");
    Outcome r = run("--script " + path("shot.txt"), "data");
    ASSERT_EQ(r.code, 0) << r.output;
    auto bytes = eng::readFile(path("title.png"));
    ASSERT_TRUE(bytes) << r.output;
    eng::TexturePtr t = eng::decodePng(bytes->data(), bytes->size(), "title.png");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width, 1024);
    EXPECT_EQ(t->height, 768);
    bool allBlack = true;
    // The mask drops the top byte, the alpha, so an opaque black pixel 0xff000000 still counts as
    // black. One pixel with any colour is enough to clear the flag.
    for (uint32_t p : t->pixels()) allBlack = allBlack && (p & 0xffffffu) == 0;
    EXPECT_FALSE(allBlack) << "the title screen shows something";
}

TEST_F(ProgramTest, ARecordedRunReplaysToAnIdenticalDump) {
    // The script mixes taps, a drag, back keys and fractional positions such as 300.3, so a
    // recording that lost precision or reordered input would steer the second game differently.
    write("play.txt",
          "0.5 down 512 200\n0.6 up 512 200\n"
          "1 drag 100 400 900 380 0.75\n"
          "2.25 key back\n2.5 key back\n"
          "3 down 300.3 500.7\n3.2 move 320 480\n3.4 up 340 460\n"
          "4 dump " +
              path("first.json") + "\n4 quit\n");
    Outcome first = run("--seed 4242 --script " + path("play.txt") + " --record " + path("rec.txt"), "data1");
    ASSERT_EQ(first.code, 0) << first.output;
    std::string rec = read("rec.txt");
    ASSERT_NE(rec.find("# seed 4242\n"), std::string::npos) << rec;
    ASSERT_NE(rec.find("4.0000 quit\n"), std::string::npos) << rec;

    // The recording with a dump just before its quit, in a fresh data folder.
    std::string replay =
        rec.substr(0, rec.find("4.0000 quit\n")) + "4 dump " + path("second.json") + "\n4 quit\n";
    // The cut keeps everything ahead of the quit, including the "# seed 4242" line. The second run
    // gets no --seed option, so it can only match the first if the seed is read back from that
    // line.
    write("replay.txt", replay);
    Outcome second = run("--script " + path("replay.txt"), "data2");
    ASSERT_EQ(second.code, 0) << second.output;
    std::string a = read("first.json"), b = read("second.json");
    // Two empty texts would compare equal as well, so the first dump and its scene section must
    // hold something before the comparison means anything.
    ASSERT_FALSE(a.empty());
    EXPECT_NE(section(a, "scene", "state"), "");
    EXPECT_EQ(a, b);
}

TEST_F(ProgramTest, TheBackToTheLevelsQuestionPausesTheGameAndItsAnswersWork) {
    const std::string toQuestion = kToBackToLevelsQuestion;
    struct Case {
        const char* answer;
        const char* tap;    // the button's middle
        const char* scene;  // what runs a second and a half later
    };
    for (const Case& c : {Case{"yes", "382 334", "LevelScreen"}, Case{"no", "642 334", "Level_1"}}) {
        std::string name = c.answer;
        // The two "open" dumps are one second, or 60 steps, apart with no input between them. The
        // tap lasts from 10.5 to 10.55, which leaves nearly a second and a half for the answer to
        // take effect before the dump at 12.
        write(name + ".txt", toQuestion + "9 dump " + path(name + "-open1.json") + "\n10 dump " +
                                 path(name + "-open2.json") + "\n10.5 down " + c.tap + "\n10.55 up " + c.tap +
                                 "\n12 dump " + path(name + "-after.json") + "\n12 quit\n");
        Outcome r = run("--seed 7 --script " + path(name + ".txt"), "data-" + name);
        ASSERT_EQ(r.code, 0) << c.answer << "\n" << r.output;
        std::string open1 = read(name + "-open1.json"), open2 = read(name + "-open2.json");
        std::string after = read(name + "-after.json");
        // The equality check further down would also pass on two missing sections, so this one
        // rules that out first.
        ASSERT_NE(section(open1, "scene", "state"), "") << c.answer;
        EXPECT_NE(open1.find("\"call\": \"OpenKeyBackDialog\""), std::string::npos) << c.answer;
        EXPECT_NE(open1.find("\"name\": \"Level_1\""), std::string::npos) << c.answer;
        EXPECT_EQ(section(open1, "scene", "state"), section(open2, "scene", "state"))
            << c.answer << ": the game stands still under the question";
        EXPECT_NE(after.find("\"name\": \"" + std::string(c.scene) + "\""), std::string::npos) << c.answer;
        // For "no" the scene is still Level_1, so its name alone cannot tell a resumed game from a
        // frozen one; the changed state does.
        EXPECT_NE(section(after, "scene", "state"), section(open2, "scene", "state"))
            << c.answer << ": the game runs again after the answer";
    }
}

TEST_F(ProgramTest, BackgroundStopsTheFrameLoopAndPausesTheSoundUntilForeground) {
    // Order within a second matters here: dump a follows the background event at 1, and dump b
    // precedes the foreground event at 3, so both are taken while the loop is stopped, two seconds
    // apart.
    write("bg.txt", "1 background\n1 dump " + path("a.json") + "\n3 dump " + path("b.json") +
                        "\n3 foreground\n"
                        "3.5 dump " +
                        path("c.json") + "\n3.5 quit\n");
    Outcome r = run("--script " + path("bg.txt"), "data");
    ASSERT_EQ(r.code, 0) << r.output;
    std::string a = read("a.json"), b = read("b.json"), c = read("c.json");
    EXPECT_EQ(section(a, "scene", "state"), section(b, "scene", "state"))
        << "nothing moves in the background";
    // The sounds part has no later key to end at, so a made-up "end" key is added to give the cut
    // its far edge.
    std::string sounds = section(c + "\n  \"end\":", "sounds", "end");
    EXPECT_NE(sounds.find("\"t\": 1,\n      \"event\": \"music_pause\""), std::string::npos) << sounds;
    // The resume is stamped 3 and not 1, so the script's clock keeps counting through the two
    // seconds in which the game itself stands still.
    EXPECT_NE(sounds.find("\"t\": 3,\n      \"event\": \"music_resume\""), std::string::npos) << sounds;
    EXPECT_EQ(section(b, "host", "sounds").find("music_resume"), std::string::npos);
}

}  // namespace
