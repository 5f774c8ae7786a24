// Rules the pictures must keep for the game to work: shared canvases, opaque and
// translucent full-screen pictures, the clean pizza surround, size limits, the
// particle textures and the picked-level glow.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/art/png_file.h"

namespace {

using arttest::assetPath;
using arttest::Png;
using arttest::readPng;

// A failed read is reported here without stopping the test, and the picture is returned all the
// same. Callers can therefore check `ok()` and skip it quietly, without a second report.
Png load(const std::string& name) {
    Png p = readPng(assetPath(name));
    EXPECT_TRUE(p.ok()) << name << " is missing or unreadable";
    return p;
}

// Both ends are included: `numbered("level_", 1, 7, "_done.png")` gives level_1_done.png to
// level_7_done.png.
std::vector<std::string> numbered(const std::string& prefix, int first, int last,
                                  const std::string& suffix = ".png") {
    std::vector<std::string> v;
    for (int i = first; i <= last; ++i) v.push_back(prefix + std::to_string(i) + suffix);
    return v;
}

// Each inner list names pictures that must have the same width and height, with the first as the
// reference. No list may be empty, since the test reads its first entry unconditionally. Other
// tests here cover only one member of a group and lean on this one for the rest, so taking a
// picture out of its group loosens those checks too.
std::vector<std::vector<std::string>> canvasGroups() {
    std::vector<std::vector<std::string>> g = {
        {"Dec_pizza_for_decoration.png", "pizza_baked.png"},
        {"Mix_progressbar_1.png", "Mix_progressbar_2.png"},
        {"Mix_bowlback.png", "Mix_bowlfront.png"},
        {"basket_down.png", "basket_up.png"},
        {"Level3_pan_down.png", "Level3_pan_up.png"},
        {"Level3_pan_pizza.png", "Level3_pan_mustard.png", "Level3_pan_redchillisause.png"},
        {"Level3_brush_use_normal.png", "Level3_brush_use_mustard.png",
         "Level3_brush_use_redchillisause.png"},
        {"sound.png", "mute.png"},
        {"musicon.png", "musicoff.png"},
        {"oven_pipes.png", "Fair_pipes.png"},
        {"level3_hand1.png", "level3_hand2.png"},
        {"Mix_oliveoil.png", "Mix_oliveoiluse.png", "Mix_oliveoil_shadow.png"},
        {"level3_rolling_pin.png", "level3_rolling_pin_shadow.png"},
        numbered("mixing_ani", 1, 6),
        numbered("Mix_Hint_", 1, 7),
        numbered("salt_ani_", 1, 7),
        numbered("Mix_waterani", 1, 2),
        numbered("Mix_oliveoil_anii", 1, 2),
        numbered("mix_Atta_", 1, 2),
        numbered("BakingPowder_Flow_", 1, 2),
        numbered("sugar_", 1, 2),
        numbered("Level6_fire", 1, 2),
        numbered("Tomato", 1, 8),
        numbered("Muhsroom", 1, 5),
        numbered("Onion", 1, 7),
        numbered("Capsicum", 1, 7),
        numbered("Olive", 1, 5),
        numbered("Sausage", 1, 9),
        numbered("Meat", 1, 7),
    };
    // The six jug frames, the jug at rest and its shadow form a single group of eight.
    std::vector<std::string> jug = numbered("Mix_waterjug_ani", 1, 6);
    jug.push_back("Mix_waterjug.png");
    jug.push_back("Mix_waterjug_shadow.png");
    g.push_back(jug);
    // Open buttons, done buttons, the shared shadow and the glow form one group of sixteen. The
    // glow and plinth tests below compare these pictures pixel by pixel at the same coordinates,
    // which only works on equal canvases.
    std::vector<std::string> buttons = numbered("level_", 1, 7);
    for (const std::string& n : numbered("level_", 1, 7, "_done.png")) buttons.push_back(n);
    buttons.push_back("level_button_shadow.png");
    buttons.push_back("level_selected.png");
    g.push_back(buttons);
    // Grouped per number: a raw topping must match its own baked picture, and a thumb its own
    // shadow, while different numbers may differ in size.
    for (int k = 1; k <= 7; ++k) {
        const std::string n = std::to_string(k);
        g.push_back({"Dec_Use_" + n + ".png", "Back_Use_" + n + ".png"});
        g.push_back({"Plat_Thumb_" + n + ".png", "Plat_Thumb_Shadow_" + n + ".png"});
    }
    for (int i = 1; i <= 3; ++i)
        g.push_back({"Mix_star" + std::to_string(i) + "_1.png", "Mix_star" + std::to_string(i) + "_2.png"});
    // Each item is tied only to its own shadow, so the items are free to differ from each other.
    for (const char* item : {"waterbottle", "floor", "baking_powder", "salt", "sugar", "olive_oil",
                             "mushroom", "capsicum", "tomato", "onion", "sausage", "olive", "meat",
                             "Mix_flour", "bakingpowder", "Mix_salt", "Mix_sugar"})
        g.push_back({std::string(item) + ".png", std::string(item) + "_shadow.png"});
    return g;
}

// Every member is compared with the first of its group, so a wrong first picture shows up as one
// failure for each of the others.
TEST(PictureRules, PairedAndSequencedPicturesShareOneCanvas) {
    for (const auto& group : canvasGroups()) {
        const Png first = load(group[0]);
        for (size_t i = 1; i < group.size(); ++i) {
            const Png p = load(group[i]);
            EXPECT_TRUE(p.w == first.w && p.h == first.h)
                << group[i] << " is " << p.w << "x" << p.h << " but " << group[0] << " is " << first.w << "x"
                << first.h;
        }
    }
}

TEST(PictureRules, BackgroundsAreFullScreenAndOpaque) {
    for (const char* name :
         {"main_screenbg.png", "levelbg1.png", "levelbg2.png", "levelbg3.png", "level2_bg.png",
          "level3_bg.png", "level4_bg.png", "level6_bg.png", "level7_bg.png", "level1_bg.png"}) {
        const Png p = load(name);
        if (!p.ok()) continue;
        // The tiled wall is wider than the screen. Its first copy stands at x -92.79 and the
        // second at 1084, so a copy must span 1176.79 columns, rounded up to 1177.
        if (std::string(name) == "level1_bg.png")
            EXPECT_GE(p.w, 1177) << "the three tiled copies leave gaps";
        else
            EXPECT_EQ(p.w, 1024) << name;
        EXPECT_EQ(p.h, 768) << name;
        int seeThrough = 0;
        // Pixels are stored as four bytes, red, green, blue, alpha, so alpha starts at index 3 and
        // recurs every four bytes.
        for (size_t i = 3; i < p.px.size(); i += 4) seeThrough += p.px[i] != 255;
        EXPECT_EQ(seeThrough, 0) << name << " has see-through pixels";
    }
}

TEST(PictureRules, WhiteScreenIsSolidWhite) {
    const Png p = load("white_Bg.png");
    EXPECT_EQ(p.w, 1024);
    EXPECT_EQ(p.h, 768);
    // Starts from `ok()` because the loop finds nothing to object to in an unreadable picture with
    // no bytes. Alpha is among the bytes checked, so the white must also be opaque.
    bool allWhite = p.ok();
    for (uint8_t v : p.px) allWhite = allWhite && v == 255;
    EXPECT_TRUE(allWhite);
}

TEST(PictureRules, PopupVeilIsTranslucentEverywhere) {
    const Png p = load("Mix_popup_bg.png");
    EXPECT_EQ(p.w, 1024);
    EXPECT_EQ(p.h, 768);
    int outside = 0;
    // On the 0 to 255 scale 64 is 25.1 % and 216 is 84.7 %; both bounds themselves are allowed.
    for (size_t i = 3; i < p.px.size(); i += 4) outside += p.px[i] < 64 || p.px[i] > 216;
    EXPECT_EQ(outside, 0) << "the veil must dim (alpha 25-85 %), never blank or vanish";
}

// Level 5's hit test counts any non-zero byte, so outside the disc every byte must be 0.
TEST(PictureRules, PizzasAreCleanDiscsOnTransparentBlack) {
    for (const char* name : {"Dec_pizza_for_decoration.png", "pizza_baked.png"}) {
        const Png p = load(name);
        if (!p.ok()) continue;
        // The disc is centred on the canvas and reaches to the nearer pair of sides, so a picture
        // that isn't square has its radius set by the shorter one.
        const double r = std::min(p.w, p.h) / 2.0;
        int dirty = 0, outsideDisc = 0;
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x) {
                const auto c = p.at(x, y);
                if (c.a == 0 && (c.r || c.g || c.b)) ++dirty;
                const bool any = c.r || c.g || c.b || c.a;
                // Distance is measured from the pixel's centre, hence the 0.5. On a 100 by 100
                // picture the pixel (0, 0) lies 49.5 from the middle both ways, about 70 in all,
                // well beyond the radius of 50.
                if (any && std::hypot(x + 0.5 - p.w / 2.0, y + 0.5 - p.h / 2.0) > r) ++outsideDisc;
            }
        EXPECT_EQ(dirty, 0) << name << ": transparent pixels with colour";
        EXPECT_EQ(outsideDisc, 0) << name << ": something drawn outside the round pizza";
        // The corners are also tested by name, so that a failure says which one is not blank.
        for (auto [x, y] : {std::pair{0, 0}, {p.w - 1, 0}, {0, p.h - 1}, {p.w - 1, p.h - 1}}) {
            const auto c = p.at(x, y);
            EXPECT_TRUE(c.r == 0 && c.g == 0 && c.b == 0 && c.a == 0) << name << " corner " << x << "," << y;
        }
    }
}

