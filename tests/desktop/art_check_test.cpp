// The art set's check at start, on manifests and files made in a temp folder.
#include "desktop/art_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/picture/picture.h"
#include "tests/media-support/png_chunks.h"
#include "tests/media-support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using desk::ArtEntry;

// Encodes a w by h test picture whose pixels all differ in a fixed way, so each run gets the same
// bytes. The index is multiplied and shifted, and the OR forces alpha to 255 whatever the shift
// leaves in the top byte: pixel 0 is 0xff000000, pixel 1 is 0xff9e3779.
std::vector<uint8_t> png(int w, int h) {
    std::vector<uint32_t> pixels(size_t(w) * h);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xff000000u | uint32_t(i * 2654435761u >> 8);
    return eng::encodePng(w, h, pixels.data());
}

// Pixel data that is no zlib stream: every chunk is whole, nothing decodes.
std::vector<uint8_t> notZlib(std::vector<uint8_t>) {
    // The argument goes unused; it is there so that withIdat can call this as it calls scrambled.
    // The text fails at once as zlib: the low four bits of 't' (0x74) are 4, where a deflate
    // stream has 8.
    const std::string text = "these bytes are not compressed pixels";
    return {text.begin(), text.end()};
}

// Replaces whatever the file held. The stream is a temporary, so it is flushed and closed before
// the function returns and a check may read the file straight away.
void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

TEST(ArtCheck, ReadsTheManifestAndNamesItsBadLines) {
    const desk::ArtManifest m = desk::parseArtManifest(
        "# a comment\n\npicture Main_Bg.png 1024 768\r\nsound click.mp3\nparticles Ring_Hint.plist\n"
        "  font   timerfont.ttf  \npicture flat.png 10\npicture zero.png 0 5\nsound ../up.mp3\n"
        "movie intro.mp4\nsound a.mp3 b.mp3\npicture huge.png 99999 4\n");
    ASSERT_EQ(m.entries.size(), 4u);
    const struct {
        ArtEntry::Kind kind;
        const char* name;
        int w, h;
    } want[] = {{ArtEntry::Kind::Picture, "Main_Bg.png", 1024, 768},
                {ArtEntry::Kind::Sound, "click.mp3", 0, 0},
                {ArtEntry::Kind::Particles, "Ring_Hint.plist", 0, 0},
                {ArtEntry::Kind::Font, "timerfont.ttf", 0, 0}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(m.entries[i].kind, want[i].kind) << i;
        EXPECT_EQ(m.entries[i].name, want[i].name) << i;
        EXPECT_EQ(m.entries[i].width, want[i].w) << i;
        EXPECT_EQ(m.entries[i].height, want[i].h) << i;
    }
    const char* badLines[] = {"line 7 ", "line 8 ", "line 9 ", "line 10 ", "line 11 ", "line 12 "};
    ASSERT_EQ(m.problems.size(), std::size(badLines));
    for (size_t i = 0; i < m.problems.size(); ++i) {
        EXPECT_EQ(m.problems[i].file, "manifest.txt");
        EXPECT_EQ(m.problems[i].what.rfind(badLines[i], 0), 0u) << m.problems[i].what;
    }
}

