// The frame shown when the art check fails: drawn from system fonts alone.
#include "desktop/art_problem_screen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "desktop/host_dialog.h"
#include "engine/picture/picture.h"
#include "engine/text/text_raster.h"

namespace {

// Pixels of the text's dark brown inside the light panel.
int textPixels(const eng::Texture& t) {
    // The outer 60 pixels are left out so that the frame's border cannot be counted. The bounds on
    // red and green leave room for slight blending; blue is not looked at.
    int n = 0;
    for (int y = 60; y < t.height - 60; ++y)
        for (int x = 60; x < t.width - 60; ++x) {
            const uint32_t p = t.pixels()[size_t(y) * t.width + x];
            const int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff;
            n += r >= 80 && r <= 110 && g >= 30 && g <= 55;
        }
    return n;
}

// Counts pure white over the whole frame, with the alpha byte masked off.
int whitePixels(const eng::Texture& t) {
    int n = 0;
    for (uint32_t p : t.pixels()) n += (p & 0xffffff) == 0xffffff;
    return n;
}

TEST(ArtProblemScreen, ShowsTheLinesInASystemFontOrACrossWithoutOne) {
    std::string font;
    // Takes the first font that can be used; once one is found, the empty() test keeps later ones
    // from replacing it.
    for (const std::string& f : desk::HostDialog::systemFonts())
        if (font.empty() && eng::fontUsable(f)) font = f;
    ASSERT_FALSE(font.empty()) << "no system font (fonts-comfortaa is in the package list)";
    const std::vector<std::string> one = {"the art set in /x is not complete (1 file):",
                                          "  Mix_flour.png is missing"};
    // Ten lines in all against the two of `one`, which is why over three times the text pixels can
    // be asked for below.
    std::vector<std::string> many = one;
    for (int i = 0; i < 8; ++i) many.push_back("  Level_Thumb_" + std::to_string(i) + ".png is cut short");

    const eng::TexturePtr a = desk::artProblemFrame(one, {font});
    // The first path does not exist, so the frame must go on to the next font in the list.
    const eng::TexturePtr b = desk::artProblemFrame(many, {"/no/such/font.ttf", font});
    const eng::TexturePtr none = desk::artProblemFrame(many, {"/no/such/font.ttf"});
    for (const eng::TexturePtr& t : {a, b, none}) {
        ASSERT_TRUE(t);
        EXPECT_EQ(t->width, 1024);
        EXPECT_EQ(t->height, 768);
        EXPECT_TRUE(t->opaque());
    }
    EXPECT_GT(textPixels(*a), 500);
    EXPECT_GT(textPixels(*b), textPixels(*a) * 3) << "every line is drawn";
    // Without a font almost no text colour may appear; a few stray pixels are allowed.
    EXPECT_LT(textPixels(*none), 50);
    EXPECT_GT(whitePixels(*none), 2000) << "a cross stands for the words";
    // Saves the two frames for looking at by eye, only when the variable names a folder.
    if (const char* out = std::getenv("CRUSTLING_SAVE_FRAMES")) {
        eng::savePng(std::string(out) + "/art-problems.png", *b);
        eng::savePng(std::string(out) + "/art-problems-no-font.png", *none);
    }
}

}  // namespace