// The baked pictures fade in over the raw ones, which stay underneath.
TEST(PictureRules, BakedPicturesCoverTheRawOnes) {
    std::vector<std::pair<std::string, std::string>> pairs = {
        {"Dec_pizza_for_decoration.png", "pizza_baked.png"}};
    for (int k = 1; k <= 7; ++k)
        pairs.push_back({"Dec_Use_" + std::to_string(k) + ".png", "Back_Use_" + std::to_string(k) + ".png"});
    for (const auto& [raw, baked] : pairs) {
        const Png a = load(raw), b = load(baked);
        if (!a.ok() || !b.ok()) continue;  // load() has reported it
        // One index runs through both pictures below, so unequal sizes must be turned away first:
        // it would pair unrelated pixels or run past the end of the smaller one.
        if (a.w != b.w || a.h != b.h) {
            ADD_FAILURE() << baked << " is " << b.w << "x" << b.h << " but " << raw << " is " << a.w << "x"
                          << a.h << ": the baked picture cannot cover the raw one";
            continue;
        }
        int uncovered = 0;
        // Only fully opaque raw pixels demand cover, so soft outlines are left out. The baked
        // pixel may fall slightly short of opaque: over a raw 255, a baked 250 passes and 249
        // counts as uncovered.
        for (size_t i = 3; i < a.px.size(); i += 4) uncovered += a.px[i] == 255 && b.px[i] < 250;
        EXPECT_EQ(uncovered, 0) << baked << " leaves parts of " << raw << " showing";
    }
}