TEST(ArtCheck, APngMustBeWholeAndOfItsSize) {
    const std::vector<uint8_t> good = png(6, 4);
    ASSERT_FALSE(good.empty());
    EXPECT_EQ(desk::pngProblem(good, 6, 4), "");
    // Flips the bits set in v at one offset of a fresh copy, so the cases do not affect each
    // other.
    auto with = [&](size_t at, uint8_t v) {
        std::vector<uint8_t> b = good;
        b[at] ^= v;
        return b;
    };
    // The offsets follow the PNG layout: 8 signature bytes, then a 25-byte IHDR chunk. Byte 19 is
    // the low byte of the width, so 6 becomes 7, yet the failed chunk check is what must be
    // reported, not the size. Byte 33 is the top byte of the next chunk's length, which 0x7f makes
    // enormous. The last 12 bytes are IEND and the 4 before them the IDAT check, so size - 20
    // still lies in IDAT's data.
    const struct {
        const char* label;
        std::vector<uint8_t> bytes;
        int w, h;
        const char* problem;
    } cases[] = {
        {"another size", good, 4, 6, "is 6x4, not 4x6"},
        {"empty", {}, 6, 4, "is not a PNG"},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, 6, 4, "is not a PNG"},
        {"a flipped bit in the pixels", with(good.size() - 20, 0x10), 6, 4,
         "is damaged (a IDAT chunk's check fails)"},
        {"a flipped bit in the size", with(19, 0x01), 6, 4, "is damaged (a IHDR chunk's check fails)"},
        {"no IEND", std::vector<uint8_t>(good.begin(), good.end() - 12), 6, 4, "is cut short"},
        {"a chunk longer than the file", with(33, 0x7f), 6, 4, "is cut short"},
        {"whole chunks around data that is not zlib", eng::testing_support::withIdat(good, notZlib), 6, 4,
         "cannot be decoded (IDAT stream error)"},
        {"whole chunks around scrambled zlib",
         eng::testing_support::withIdat(good, eng::testing_support::scrambled), 6, 4,
         "cannot be decoded (IDAT stream error)"},
    };
    for (const auto& c : cases) EXPECT_EQ(desk::pngProblem(c.bytes, c.w, c.h), c.problem) << c.label;
    // However it is cut, a PNG cut short is refused.
    for (size_t n = 0; n < good.size(); ++n)
        EXPECT_NE(desk::pngProblem(std::vector<uint8_t>(good.begin(), good.begin() + n), 6, 4), "") << n;
}

