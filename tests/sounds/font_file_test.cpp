// The countdown font is a real TrueType file with the glyphs the clock shows,
// its text fits the clock face, and it travels with its licence.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {

const std::string kFont = std::string(CRUSTLING_ASSETS_DIR) + "/timerfont.ttf";

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(TimerFont, IsTrueTypeWithItsLicenceBeside) {
    const std::string font = readAll(kFont);
    ASSERT_GE(font.size(), 12u);
    const std::string tag = font.substr(0, 4);
    EXPECT_TRUE(tag == std::string("\x00\x01\x00\x00", 4) || tag == "true") << "not TrueType";
    const std::string licence = readAll(std::string(CRUSTLING_ASSETS_DIR) + "/timerfont-LICENSE.txt");
    EXPECT_NE(licence.find("OPEN FONT LICENSE"), std::string::npos);
}

class TimerFontFace : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(FT_Init_FreeType(&lib_), 0);
        ASSERT_EQ(FT_New_Face(lib_, kFont.c_str(), 0, &face_), 0) << kFont;
        ASSERT_EQ(FT_Set_Pixel_Sizes(face_, 0, 30), 0);  // the label's size
    }
    void TearDown() override {
        if (face_) FT_Done_Face(face_);
        if (lib_) FT_Done_FreeType(lib_);
    }
    // Pen advance of the whole text, in pixels at size 30.
    double width(const std::string& text) {
        long w = 0;
        for (char c : text) {
            if (FT_Load_Char(face_, static_cast<unsigned char>(c), FT_LOAD_DEFAULT) != 0) return -1.0;
            w += face_->glyph->advance.x;
        }
        return w / 64.0;
    }
    FT_Library lib_ = nullptr;
    FT_Face face_ = nullptr;
};

TEST_F(TimerFontFace, HasEveryCountdownGlyph) {
    for (char c : std::string("0123456789:")) {
        EXPECT_NE(FT_Get_Char_Index(face_, static_cast<unsigned char>(c)), 0u) << "no glyph for " << c;
    }
}

// The clock's text window is about 100 units wide; every reading from
// "1:00" down to "0:00" must fit in it.
TEST_F(TimerFontFace, EveryReadingFitsTheClockWindow) {
    for (int s = 0; s <= 60; ++s) {
        char text[8];
        std::snprintf(text, sizeof text, "%d:%02d", s / 60, s % 60);
        const double w = width(text);
        EXPECT_GT(w, 40.0) << text;
        EXPECT_LE(w, 100.0) << text;
    }
}

}  // namespace