// Alpha on a circle of radius r round the picture centre, one sample per degree.
std::vector<int> alphaRound(const Png& p, double r) {
    // The samples are cut to whole pixels, so neighbouring degrees can hit the same pixel on a
    // small circle. The caller below uses only the largest and smallest value, so neither the
    // starting angle nor the direction matters. The radius has to keep the circle inside the
    // picture.
    std::vector<int> a;
    for (int deg = 0; deg < 360; ++deg) {
        const double t = deg * 3.14159265358979 / 180;
        const int x = static_cast<int>(p.w / 2.0 + r * std::cos(t)),
                  y = static_cast<int>(p.h / 2.0 + r * std::sin(t));
        a.push_back(p.at(x, y).a);
    }
    return a;
}

// The emitters tint and turn their textures: white, centred, fading out smoothly
// well inside the square, the star pointed and the dot round.
TEST(PictureRules, ParticleTexturesAreSoftWhiteAndCentred) {
    for (const char* name : {"particle_star.png", "particle_dot.png"}) {
        const Png p = load(name);
        if (!p.ok()) continue;
        EXPECT_EQ(p.w, p.h) << name;
        EXPECT_TRUE(p.w >= 16 && p.w <= 64) << name << " is " << p.w;
        int tinted = 0, rim = 0;
        double sum = 0, sx = 0, sy = 0;
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x) {
                const auto c = p.at(x, y);
                // Colour is judged only from alpha 16 up; in fainter pixels a tint would hardly
                // show.
                tinted += c.a >= 16 && (c.r < 245 || c.g < 245 || c.b < 245);
                // The outermost rows and columns must be all but transparent, or the square's
                // straight edge would show once the texture is turned.
                rim += (x == 0 || y == 0 || x == p.w - 1 || y == p.h - 1) && c.a > 8;
                // Sums for the centre of gravity, each pixel's centre weighted by its alpha. In an
                // evenly filled picture 32 wide the columns average 15.5, and the added 0.5 makes
                // that 16, exactly half the width.
                sum += c.a, sx += c.a * (x + 0.5), sy += c.a * (y + 0.5);
            }
        EXPECT_EQ(tinted, 0) << name << " is not white";
        EXPECT_EQ(rim, 0) << name << " reaches the edge of its square";
        // Must stop the test here, since the next two checks divide by this sum.
        ASSERT_GT(sum, 0) << name << " is empty";
        EXPECT_NEAR(sx / sum, p.w / 2.0, 0.5) << name << " is off centre";
        EXPECT_NEAR(sy / sum, p.h / 2.0, 0.5) << name << " is off centre";
        EXPECT_EQ(p.at(p.w / 2, p.h / 2).a, 255) << name;
        // Soft: from the solid middle out to the side, alpha steps down over several pixels.
        int between = 0;
        // Walks from the middle to the right side along the centre row and counts the partly
        // transparent steps. A hard edge would jump from solid to clear with hardly a pixel
        // between.
        for (int x = p.w / 2; x < p.w; ++x) between += p.at(x, p.h / 2).a > 20 && p.at(x, p.h / 2).a < 235;
        EXPECT_GE(between, 3) << name << " has a hard edge";
    }
    // A quarter of the width out: between the star's points and its dents, inside the dot.
    const Png starPng = load("particle_star.png"), dotPng = load("particle_dot.png");
    if (!starPng.ok() || !dotPng.ok()) return;
    // For a texture 32 wide this is a circle of radius 8. A star crosses it with points and dents,
    // so its alpha must swing by more than 120; on a round dot it stays nearly level, within less
    // than 60.
    const std::vector<int> star = alphaRound(starPng, starPng.w / 4.0),
                           dot = alphaRound(dotPng, dotPng.w / 4.0);
    EXPECT_GT(*std::max_element(star.begin(), star.end()) - *std::min_element(star.begin(), star.end()), 120)
        << "the star has no points";
    EXPECT_LT(*std::max_element(dot.begin(), dot.end()) - *std::min_element(dot.begin(), dot.end()), 60)
        << "the dot is not round";
}