// Starts each test with a small art set that passes the check; a test then harms one part and
// looks at what is reported.
class ArtSetTest : public testing::Test {
  protected:
    void SetUp() override {
        // Tests call SetUp again between cases, so leftovers must go first. remove_all is needed
        // because one case puts a folder in a.png's place.
        for (const auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
        writeBytes(dir.file("a.png"), png(8, 8));
        writeBytes(dir.file("b.png"), png(3, 5));
        // Plain text is enough for these three: the intact set must pass, so their contents are
        // not decoded as the pictures are.
        std::ofstream(dir.file("s.mp3")) << "ID3 sound";
        std::ofstream(dir.file("p.plist")) << "<plist/>";
        std::ofstream(dir.file("f.ttf")) << "font";
        std::ofstream(dir.file("manifest.txt"))
            << "picture a.png 8 8\npicture b.png 3 5\nsound s.mp3\nparticles p.plist\nfont f.ttf\n";
    }
    eng::testing_support::TempDir dir;
};

TEST_F(ArtSetTest, EachFaultNamesItsFile) {
    EXPECT_TRUE(desk::checkArtSet(dir.path()).empty());
    // Each harm must give exactly one problem. Cutting a.png to 40 bytes ends it inside the chunk
    // header that starts at byte 33, and losing the manifest is reported once, not once for each
    // file it listed.
    const struct {
        const char* label;
        std::function<void()> harm;
        const char* file;
        const char* what;
    } cases[] = {
        {"picture removed", [&] { fs::remove(dir.file("b.png")); }, "b.png", "is missing"},
        {"picture cut", [&] { fs::resize_file(dir.file("a.png"), 40); }, "a.png", "is cut short"},
        {"picture of another size", [&] { writeBytes(dir.file("a.png"), png(8, 9)); }, "a.png",
         "is 8x9, not 8x8"},
        {"picture is a folder",
         [&] { fs::remove(dir.file("a.png")), fs::create_directory(dir.file("a.png")); }, "a.png",
         "is missing"},
        {"picture that does not decode",
         [&] { writeBytes(dir.file("b.png"), eng::testing_support::withIdat(png(3, 5), notZlib)); }, "b.png",
         "cannot be decoded (IDAT stream error)"},
        {"picture larger than the game shows",
         [&] { fs::resize_file(dir.file("a.png"), eng::kMaxPictureFileBytes + 1); }, "a.png",
         "is larger than any picture the game can show"},
        {"sound empty", [&] { std::ofstream(dir.file("s.mp3")); }, "s.mp3", "is empty"},
        {"particles removed", [&] { fs::remove(dir.file("p.plist")); }, "p.plist", "is missing"},
        {"manifest removed", [&] { fs::remove(dir.file("manifest.txt")); }, "manifest.txt", "is missing"},
        {"manifest empty", [&] { std::ofstream(dir.file("manifest.txt")) << "# nothing\n"; }, "manifest.txt",
         "lists no files"},
    };
    for (const auto& c : cases) {
        // Rebuilds the whole set, or the previous case's harm would add a second problem.
        SetUp();
        c.harm();
        const auto problems = desk::checkArtSet(dir.path());
        ASSERT_EQ(problems.size(), 1u) << c.label << ": " << (problems.empty() ? "" : problems.back().file);
        EXPECT_EQ(problems[0].file, c.file) << c.label;
        EXPECT_EQ(problems[0].what, c.what) << c.label;
    }
    EXPECT_EQ(desk::checkArtSet("").size(), 1u);
}

// The font is a link to the system's: without it the game still starts, and says why
// its timers are blank.
TEST_F(ArtSetTest, AMissingOrEmptyFontIsAWarningNotAProblem) {
    const struct {
        const char* label;
        std::function<void()> harm;
        const char* line;
    } cases[] = {
        {"removed", [&] { fs::remove(dir.file("f.ttf")); },
         "the font f.ttf is missing; the timers show no digits"},
        {"dangling link",
         [&] {
             // A link can be made to a target that does not exist; the font must then count as
             // missing although the link itself is there.
             fs::remove(dir.file("f.ttf")), fs::create_symlink(dir.file("no-such.ttf"), dir.file("f.ttf"));
         },
         "the font f.ttf is missing"},
        {"empty", [&] { std::ofstream(dir.file("f.ttf")); }, "the font f.ttf is empty"},
    };
    for (const auto& c : cases) {
        SetUp();
        c.harm();
        // A new capture for each case, opened before the check, so a warning from an earlier case
        // cannot satisfy this one.
        eng::LogCapture logs;
        EXPECT_TRUE(desk::checkArtSet(dir.path()).empty()) << c.label;
        EXPECT_TRUE(logs.contains(c.line)) << c.label;
    }
    // With the font intact nothing may be logged, which shows that the warnings above come from
    // the harm.
    eng::LogCapture logs;
    SetUp();
    EXPECT_TRUE(desk::checkArtSet(dir.path()).empty());
    EXPECT_TRUE(logs.lines().empty());
}

TEST_F(ArtSetTest, TheReportNamesEveryFileUpToItsLimit) {
    fs::remove(dir.file("a.png"));
    fs::remove(dir.file("b.png"));
    fs::remove(dir.file("s.mp3"));
    // Problems come in manifest order, so the report's last line is the sound.
    const auto problems = desk::checkArtSet(dir.path());
    ASSERT_EQ(problems.size(), 3u);
    const auto all = desk::describeArtProblems(dir.path(), problems);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_NE(all[0].find(dir.path()), std::string::npos) << all[0];
    EXPECT_NE(all[0].find("3 files"), std::string::npos) << all[0];
    EXPECT_EQ(all[1], "  a.png is missing");
    EXPECT_EQ(all[3], "  s.mp3 is missing");
    // With a limit of 2 the report is still four lines: the heading, two files, and a count of the
    // remaining 3 - 2 = 1.
    const auto cut = desk::describeArtProblems(dir.path(), problems, 2);
    ASSERT_EQ(cut.size(), 4u);
    EXPECT_EQ(cut[3], "  and 1 more");
}

}  // namespace
