// The game's code names its assets by quoted file names and printf patterns, the
// particle files name their textures; every one of them must be in the generated
// folder, and (once all nine screens exist) every generated picture must be used.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "desktop/art_check.h"

namespace {

namespace fs = std::filesystem;

// Frame ranges of the numbered families the screens use.
const std::map<std::string, std::pair<int, int>> kPatternRanges = {
    {"Level_Thumb_%d.png", {1, 7}},
    {"level_%d.png", {1, 7}},
    {"level_%d_done.png", {1, 7}},
    {"Mix_star%d_1.png", {1, 3}},
    {"Mix_star%d_2.png", {1, 3}},
    {"mixing_ani%d.png", {1, 6}},
    {"Mix_Hint_%d.png", {1, 7}},
    {"Mix_waterjug_ani%d.png", {1, 6}},
    {"salt_ani_%d.png", {1, 7}},
    {"Plat_Thumb_%d.png", {1, 7}},
    {"Plat_Thumb_Shadow_%d.png", {1, 7}},
    {"Bowle_Cut_%d.png", {1, 7}},
    {"Tomato%d.png", {1, 8}},
    {"Muhsroom%d.png", {1, 5}},
    {"Onion%d.png", {1, 7}},
    {"Capsicum%d.png", {1, 7}},
    {"Olive%d.png", {1, 5}},
    {"Sausage%d.png", {1, 9}},
    {"Meat%d.png", {1, 7}},
    {"Dec_Thumb_%d.png", {1, 7}},
    {"Dec_Use_%d.png", {1, 7}},
    {"Back_Use_%d.png", {1, 7}},
};

// Written by the game at run time, never packaged.
const std::set<std::string> kRuntimeFiles = {"Pizza_Img.png", "Image_Save.png"};

// What extract() gathers from source text. A string goes into one of the three sets at most, and
// the sets add up over several calls, which is how scanClasses() collects a whole folder.
struct Found {
    std::set<std::string> names;      // literal file names
    std::set<std::string> patterns;   // names with a %d
    std::set<std::string> fragments;  // endings glued to a name's stem, like "_shadow.png"
};

// Quoted strings ending in an asset extension. A bare suffix (".png") and paths
// formatted with %s (run-time files) are not asset names; an ending that starts
// with '_' is a fragment the code glues to another name.
bool hasAssetSuffix(const std::string& s) {
    for (const char* ext : {".png", ".mp3", ".plist", ".ttf"}) {
        const std::string e = ext;
        // A bare ".png" passes here as well; extract() drops it afterwards because its stem is
        // empty.
        if (s.size() >= e.size() && s.compare(s.size() - e.size(), e.size(), e) == 0) return true;
    }
    return false;
}

void extract(const std::string& text, Found& out) {
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '"') continue;
        // one string literal, up to the closing quote (escapes kept out of names)
        size_t j = i + 1;
        bool plain = true;
        // Stopping at the end of the line keeps a stray quote from pairing with one further down
        // and turning all later literals inside out.
        while (j < text.size() && text[j] != '"' && text[j] != '\n') {
            // Skips the escaped character too, so that \" does not end the literal. This can carry
            // j past the end of the text, which is why the check below uses >= before it reads
            // text[j].
            if (text[j] == '\\') plain = false, ++j;
            ++j;
        }
        if (j >= text.size() || text[j] != '"') {
            i = j;
            continue;
        }
        const std::string s = text.substr(i + 1, j - i - 1);
        // Leaves i on the closing quote; the loop's own step then moves past it, so it is not
        // taken for the start of another literal.
        i = j;
        if (!plain || !hasAssetSuffix(s)) continue;
        const std::string stem = s.substr(0, s.rfind('.'));
        if (stem.empty() || s.find("%s") != std::string::npos) continue;
        // The underscore is tested first, so an ending that also holds a %d counts as a fragment
        // and needs no entry in kPatternRanges.
        if (s[0] == '_')
            out.fragments.insert(s);
        else if (s.find('%') != std::string::npos)
            out.patterns.insert(s);
        else if (!kRuntimeFiles.count(s))
            out.names.insert(s);
    }
}

