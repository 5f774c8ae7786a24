/*
 * Runs the game headless as a child process on a private temporary directory and examines what it
 * leaves behind. A test may first seed settings through unlocked(), then calls run(), which
 * returns the exit code and the combined output. The free functions pick levels, screen, opacity
 * and state values out of settings or dump text by plain string search, so they depend on the
 * exact spacing and quoting of that text. The picture check joins both sides: it takes topping
 * places from a dump and looks for them in the saved PNG.
 */
#include "autoplay_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/files/file_utils.h"
#include "engine/picture/picture.h"

namespace autoplaytest {

namespace fs = std::filesystem;

void AutoplayRun::SetUp() {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    // Names of parameterised tests contain slashes, which would otherwise become nested
    // directories.
    std::replace(name.begin(), name.end(), '/', '_');
    dir = fs::temp_directory_path() / ("crustling_autoplay_" + std::to_string(::getpid()) + "_" + name);
    // A failed test leaves its directory behind, and a later process may get the same id, so old
    // contents go first.
    fs::remove_all(dir);
    fs::create_directories(dir);
}

void AutoplayRun::TearDown() {
    if (!HasFailure()) fs::remove_all(dir);
}

void AutoplayRun::write(const std::string& name, const std::string& text) const {
    fs::create_directories(fs::path(path(name)).parent_path());
    // The temporary stream closes at the end of this statement, so the text is on file before the
    // program starts.
    std::ofstream(path(name)) << text;
}

std::string AutoplayRun::read(const std::string& name) const {
    std::ifstream in(path(name));
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void AutoplayRun::unlocked(const std::string& dataDir, int upTo) const {
    std::string xml = "<?xml version=\"1.0\"?>\n<settings>\n";
    // The key spelling must stay the same as in unlockedIn(); with upTo 0 the file holds no levels
    // at all.
    for (int n = 1; n <= upTo; ++n)
        xml += "  <bool key=\"Level_Compelet_" + std::to_string(n) + "\">true</bool>\n";
    write(dataDir + "/settings.xml", xml + "</settings>\n");
}

Outcome AutoplayRun::run(const std::string& args, const std::string& dataDir) const {
    fs::create_directories(path(dataDir));
    // Clears variables inherited from the caller's shell so they cannot affect the run. The paths
    // are quoted, but args is not, so the shell splits it into separate options.
    const std::string cmd = "env -u CRUSTLING_DATA_DIR -u XDG_DATA_HOME -u CRUSTLING_AUTOPLAY_TRACE '" +
                            std::string(CRUSTLING_PROGRAM) + "' --headless --assets '" +
                            CRUSTLING_ASSETS_DIR + "' --data-dir '" + path(dataDir) + "' " + args + " 2>&1";
    Outcome r;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    while (size_t n = std::fread(buf, 1, sizeof buf, p)) r.output.append(buf, n);
    const int status = ::pclose(p);
    // -1 marks a child that did not exit normally, such as one ended by a signal.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::vector<int> unlockedIn(const std::string& text) {
    std::vector<int> levels;
    for (int n = 1; n <= 7; ++n) {
        // Both searches include the quote that closes the key, so level 1 is not found in a key
        // ending in 10.
        const std::string key = "Level_Compelet_" + std::to_string(n);
        // settings.xml: key="...">true<; a dump: "...": true
        const bool inXml = text.find(key + "\">true<") != std::string::npos;
        const bool inDump = text.find("\"" + key + "\": true") != std::string::npos;
        if (inXml || inDump) levels.push_back(n);
    }
    return levels;
}

std::string screenOf(const std::string& dump) {
    // The scene is the first node; its first child's name comes next.
    const size_t scene = dump.find("\"name\":");
    const size_t child = scene == std::string::npos ? scene : dump.find("\"name\": \"", scene + 7);
    if (child == std::string::npos) return {};
    const size_t start = child + 9;
    return dump.substr(start, dump.find('"', start) - start);
}

int opacityOf(const std::string& dump, const std::string& name) {
    const size_t at = dump.find("\"name\": \"" + name + "\"");
    if (at == std::string::npos) return -1;
    // Takes the first opacity after the name, so the dump has to write a node's name before its
    // opacity.
    const size_t op = dump.find("\"opacity\": ", at);
    return op == std::string::npos ? -1 : std::atoi(dump.c_str() + op + 11);
}

std::string stateText(const std::string& dump, const std::string& key) {
    const size_t at = dump.find("\"" + key + "\": \"");
    if (at == std::string::npos) return {};
    // Skips the key plus five characters: its two quotes, the colon, the space and the opening
    // quote of the value.
    const size_t start = at + key.size() + 5;
    return dump.substr(start, dump.find('"', start) - start);
}

std::array<int, 4> rgbaAt(const eng::Texture& t, int x, int y) {
    // Premultiplied ARGB; straight where opaque, which is all these checks read.
    const uint32_t p = t.pixels()[size_t(y) * size_t(t.width) + size_t(x)];
    return {int(p >> 16 & 255), int(p >> 8 & 255), int(p & 255), int(p >> 24)};
}

namespace {
// The largest difference in any one channel, alpha included.
int gap(const std::array<int, 4>& a, const std::array<int, 4>& b) {
    int g = 0;
    for (int c = 0; c < 4; ++c) g = std::max(g, std::abs(a[c] - b[c]));
    return g;
}
}  // namespace

eng::TexturePtr decodeFile(const std::string& file) {
    const auto bytes = eng::readFile(file);
    return bytes ? eng::decodePng(bytes->data(), bytes->size(), file) : nullptr;
}

void expectToppingsInPicture(const std::string& pictureFile, const std::string& dump) {
    const eng::TexturePtr saved = decodeFile(pictureFile);
    const eng::TexturePtr bare = decodeFile(std::string(CRUSTLING_ASSETS_DIR) + "/pizza_baked.png");
    ASSERT_TRUE(saved && bare) << pictureFile;
    // The size must be settled here, because rgbaAt() checks no bounds and the row arithmetic
    // below assumes 768 rows.
    ASSERT_EQ(saved->width, 1024);
    ASSERT_EQ(saved->height, 768);

    std::istringstream kinds(stateText(dump, "Toppings")), places(stateText(dump, "Top_Pos"));
    // The baked pizza lies centred at (512, 419); a topping's place is measured from its corner.
    const int left = 512 - bare->width / 2, bottom = 419 - bare->height / 2;
    int kind = 0, count = 0;
    std::string place;
    // Kinds and places are paired in order, and the shorter list ends the loop.
    while (kinds >> kind && places >> place) {
        float x = 0, y = 0;
        ASSERT_EQ(std::sscanf(place.c_str(), "%f,%f", &x, &y), 2) << place;
        // Around its centre (inside its footprint however it is turned) the topping covers the crust.
        int covered = 0;
        for (int dy = -14; dy <= 14; ++dy) {
            for (int dx = -14; dx <= 14; ++dx) {
                const int px = int(x) + dx, py = int(y) + dy;
                if (px < 0 || py < 0 || px >= bare->width || py >= bare->height) continue;
                // Places count upwards and rows downwards, so both are flipped: for a pizza 600
                // high, bottom is 119 and py 10 lands on row 638 of the picture and row 589 of the
                // bare pizza.
                const auto got = rgbaAt(*saved, left + px, 767 - (bottom + py));
                covered += got[3] == 255 && gap(got, rgbaAt(*bare, px, bare->height - 1 - py)) > 20;
            }
        }
        // The window is 29 by 29, or 841 pixels, so roughly a tenth must differ clearly from the
        // bare pizza.
        EXPECT_GT(covered, 80) << "topping " << count + 1 << " (kind " << kind << ") is not on the picture";
        ++count;
    }
    // Exactly three kinds and at least seven toppings is what lets level 5 go on.
    EXPECT_GE(count, 7);
    // Outside the pizza the picture is clear.
    EXPECT_EQ(rgbaAt(*saved, 5, 5)[3], 0);
}

}  // namespace autoplaytest