// The glow sits over the picked button: a warm bright ring on the button's rim,
// nothing at all over its face.
TEST(PictureRules, PickedLevelGlowLeavesTheButtonFaceClear) {
    const Png glow = load("level_selected.png"), button = load("level_1_done.png");
    ASSERT_TRUE(glow.ok() && button.ok());
    ASSERT_TRUE(glow.w == button.w && glow.h == button.h)
        << "level_selected.png is " << glow.w << "x" << glow.h << " but level_1_done.png is " << button.w
        << "x" << button.h << ": the glow cannot sit over the button";
    // Anything outside the canvas counts as not opaque. The neighbour checks below can thus step
    // over the edge without reading there, and a button pixel at the canvas's border is taken as
    // rim.
    const auto opaque = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < button.w && y < button.h && button.at(x, y).a == 255;
    };
    int face = 0, covered = 0, solid = 0, rim = 0, bright = 0;
    for (int y = 0; y < button.h; ++y)
        for (int x = 0; x < button.w; ++x) {
            if (!opaque(x, y)) continue;
            ++solid;
            const int d = 12;
            // A face pixel has solid button 12 pixels away on all four sides; a rim pixel has an
            // edge within 2 pixels on at least one. Those in between count as neither, which
            // leaves the glow a band in which to fade from full strength to nothing.
            if (opaque(x - d, y) && opaque(x + d, y) && opaque(x, y - d) && opaque(x, y + d)) {
                ++face;
                covered += glow.at(x, y).a != 0;
            } else if (!opaque(x - 2, y) || !opaque(x + 2, y) || !opaque(x, y - 2) || !opaque(x, y + 2)) {
                ++rim;
                const auto c = glow.at(x, y);
                // Warm means strong red, a fair amount of green and clearly less blue. A colour of
                // 255, 200, 100 passes with red 155 above blue; pure white fails, as its red and
                // blue are equal.
                bright += c.a >= 180 && c.r >= 230 && c.g >= 150 && c.r - c.b >= 60;
            }
        }
    // Makes the next check mean something: with hardly any face pixels counted, an untouched face
    // would prove nothing.
    EXPECT_GT(face, solid / 2) << "too little of the button counted as its face";
    EXPECT_EQ(covered, 0) << "the glow tints the button's face";
    ASSERT_GT(rim, 0);
    // Nine tenths in whole numbers, rounded down: of 405 rim pixels, 364 must glow.
    EXPECT_GE(bright, rim * 9 / 10) << bright << " of " << rim << " rim pixels glow warm and bright";
    int cut = 0;
    for (int y = 0; y < glow.h; ++y)
        for (int x = 0; x < glow.w; ++x)
            cut += (x == 0 || y == 0 || x == glow.w - 1 || y == glow.h - 1) && glow.at(x, y).a > 24;
    // A faint remainder up to alpha 24 may touch the border; anything stronger would end in a
    // visible straight line.
    EXPECT_EQ(cut, 0) << "the glow is cut off by the edge of its canvas";
}

