// The pictures with words in every language: each word inside its plate, in
// glyphs the font has, and nothing but the words changed from the English.
#include <ft2build.h>
#include <gtest/gtest.h>
#include FT_FREETYPE_H

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "tests/art/png_file.h"

namespace arttest {
namespace {

namespace fs = std::filesystem;

// One word drawn in one picture for one language, as a line of the label list gives it. Both boxes
// are left, top, right, bottom in picture pixels with y growing downward: `plate` is the room the
// word may use, `ink` what its glyphs really cover.
struct Label {
    std::string language, picture, text;
    double size = 0, plate[4]{}, ink[4]{};
    int missing = 0;
};

// Each line holds language, picture, size, four plate numbers, four ink numbers, the missing count
// and then the text. The text comes last because it may contain spaces. If the list can't be
// opened the result is empty, which the first test asserts against.
std::vector<Label> readLabels() {
    std::vector<Label> out;
    std::ifstream in(CRUSTLING_ART_LABELS);
    for (std::string line; std::getline(in, line);) {
        std::istringstream s(line);
        Label l;
        s >> l.language >> l.picture >> l.size;
        for (double& v : l.plate) s >> v;
        for (double& v : l.ink) s >> v;
        s >> l.missing;
        std::getline(s >> std::ws, l.text);
        // An empty text fails the read at the end of the line, so failure together with end of
        // line is accepted. Only a field that fails to parse with more of the line still to come
        // drops the label.
        if (s.fail() && !s.eof()) continue;
        out.push_back(l);
    }
    return out;
}

// The codes come back in the order of LINGUAS; the fit test takes the first one as its reference.
std::vector<std::string> languages() {
    std::vector<std::string> out;
    std::ifstream in(CRUSTLING_SOURCE_DIR "/po/LINGUAS");
    for (std::string l; std::getline(in, l);)
        if (!l.empty() && l[0] != '#') out.push_back(l);
    return out;
}

TEST(LanguageArt, EveryWordFitsItsPlateInEveryLanguage) {
    const std::vector<Label> labels = readLabels();
    ASSERT_FALSE(labels.empty()) << "no " << CRUSTLING_ART_LABELS;
    std::map<std::string, std::set<std::string>> pictures;  // language -> pictures with words
    for (const Label& l : labels) {
        pictures[l.language].insert(l.picture);
        const std::string what = l.language + " " + l.picture + " \"" + l.text + "\"";
        EXPECT_GE(l.ink[0], l.plate[0] - 0.01) << what << ": out on the left";
        EXPECT_GE(l.ink[1], l.plate[1] - 0.01) << what << ": out at the top";
        EXPECT_LE(l.ink[2], l.plate[2] + 0.01) << what << ": out on the right";
        EXPECT_LE(l.ink[3], l.plate[3] + 0.01) << what << ": out at the bottom";
        EXPECT_EQ(l.missing, 0) << what << ": characters the font has no glyph for";
        // Shrunk to fit, a word stays big enough to be seen as one.
        EXPECT_GE(l.size, 7.5) << what;
    }
    // Every language draws the same pictures' words, all of them English ones with words.
    const std::vector<std::string> langs = languages();
    // The first language is the yardstick for the others, so it must have labels itself, or
    // equally empty sets would compare as equal. `front()` needs LINGUAS to name at least one
    // language.
    ASSERT_FALSE(pictures[langs.front()].empty());
    for (const std::string& lang : langs) {
        // Indexing the map gives a language without labels an empty set, so it shows up here as a
        // mismatch.
        EXPECT_EQ(pictures[lang], pictures[langs.front()]) << lang;
        for (const std::string& p : pictures[lang]) EXPECT_TRUE(pictures["en"].count(p)) << lang << " " << p;
    }
}

// The box, in picture pixels, of every word drawn in `picture`.
std::vector<std::array<int, 4>> plates(const std::vector<Label>& labels, const std::string& language,
                                       const std::string& picture) {
    std::vector<std::array<int, 4>> out;
    for (const Label& l : labels) {
        // Plate edges are fractional, so the box is cut to whole pixels and widened a little for
        // soft glyph edges. The right and bottom bounds are exclusive: a plate from 10.4 to 50.6
        // becomes 9 to 52, which takes in columns 9 to 51.
        if (l.language == language && l.picture == picture)
            out.push_back(
                {int(l.plate[0]) - 1, int(l.plate[1]) - 1, int(l.plate[2]) + 2, int(l.plate[3]) + 2});
    }
    return out;
}

// Walks the files in each language's locale folder and holds each against the English picture of
// the same name. A file there needs a label and at least one changed pixel, so a plain copy of the
// English picture fails.
TEST(LanguageArt, OnlyTheWordsDifferFromTheEnglishPicture) {
    const std::vector<Label> labels = readLabels();
    int compared = 0;
    for (const std::string& lang : languages()) {
        const fs::path dir = fs::path(CRUSTLING_ASSETS_DIR) / "locale" / lang;
        ASSERT_TRUE(fs::is_directory(dir)) << dir;
        for (const auto& entry : fs::directory_iterator(dir)) {
            const std::string name = entry.path().filename().string();
            const Png local = readPng(entry.path().string());
            const Png english = readPng(assetPath(name));
            ASSERT_TRUE(local.ok() && english.ok()) << lang << "/" << name;
            ASSERT_EQ(local.w, english.w) << lang << "/" << name;
            ASSERT_EQ(local.h, english.h) << lang << "/" << name;
            const auto boxes = plates(labels, lang, name);
            ASSERT_FALSE(boxes.empty()) << lang << "/" << name << " has no word, yet differs";
            int outside = 0, inside = 0;
            for (int y = 0; y < local.h; ++y) {
                for (int x = 0; x < local.w; ++x) {
                    const Rgba a = local.at(x, y), b = english.at(x, y);
                    // All four channels count, so a colour change hidden under zero alpha is a
                    // difference too.
                    if (a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a) continue;
                    bool in = false;
                    // A picture can carry several words; lying in any one of their boxes is
                    // enough.
                    for (const auto& p : boxes) in = in || (x >= p[0] && y >= p[1] && x < p[2] && y < p[3]);
                    (in ? inside : outside)++;
                }
            }
            EXPECT_EQ(outside, 0) << lang << "/" << name << ": pixels changed outside the word's plate";
            EXPECT_GT(inside, 0) << lang << "/" << name;
            // A word at the canvas's edge would be cut there.
            for (int x = 0; x < local.w; ++x) {
                EXPECT_EQ(local.at(x, 0).a, english.at(x, 0).a) << lang << "/" << name << " top row";
                EXPECT_EQ(local.at(x, local.h - 1).a, english.at(x, local.h - 1).a) << lang << "/" << name;
            }
            ++compared;
        }
    }
    // Without this the test would pass when all the folders are empty.
    EXPECT_GT(compared, 0);
}

// Every character of every translation, in the game's font: the dialogs' and the pictures'.
TEST(LanguageArt, TheFontsHaveEveryCharacterOfTheCatalogues) {
    FT_Library lib = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&lib), 0);
    for (const std::string& font : {assetPath("timerfont.ttf"), std::string(CRUSTLING_ART_FONT)}) {
        FT_Face face = nullptr;
        ASSERT_EQ(FT_New_Face(lib, font.c_str(), 0, &face), 0) << font;
        for (const std::string& lang : languages()) {
            std::ifstream in(std::string(CRUSTLING_SOURCE_DIR) + "/po/" + lang + ".po");
            std::set<uint32_t> lacking;
            for (std::string line; std::getline(in, line);) {
                // Takes translations and their quoted continuation lines. Wrapped source text also
                // starts with a quote, so it is checked as well; only the lines that begin with
                // msgid itself, and comments, are left out.
                if (line.rfind("msgstr", 0) != 0 && line.rfind("\"", 0) != 0) continue;
                for (size_t i = 0; i < line.size();) {
                    const unsigned char c = line[i];
                    // Decodes UTF-8 by hand: the lead byte's top bits give the length, the mask
                    // keeps its payload, and each following byte adds six bits. For C3 A9, C3 >> 5
                    // is 6, so the length is 2; C3 & 1F is 3, and 3 << 6 | 29 gives E9, the letter
                    // é.
                    const int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
                    uint32_t code = len == 1 ? c : c & (0x3f >> (len - 1));
                    for (int k = 1; k < len && i + k < line.size(); ++k)
                        code = (code << 6) | (line[i + k] & 0x3f);
                    i += len;
                    // FreeType returns glyph index 0 for a character the face lacks. Control
                    // characters below 0x20 need no glyph. The set reports each character once per
                    // font and language, however often it occurs.
                    if (code >= 0x20 && FT_Get_Char_Index(face, code) == 0) lacking.insert(code);
                }
            }
            for (uint32_t code : lacking)
                ADD_FAILURE() << font << " has no glyph for U+" << std::hex << code << " (" << lang << ")";
        }
        FT_Done_Face(face);
    }
    FT_Done_FreeType(lib);
}

}  // namespace
}  // namespace arttest