// A file that cannot be opened gives an empty string, not an error, so callers have to notice
// missing content themselves.
std::string slurp(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The names in the sources under `folder` (the game's own by default).
Found scanClasses(std::string* allText = nullptr, const char* folder = "Classes") {
    Found f;
    const fs::path dir = fs::path(CRUSTLING_SOURCE_DIR) / folder;
    // The directory iterator would throw on a missing folder; an empty result lets the calling
    // test decide what that means.
    if (!fs::exists(dir)) return f;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        const std::string ext = e.path().extension().string();
        if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        const std::string text = slurp(e.path());
        extract(text, f);
        // The raw text is kept as well because extract() drops strings without an asset suffix,
        // such as "_shadow", which the unused-picture check has to look for.
        if (allText) *allText += text;
    }
    return f;
}

// The textureFileName values of a particle file (a plist: <key>, then <string>).
std::vector<std::string> plistTextures(const std::string& text) {
    std::vector<std::string> out;
    // The tags are part of the search text, so a <string> whose value happens to be
    // textureFileName is not taken for the key.
    const std::string key = "<key>textureFileName</key>";
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + key.size())) {
        const size_t open = text.find_first_not_of(" \t\r\n", at + key.size());
        // 8 is the length of "<string>". A key followed by another kind of value is skipped, and
        // the search goes on behind that key.
        if (open == std::string::npos || text.compare(open, 8, "<string>") != 0) continue;
        const size_t close = text.find("</string>", open);
        if (close != std::string::npos) out.push_back(text.substr(open + 8, close - open - 8));
    }
    return out;
}

// file -> textures of every particle file in assets/.
std::map<std::string, std::vector<std::string>> scanParticleFiles() {
    // A particle file without a texture still gets an entry, with an empty list, so that
    // EveryParticleTextureExists can report it by name.
    std::map<std::string, std::vector<std::string>> out;
    const fs::path dir = fs::path(CRUSTLING_SOURCE_DIR) / "assets";
    if (!fs::exists(dir)) return out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.is_regular_file() && e.path().extension() == ".plist")
            out[e.path().filename().string()] = plistTextures(slurp(e.path()));
    return out;
}

// Both ends of the range are included: "Tomato%d.png" with {1, 8} gives Tomato1.png to
// Tomato8.png. A pattern without a range gives an empty list, which EveryNameTheGameUsesExists
// turns into a failure.
std::vector<std::string> expand(const std::string& pattern) {
    std::vector<std::string> out;
    const auto it = kPatternRanges.find(pattern);
    if (it == kPatternRanges.end()) return out;
    for (int i = it->second.first; i <= it->second.second; ++i) {
        char buf[128];
        // Only a key of kPatternRanges gets this far as a format string, so a scanned name with
        // some other conversion does not reach snprintf. Each key must hold exactly one %d, to
        // match the single int passed.
        std::snprintf(buf, sizeof buf, pattern.c_str(), i);
        out.push_back(buf);
    }
    return out;
}

bool generated(const std::string& name) {
    return fs::exists(fs::path(CRUSTLING_ASSETS_DIR) / name);
}

TEST(AssetNames, ExtractsOnlyAssetNames) {
    struct Case {
        const char* source;
        std::set<std::string> names;
        std::set<std::string> patterns;
        // The default lets the cases without fragments leave this field out.
        std::set<std::string> fragments = {};
    };
    const Case cases[] = {
        {R"(auto s = Sprite::create("Next_View.png");)", {"Next_View.png"}, {}},
        {R"(play("click.mp3"); load("Ring_Hint.plist", "timerfont.ttf");)",
         {"click.mp3", "Ring_Hint.plist", "timerfont.ttf"},
         {}},
        {R"(snprintf(b, n, "mixing_ani%d.png", i);)", {}, {"mixing_ani%d.png"}},
        {R"(path = format("%s/Pizza_Img.png", dir); save("Image_Save.png");)", {}, {}},
        {R"(name.insert(pos, "_shadow"); auto ext = ".png"; stem + "_shadow.png";)", {}, {}, {"_shadow.png"}},
        {R"(log("loaded \"x\" fine"); std::string t = "notes.txt";)", {}, {}},
    };
    for (const Case& c : cases) {
        Found f;
        extract(c.source, f);
        EXPECT_EQ(f.names, c.names) << c.source;
        EXPECT_EQ(f.patterns, c.patterns) << c.source;
        EXPECT_EQ(f.fragments, c.fragments) << c.source;
    }
}

