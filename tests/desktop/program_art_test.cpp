// The program on art sets with a file missing or broken: it names the file
// and stops before any level opens.
#include <functional>

#include "engine/files/file_utils.h"
#include "tests/desktop/program_fixture.h"

namespace {

// The build's art set in `name`: every file linked, except the manifest, copied.
std::string artCopy(const fs::path& dir, const std::string& name) {
    // The name must be new within the test, since copying a file over an existing one throws. The
    // links hold the source path as it is given, so CRUSTLING_ASSETS_DIR has to be absolute for
    // them to resolve.
    const fs::path out = dir / name;
    fs::create_directories(out);
    for (const auto& e : fs::directory_iterator(CRUSTLING_ASSETS_DIR)) {
        if (e.path().filename() == "manifest.txt")
            fs::copy_file(e.path(), out / e.path().filename());
        else
            fs::create_symlink(e.path(), out / e.path().filename());
    }
    return out.string();
}

TEST_F(ProgramTest, AnArtSetWithAFileMissingOrBrokenIsNamedBeforeAnyLevelOpens) {
    // The removal must come first: opening the link for writing would follow it and overwrite the
    // build's own art. Removing a link leaves its target alone.
    auto replace = [](const std::string& file, const std::string& bytes) {
        fs::remove(file);
        std::ofstream(file, std::ios::binary) << bytes;
    };
    // Asking for more bytes than the file has gives the whole file, and a file that cannot be read
    // gives an empty string.
    auto firstBytes = [](const std::string& name, size_t n) {
        auto b = eng::readFile(std::string(CRUSTLING_ASSETS_DIR) + "/" + name);
        return b ? std::string(b->begin(), b->begin() + std::min(n, b->size())) : std::string();
    };
    // Some of the harm functions refer to the two local helpers above by reference, so the table
    // must not outlive this test body.
    const struct {
        const char* label;
        const char* file;
        std::function<void(const std::string&)> harm;  // given the file's path
        const char* message;
    } cases[] = {
        {"picture removed", "Mix_flour.png", [](const std::string& f) { fs::remove(f); },
         "Mix_flour.png is missing"},
        {"picture cut short", "mushroom.png",
         [&](const std::string& f) { replace(f, firstBytes("mushroom.png", 300)); },
         "mushroom.png is cut short"},
        {"picture not a PNG", "Next_View.png",
         [&](const std::string& f) { replace(f, "<html>not found</html>"); }, "Next_View.png is not a PNG"},
        {"sound empty", "click.mp3", [&](const std::string& f) { replace(f, ""); }, "click.mp3 is empty"},
        {"particles removed", "Ring_Hint.plist", [](const std::string& f) { fs::remove(f); },
         "Ring_Hint.plist is missing"},
        {"manifest removed", "manifest.txt", [](const std::string& f) { fs::remove(f); },
         "manifest.txt is missing"},
    };
    // Numbers the art folder and the dump of a case alike, art0 with dump0.json, and is raised at
    // its second use. A fresh dump name keeps the check for a missing dump from seeing one of an
    // earlier case.
    int n = 0;
    for (const auto& c : cases) {
        const std::string art = artCopy(dir, "art" + std::to_string(n));
        const std::string dump = path("dump" + std::to_string(n++) + ".json");
        c.harm(art + "/" + c.file);
        // Time 0 is the earliest a script can ask for, so even a single step of the game would
        // leave the dump behind.
        write("dump.txt", "0 dump " + dump + "\n1 quit\n");
        Outcome r = runWith("", "--data-dir '" + path("data") + "' --script " + path("dump.txt"), art);
        EXPECT_EQ(r.code, 4) << c.label << ": " << r.output;
        // The indent before the message and the line break after it are part of the match, so the
        // message has to fill its line to the end.
        EXPECT_NE(r.output.find("crustling:   " + std::string(c.message) + "\n"), std::string::npos)
            << c.label << ": " << r.output;
        // A count of one shows that the linked files pass as whole and only the harmed one is
        // reported.
        EXPECT_NE(r.output.find("the art set in " + art + " is not complete (1 file)"), std::string::npos)
            << c.label << ": " << r.output;
        EXPECT_FALSE(fs::exists(dump)) << c.label << ": the game ran";
    }
    // The same copy, whole, runs.
    const std::string whole = artCopy(dir, "whole");
    // Without this run, the loop above would also pass if no copied art set could ever start the
    // game.
    write("dump.txt", "0 dump " + path("whole.json") + "\n1 quit\n");
    Outcome ok = runWith("", "--data-dir '" + path("data") + "' --script " + path("dump.txt"), whole);
    EXPECT_EQ(ok.code, 0) << ok.output;
    EXPECT_TRUE(fs::exists(path("whole.json"))) << ok.output;
}

// The installed font is a link into fonts-comfortaa. With that package gone the
// game still starts, in a window as headless, says why on the terminal (a quiet
// window run too), and a timed level runs with a blank clock.
TEST_F(ProgramTest, WithTheFontGoneTheGameStartsAndSaysSo) {
    const std::string art = artCopy(dir, "art");
    fs::remove(art + "/timerfont.ttf");
    fs::create_symlink("/no/such/fonts-comfortaa/Comfortaa-Bold.ttf", art + "/timerfont.ttf");
    // Title, play, level 2 (open through --unlock-all), a dump in it.
    write("level2.txt", "1 down 512 300\n1.05 up 512 300\n4.5 down 690 240\n4.55 up 690 240\n7 dump " +
                            path("level2.json") + "\n7.5 quit\n");
    const std::string warning = "crustling: the font timerfont.ttf is missing; the timers show no digits";
    Outcome headless =
        runWith("", "--unlock-all --data-dir '" + path("data") + "' --script " + path("level2.txt"), art);
    ASSERT_EQ(headless.code, 0) << headless.output;
    EXPECT_NE(headless.output.find(warning), std::string::npos) << headless.output;
    EXPECT_NE(read("level2.json").find("\"name\": \"Level_2\""), std::string::npos);

    Outcome window =
        runCommand("SDL_VIDEODRIVER=dummy XDG_CONFIG_HOME='" + path("none") + "' CRUSTLING_SYSTEM_CONFIG='" +
                       path("none.conf") + "'",
                   "--nosound --assets '" + art + "' --data-dir '" + path("window") + "' --frames 30");
    ASSERT_EQ(window.code, 0) << window.output;
    EXPECT_NE(window.output.find(warning), std::string::npos) << window.output;
}

}  // namespace