// A locked button is shown at opacity 150 over the shared shadow picture (drawn
// at full opacity): under every solid pixel of the button the shadow must be
// solid too, or the landscape behind shows through.
TEST(PictureRules, LockedButtonsSitOnASolidPlinth) {
    const Png plinth = load("level_button_shadow.png");
    ASSERT_TRUE(plinth.ok());
    for (const std::string& name : numbered("level_", 1, 7)) {
        const Png button = load(name);
        // Equal sizes are required before the loop, because button and plinth are read at the same
        // coordinates.
        ASSERT_EQ(button.w, plinth.w);
        ASSERT_EQ(button.h, plinth.h);
        int solid = 0, bare = 0;
        for (int y = 0; y < button.h; ++y)
            for (int x = 0; x < button.w; ++x) {
                // Soft edge pixels of the button are skipped, so the plinth needs to be solid only
                // under its fully opaque part.
                if (button.at(x, y).a < 255) continue;
                ++solid;
                bare += plinth.at(x, y).a < 255;
            }
        // A button without a solid pixel would pass the next check with nothing tested.
        ASSERT_GT(solid, 0) << name;
        EXPECT_EQ(bare, 0) << name << ": " << bare << " of its " << solid << " solid pixels have no plinth";
    }
}

// In the result popup Next (shown at 0.8) stands beside Replay (at 1.0): as the
// way on, its drawn disc must be the wider of the two.
TEST(PictureRules, NextOutweighsReplayInThePopup) {
    // Measures from the leftmost to the rightmost column holding a pixel more than half opaque, so
    // clear margins and faint shadows don't add to the width.
    auto drawnWidth = [](const Png& p) {
        int left = p.w, right = -1;
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x)
                if (p.at(x, y).a > 128) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        return right - left + 1;
    };
    const Png next = load("Next_View.png"), replay = load("Mix_replay.png");
    ASSERT_TRUE(next.ok() && replay.ok());
    // Each width is scaled as the popup shows it, and Next must win by more than 5 %. If Replay's
    // disc is 60 wide, Next has to exceed 63 on screen, so its own disc must be at least 79 wide:
    // 0.8 * 79 is 63.2.
    EXPECT_GT(0.8 * drawnWidth(next), 1.05 * drawnWidth(replay));
}