TEST(AssetNames, ReadsTheTextureNamesOfAParticleFile) {
    // The first pair has textureFileName as a value and must be ignored. The two real keys differ
    // in the white space before <string>, which the reader has to skip.
    const std::string plist =
        "<dict>\n  <key>configName</key>\n  <string>textureFileName</string>\n"
        "  <key>textureFileName</key>\n    <string>particle_dot.png</string>\n"
        "  <key>maxParticles</key><integer>5</integer>\n"
        "  <key>textureFileName</key><string>b.png</string>\n</dict>";
    EXPECT_EQ(plistTextures(plist), (std::vector<std::string>{"particle_dot.png", "b.png"}));
    EXPECT_TRUE(plistTextures("<key>textureFileName</key><integer>3</integer>").empty());
}

TEST(AssetNames, EveryParticleTextureExists) {
    const auto files = scanParticleFiles();
    // Without this an empty scan would pass, since the loop below would have nothing to check.
    ASSERT_FALSE(files.empty()) << "no .plist found in assets/";
    for (const auto& [file, textures] : files) {
        EXPECT_FALSE(textures.empty()) << file << " names no textureFileName";
        for (const std::string& t : textures)
            EXPECT_TRUE(generated(t)) << t << " (from " << file << ") is not generated";
    }
}

// Goes through the whole table, whether or not the sources mention a pattern, so a range that is
// set too long fails here.
TEST(AssetNames, EveryNumberedFamilyIsComplete) {
    for (const auto& [pattern, range] : kPatternRanges)
        for (const std::string& n : expand(pattern))
            EXPECT_TRUE(generated(n)) << n << " (from " << pattern << ")";
}

TEST(AssetNames, EveryNameTheGameUsesExists) {
    const Found f = scanClasses();
    for (const std::string& n : f.names)
        EXPECT_TRUE(generated(n)) << n << " is used by Classes/ but not generated";
    for (const std::string& p : f.patterns) {
        const std::vector<std::string> names = expand(p);
        // A new pattern in the sources fails until its range is known; otherwise its pictures
        // would go unchecked.
        EXPECT_FALSE(names.empty()) << p << " has no known frame range; add it to kPatternRanges";
        for (const std::string& n : names)
            EXPECT_TRUE(generated(n)) << n << " (from " << p << ") is not generated";
    }
}

// The manifest the program checks at start, by name and kind.
std::map<std::string, desk::ArtEntry::Kind> manifestNames() {
    std::map<std::string, desk::ArtEntry::Kind> out;
    const desk::ArtManifest m =
        desk::parseArtManifest(slurp(fs::path(CRUSTLING_ASSETS_DIR) / desk::kArtManifestName));
    // If a name is listed twice, the later entry's kind is the one kept.
    for (const desk::ArtEntry& e : m.entries) out[e.name] = e.kind;
    return out;
}

// Names found by extract() end in one of four suffixes, so for them the last branch can only mean
// .ttf.
desk::ArtEntry::Kind kindOf(const std::string& name) {
    const std::string ext = fs::path(name).extension().string();
    return ext == ".png"     ? desk::ArtEntry::Kind::Picture
           : ext == ".mp3"   ? desk::ArtEntry::Kind::Sound
           : ext == ".plist" ? desk::ArtEntry::Kind::Particles
                             : desk::ArtEntry::Kind::Font;
}

TEST(AssetNames, TheManifestListsEveryNameTheGameUses) {
    const auto listed = manifestNames();
    ASSERT_FALSE(listed.empty()) << "no manifest in " << CRUSTLING_ASSETS_DIR;
    const Found f = scanClasses();
    std::set<std::string> used = f.names;
    // A pattern without a known range adds nothing here; the test of the used names reports it.
    for (const std::string& p : f.patterns)
        for (const std::string& n : expand(p)) used.insert(n);
    for (const auto& [file, textures] : scanParticleFiles()) used.insert(textures.begin(), textures.end());
    // Guards against a scan that found little or nothing, for example because the source folder is
    // missing, which would let the loop below pass without checking much.
    ASSERT_GT(used.size(), 100u);
    for (const std::string& n : used) {
        const auto it = listed.find(n);
        if (it == listed.end()) {
            ADD_FAILURE() << n
                          << " is used by the game but not in the manifest, so the start check would miss it";
            // Goes on to the next name, because the check below reads through the iterator and
            // end() must not be dereferenced.
            continue;
        }
        EXPECT_EQ(it->second, kindOf(n)) << n << " is listed as another kind of file";
    }
}

TEST(AssetNames, TheGeneratedArtSetPassesTheStartCheck) {
    // Each problem becomes a failure of its own, so one run shows them all; an empty list passes.
    for (const desk::ArtProblem& p : desk::checkArtSet(CRUSTLING_ASSETS_DIR))
        ADD_FAILURE() << p.file << " " << p.what;
}

// Collects the names used by the sources, patterns, particle files and window code, then goes
// through the generated pictures and reports those that are neither in that set nor derived from a
// name in it. While a screen's source does not exist the test is skipped, as that screen's
// pictures would look unused.
TEST(AssetNames, NoGeneratedPictureGoesUnused) {
    const char* screens[] = {"MainScreen", "LevelScreen", "Level_1", "Level_2", "Level_3",
                             "Level_4",    "Level_5",     "Level_6", "Level_7"};
    for (const char* s : screens)
        if (!fs::exists(fs::path(CRUSTLING_SOURCE_DIR) / "Classes" / (std::string(s) + ".cpp")))
            GTEST_SKIP() << "Classes/" << s
                         << ".cpp does not exist yet; the unused-picture check waits for all nine screens";
    std::string text;
    const Found f = scanClasses(&text);
    std::set<std::string> used = f.names;
    for (const std::string& p : f.patterns)
        for (const std::string& n : expand(p)) used.insert(n);
    for (const auto& [file, textures] : scanParticleFiles()) used.insert(textures.begin(), textures.end());
    // The window draws the keyboard's pointer over the game itself.
    const Found shell = scanClasses(nullptr, "desktop");
    // Only the literal names are taken over, so a numbered pattern in the desktop sources would
    // not mark its pictures as used.
    used.insert(shell.names.begin(), shell.names.end());
    // Level 1 builds its shadow names from the item names ("x.png" -> "x_shadow.png"),
    // either by inserting "_shadow" or by gluing on an ending such as "_shadow.png".
    std::set<std::string> endings = f.fragments;
    // The search includes the quotes, so it finds the exact literal "_shadow" and not a longer
    // string that merely contains it.
    if (text.find("\"_shadow\"") != std::string::npos) endings.insert("_shadow.png");
    for (const auto& e : fs::directory_iterator(CRUSTLING_ASSETS_DIR)) {
        const std::string n = e.path().filename().string();
        // Sounds, fonts and particle files in the folder are passed over; this check is about
        // pictures alone.
        if (e.path().extension() != ".png" || used.count(n)) continue;
        bool derived = false;
        // Inside this loop e is the ending, not the directory entry. "Tomato3_shadow.png" loses
        // "_shadow.png" and gets ".png" back, and counts as used if "Tomato3.png" is in the set.
        // For that the patterns must already have been expanded into used.
        for (const std::string& e : endings)
            if (n.size() > e.size() && n.compare(n.size() - e.size(), e.size(), e) == 0 &&
                used.count(n.substr(0, n.size() - e.size()) + ".png"))
                derived = true;
        if (derived) continue;
        ADD_FAILURE() << n << " is generated but no screen uses it";
    }
}

}  // namespace