// Mostly upper limits, with two lower ones at the end. The clock is held from both sides: its
// digit window ends near 130 + 50 = 180, so it must be at least 185 wide, yet at most 218. For the
// brush, 0.7 of the minimum height 215 is 150.5, just enough for the 150 its bristles need.
TEST(PictureRules, SizesStayWithinTheirScreenLimits) {
    // Largest width and height in picture pixels; a picture exactly at its limit passes. Where
    // pictures share a canvas, one of them stands for all: level_1.png, sound.png or
    // Level6_fire1.png limits its whole group, because the canvas test holds the others to the
    // same size.
    struct Limit {
        const char* name;
        int maxW, maxH;
    };
    const Limit limits[] = {
        {"Next_View.png", 82, 88},
        {"Mix_timer.png", 218, 136},
        {"Mix_progressbar_2.png", 600, 64},
        {"setting.png", 100, 115},
        {"share.png", 105, 115},
        {"level.png", 105, 115},
        {"sound.png", 105, 115},
        {"musicon.png", 105, 115},
        {"home.png", 137, 120},
        {"Main_salt.png", 120, 1000},
        {"Main_title.png", 576, 380},
        {"Main_pizza_plate.png", 340, 1000},
        {"Main_red_chilli_sause.png", 248, 200},
        {"Main_mustard.png", 248, 200},
        {"Dec_board_level5.png", 1000, 592},
        {"Dec_side_panel.png", 170, 1000},
        {"Level_Thumb_7.png", 390, 476},
        {"level_1.png", 390, 1000},
        {"Level6_on.png", 90, 65},
        {"Level6_off.png", 90, 65},
        {"Level6_fire1.png", 146, 1000},
        {"Level6_meter.png", 130, 1000},
        {"Level7_knife.png", 224, 1000},
        {"Level7_spoon.png", 224, 1000},
        {"Level7_tap_to_eat.png", 1024, 111},
        {"Level4_plate.png", 268, 428},
        {"bowl.png", 295, 1000},
        {"Level4_knife_thumb.png", 400, 168},
        {"Line_Dash.png", 40, 40},
        {"level3_dough.png", 1000, 264},
        {"level3_rolling_pin.png", 600, 600},
        {"Level3_brush_thumb.png", 240, 1000},
        {"Level3_mustard.png", 240, 260},
        {"Level3_redchillisause.png", 240, 260},
        {"Mix_bowlback.png", 600, 1000},
        {"Mix_salt.png", 448, 250},
    };
    for (const Limit& l : limits) {
        const Png p = load(l.name);
        EXPECT_LE(p.w, l.maxW) << l.name;
        EXPECT_LE(p.h, l.maxH) << l.name;
    }
    // These thumbs belong to no canvas group, so all seven are measured one by one.
    for (const std::string& n : numbered("Dec_Thumb_", 1, 7)) {
        const Png p = load(n);
        EXPECT_TRUE(p.w <= 130 && p.h <= 120) << n;
    }
    // The clock's digit window is centred 130 from its left edge and about 100 wide.
    EXPECT_GE(load("Mix_timer.png").w, 185);
    // The brush hangs from 0.7 of its height; its bristles must lie 150 below that.
    EXPECT_GE(load("Level3_brush_use_normal.png").h, 215);
}

}  // namespace
