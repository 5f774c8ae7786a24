// Picture sizes and shapes that the levels' rules depend on: level 1's shelf rows,
// the pizzas covering their check points, how many taps and strokes the probe size
// asks for, and level 4's cut frames matching the dashed lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/art/check_points.h"
#include "tests/art/png_file.h"

namespace {

using arttest::assetPath;
using arttest::Png;
using arttest::Point;
using arttest::readPng;

Png load(const std::string& name) {
    Png p = readPng(assetPath(name));
    EXPECT_TRUE(p.ok()) << name << " is missing or unreadable";
    return p;
}

double width(const char* item) {
    return load(std::string(item) + ".png").w;
}
double height(const char* item) {
    return load(std::string(item) + ".png").h;
}

TEST(GameplayFit, ShelfRowsEndInsideTheirScreen) {
    struct Row {
        const char* what;
        double used, limit;
    };
    const Row rows[] = {
        {"A", 8 * width("waterbottle") + 4.5 * width("floor"), 840},
        {"B", 5 * width("baking_powder") + 3.5 * width("salt"), 805},
        {"C", 4 * width("sugar") + 6.5 * width("olive_oil"), 796},
        {"D", 4 * width("mushroom") + 3.5 * width("capsicum"), 772},
        {"E", 3 * width("tomato") + 2.5 * width("onion"), 764},
        {"F", 2 * width("sausage") + 3 * width("olive") + 1.5 * width("meat"), 687},
    };
    for (const Row& r : rows) EXPECT_LE(r.used, r.limit) << "row " << r.what;
}

// Items are centred at fixed heights; their bottoms must meet one board per shelf,
// and the left and right screens share the boards of the one tiled wall picture.
TEST(GameplayFit, ShelfItemsStandOnSharedBoards) {
    auto bottom = [](double y, const char* item) { return y - height(item) / 2; };
    const double top = bottom(635, "waterbottle"), mid = bottom(505, "baking_powder"),
                 low = bottom(383, "sugar");
    const struct {
        const char* item;
        double y, board;
    } placed[] = {
        {"floor", 626, top},  {"mushroom", 630, top}, {"capsicum", 633, top},  {"salt", 505, mid},
        {"tomato", 490, mid}, {"onion", 490, mid},    {"olive_oil", 388, low}, {"sausage", 361, low},
        {"olive", 383, low},  {"meat", 361, low},
    };
    for (const auto& p : placed) EXPECT_NEAR(bottom(p.y, p.item), p.board, 1.0) << p.item;
    // The table in front (centred at y 120) must not hide the lowest items.
    const Png table = load("level1_table.png");
    int firstRow = table.h;
    for (int y = 0; y < table.h && firstRow == table.h; ++y)
        for (int x = 0; x < table.w; ++x)
            if (table.at(x, y).a > 0) {
                firstRow = y;
                break;
            }
    EXPECT_LE(120 + table.h / 2.0 - firstRow, low) << "the table's top edge covers the bottom shelf";
}

// Under a board, an item's top stays clear of it: a few rows of bare wall between
// the two, with the board right above (the wall's column 600 is clear of brackets).
TEST(GameplayFit, ShelfItemsLeaveAirUnderTheBoardAbove) {
    const Png wall = load("level1_bg.png");
    ASSERT_TRUE(wall.ok());
    auto dark = [&](int row) {
        const arttest::Rgba c = wall.at(600, row);
        return 0.3 * c.r + 0.59 * c.g + 0.11 * c.b < 170;
    };
    constexpr int kAir = 6;
    const struct {
        const char* item;
        double y;
    } placed[] = {{"baking_powder", 505}, {"salt", 505},  {"tomato", 490},  {"onion", 490}, {"sugar", 383},
                  {"olive_oil", 388},     {"olive", 383}, {"sausage", 361}, {"meat", 361}};
    for (const auto& p : placed) {
        const Png item = load(std::string(p.item) + ".png");
        int first = item.h;
        for (int y = 0; y < item.h && first == item.h; ++y)
            for (int x = 0; x < item.w; ++x)
                if (item.at(x, y).a > 0) {
                    first = y;
                    break;
                }
        const int topRow = int(std::floor(768 - (p.y + item.h / 2.0 - first)));  // in the wall picture
        int clear = 0;
        while (topRow - clear - 1 >= 0 && !dark(topRow - clear - 1)) ++clear;
        EXPECT_GE(clear, kAir) << p.item << " reaches into the board above";
        EXPECT_LT(clear, 40) << p.item << " has no board above it";
        EXPECT_FALSE(dark(topRow)) << p.item << "'s top is level with the board";
    }
}

// Pictures placed near the screen's edge must be drawn whole inside it, and
// the controls keep some clear screen beyond them: nothing may be drawn
// closer than `margin` to an edge where the picture stands.
TEST(GameplayFit, PicturesNearTheEdgeStayWholeOnScreen) {
    const struct {
        const char* picture;
        double x, y;  // centre, design units
        int margin;
    } placed[] = {
        {"hint_panel.png", 950, 210, 0},        // level 1's hint panel, slid in
        {"Inidication_hand.png", 999, 354, 2},  // level 6's hand at the ON switch
        {"Inidication_hand.png", 999, 284, 2},  // ... and at the OFF switch
        {"Level6_on.png", 979, 384, 16},
        {"Level6_off.png", 979, 319, 16},
        {"Level6_meter.png", 959, 424, 12},
        {"setting_plate.png", 220, 722, 0},  // anchored at its left edge, at (0, 722)
    };
    for (const auto& p : placed) {
        const Png pic = load(p.picture);
        if (!pic.ok()) continue;
        int off = 0;
        for (int y = 0; y < pic.h; ++y)
            for (int x = 0; x < pic.w; ++x) {
                if (pic.at(x, y).a == 0) continue;
                // The pixel's square in design units, y up.
                const double left = p.x - pic.w / 2.0 + x, top = p.y + pic.h / 2.0 - y;
                off += left < p.margin || left + 1 > 1024 - p.margin || top - 1 < p.margin ||
                       top > 768 - p.margin;
            }
        EXPECT_EQ(off, 0) << p.picture << " at (" << p.x << ", " << p.y << "): pixels within " << p.margin
                          << " of the screen's edge or beyond it";
    }
}

// The settings row (buttons at scale 0.8, x 40 to 388, y 722) lies on one
// plate: opaque behind every button and in the gaps between them, from the
// screen's left edge on.
TEST(GameplayFit, SettingsRowLiesOnOnePlate) {
    const Png plate = load("setting_plate.png"), gear = load("setting.png");
    if (!plate.ok() || !gear.ok()) return;
    // The plate's anchor is (0, 0.5) at (0, 722): design (x, y) is its pixel (x, h/2 - (y - 722)).
    auto alphaAt = [&](double x, double y) {
        const int px = int(std::floor(x)), py = int(std::floor(plate.h / 2.0 - (y - 722)));
        return px < 0 || py < 0 || px >= plate.w || py >= plate.h ? 0 : plate.at(px, py).a;
    };
    const double r = 0.8 * gear.w / 2 * 0.9;  // most of a button's disc
    int bare = 0;
    for (double cx : {40.0, 128.0, 216.0, 304.0, 388.0})
        for (double dx = -r; dx <= r; dx += 2)
            for (double dy = -r; dy <= r; dy += 2)
                if (dx * dx + dy * dy <= r * r) bare += alphaAt(cx + dx, 722 + dy) < 255;
    for (double x = 0.5; x < 388; x += 1) bare += alphaAt(x, 722) < 255 || alphaAt(x, 722 + r) < 255;
    EXPECT_EQ(bare, 0) << "points of the settings row off its plate";
}

// Level 6's switches sit on the dial's panel, and the panel inside the oven's
// control strip (the background's darker red band at the right).
TEST(GameplayFit, OvenSwitchesSitOnTheirPanel) {
    const Png meter = load("Level6_meter.png"), bg = load("level6_bg.png");
    if (!meter.ok() || !bg.ok()) return;
    for (const char* name : {"Level6_on.png", "Level6_off.png"}) {
        const Png sw = load(name);
        if (!sw.ok()) continue;
        const double sy = std::string(name) == "Level6_on.png" ? 384 : 319;
        int bare = 0;
        for (int y = 0; y < sw.h; ++y)
            for (int x = 0; x < sw.w; ++x) {
                if (sw.at(x, y).a < 128) continue;
                const double dx = 979 - sw.w / 2.0 + x + 0.5 - 959, dy = sy + sw.h / 2.0 - y - 0.5 - 424;
                bare += meter.atOffset(dx, dy).a < 255;
            }
        EXPECT_EQ(bare, 0) << name << " reaches off the dial's panel";
    }
    // In every row, the strip's right outline (the first ink from the screen's
    // right edge) lies right of the panel's drawing.
    auto ink = [&](int x, int y) {
        const arttest::Rgba c = bg.at(x, y);
        return 0.3 * c.r + 0.59 * c.g + 0.11 * c.b < 90;
    };
    int outside = 0;
    for (int y = 0; y < meter.h; ++y) {
        int last = -1;
        for (int x = 0; x < meter.w; ++x)
            if (meter.at(x, y).a > 0) last = x;
        if (last < 0) continue;
        const int by = int(768 - (424 + meter.h / 2.0 - y)), right = int(959 - meter.w / 2.0 + last);
        int edge = 1023;
        while (edge > right && !ink(edge, by)) --edge;
        outside += edge <= right;
    }
    EXPECT_EQ(outside, 0) << "rows where the dial's panel reaches over the control strip's edge";
}

// Level 4's knife, plate and bowl rest on the worktop the cutting board lies on,
// not in front of the wall, a window or a shelf: under each resting picture's
// drawing the background keeps the wood's colour (the board's surround gives
// it; grain and plank joints differ by less than kWood).
TEST(GameplayFit, LevelFourItemsRestOnTheWorktop) {
    const Png bg = load("level4_bg.png");
    if (!bg.ok()) return;
    auto under = [&](double x, double y) {
        return bg.at(std::clamp(int(x), 0, 1023), std::clamp(int(768 - y), 0, 767));
    };
    // The wood's colour: the average of a band right around the board at (407, 384).
    double ref[3] = {0, 0, 0};
    int n = 0;
    for (int x = 160; x < 660; x += 2)
        for (double y : {210.0, 558.0}) {
            const arttest::Rgba c = under(x, y);
            ref[0] += c.r, ref[1] += c.g, ref[2] += c.b, ++n;
        }
    for (double& v : ref) v /= n;
    constexpr double kWood = 75;
    const struct {
        const char* picture;
        double x, y;
    } resting[] = {
        {"Level4_knife_thumb.png", 512, 684},
        {"Level4_plate.png", 890, 384},
        {"Level4_plate.png", 890, 554},
        {"bowl.png", 876.4, 408},
        {"bowl.png", 876.4, 238},
    };
    for (const auto& r : resting) {
        const Png pic = load(r.picture);
        if (!pic.ok()) continue;
        int drawn = 0, offWood = 0;
        for (int y = 0; y < pic.h; ++y)
            for (int x = 0; x < pic.w; ++x) {
                if (pic.at(x, y).a < 128) continue;
                ++drawn;
                const arttest::Rgba c = under(r.x - pic.w / 2.0 + x + 0.5, r.y + pic.h / 2.0 - y - 0.5);
                const double d = std::sqrt((c.r - ref[0]) * (c.r - ref[0]) + (c.g - ref[1]) * (c.g - ref[1]) +
                                           (c.b - ref[2]) * (c.b - ref[2]));
                offWood += d > kWood;
            }
        EXPECT_LE(offWood, drawn / 50) << r.picture << " at (" << r.x << ", " << r.y << "): " << offWood
                                       << " of " << drawn << " pixels over something other than the worktop";
    }
}

// Level 1 tiles its wall at x -92.79, 1084 and 2182.57: each copy starts where the one before
// shows its column 1176.8 (first join) or 1098.6 (second join), so those columns must match
// the picture's first column.
TEST(GameplayFit, TiledShelfWallJoinsWithoutSeams) {
    const Png wall = load("level1_bg.png");
    if (!wall.ok()) return;
    for (int joinColumn : {1176, 1098}) {
        int differing = 0;
        for (int y = 0; y < wall.h; ++y) {
            const auto a = wall.at(0, y), b = wall.at(std::min(joinColumn, wall.w - 1), y);
            differing += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 12;
        }
        EXPECT_EQ(differing, 0) << "rows that change colour at the join near column " << joinColumn;
    }
}

TEST(GameplayFit, PizzasCoverTheirCheckPoints) {
    const Png baked = load("pizza_baked.png");
    for (const Point& p : arttest::kEatPoints)
        EXPECT_EQ(baked.atOffset(p.x - 512, p.y - 419).a, 255) << "level 7 point " << p.x << "," << p.y;
    const Png base = load("Level3_pan_pizza.png");
    for (const Point& p : arttest::kPanPoints)
        EXPECT_EQ(base.atOffset(p.x - 330, p.y - 404).a, 255) << "level 3 point " << p.x << "," << p.y;
    // Each coat lies inside the base, so the canvas copy of the base hides it until brushed.
    const Png mustard = load("Level3_pan_mustard.png"), chilli = load("Level3_pan_redchillisause.png");
    int outside = 0;
    for (size_t i = 3; i < base.px.size() && i < mustard.px.size() && i < chilli.px.size(); i += 4)
        outside += (mustard.px[i] > base.px[i]) + (chilli.px[i] > base.px[i]);
    EXPECT_EQ(outside, 0);
}

// Greedy cover: how many probe positions (taps) take every point, each tap counting
// the points whose boxes overlap the probe's (centres closer than w across and h up).
int greedyTaps(const std::vector<Point>& pts, double w, double h, bool strokes) {
    std::vector<bool> eaten(pts.size(), false);
    int taps = 0;
    for (size_t left = pts.size(); left > 0; ++taps) {
        int best = -1;
        double bx = 0, by = 0;
        for (double y = 200; y <= 650; y += 2)
            for (double x = strokes ? 0 : 300; x <= (strokes ? 0 : 720); x += 2) {
                int n = 0;
                for (size_t i = 0; i < pts.size(); ++i)
                    n += !eaten[i] && (strokes || std::fabs(pts[i].x - x) < w) && std::fabs(pts[i].y - y) < h;
                if (n > best) best = n, bx = x, by = y;
            }
        for (size_t i = 0; i < pts.size(); ++i)
            if (!eaten[i] && (strokes || std::fabs(pts[i].x - bx) < w) && std::fabs(pts[i].y - by) < h)
                eaten[i] = true, --left;
    }
    return taps;
}

// The probe's size is the difficulty of levels 3 and 7.
TEST(GameplayFit, ProbeSizeGivesAFewStrokesAndTwentyOddTaps) {
    const Png probe = load("Brush_1.png");
    const std::vector<Point> eat(std::begin(arttest::kEatPoints), std::end(arttest::kEatPoints));
    const int taps = greedyTaps(eat, probe.w, probe.h, false);
    // Well-placed taps (greedy, so within a few of the best); a child's aimed taps take
    // about half as many again.
    EXPECT_GE(taps, 10) << "the pizza would be eaten in a handful of taps";
    EXPECT_LE(taps, 20) << "eating would take well over 30 real taps";
    // Level 3: full-width horizontal strokes over the 50 points.
    const std::vector<Point> pan(std::begin(arttest::kPanPoints), std::end(arttest::kPanPoints));
    const int strokes = greedyTaps(pan, probe.w, probe.h, true);
    EXPECT_GE(strokes, 2);
    EXPECT_LE(strokes, 3);
    // A bite erases about the square one tap counts (+-w, +-h).
    const Png bite = load("Level7_eat.png");
    EXPECT_GE(bite.w, 1.9 * probe.w);
    EXPECT_LE(bite.w, 2.5 * probe.w);
}

// Frame n of a topping shows the cuts along lines 1..n-1 as clear slits, and no others.
TEST(GameplayFit, CutFramesPutTheirSlitsUnderTheDashes) {
    struct Cuts {
        const char* prefix;
        std::vector<double> xs;  // vertical lines, offsets from the board centre
        std::vector<double> ys;  // horizontal lines cut after them
        double probeY, probeX;   // where each kind of line is sampled
        double scale;
    };
    const Cuts sets[] = {
        {"Tomato", {25, 0, -25, -50, -75, -100, -125}, {}, 7, 0, 1},
        {"Muhsroom", {25, -14, -53, -92}, {}, 40, 0, 1},
        {"Onion", {25, 0, -25, -50, -75, -100}, {}, 0, 0, 1},
        {"Capsicum", {25, -4, -33, -62, -91, -120}, {}, 7, 0, 1},
        {"Olive", {10, -15, -40, -65}, {}, 9, 0, 1.6},
        {"Sausage", {60, 35, 10, -15, -40, -65, -90, -115}, {}, 17, 0, 1},
        {"Meat", {70, 5, -60}, {59, 14, -31}, 40, 40, 1},
    };
    for (const Cuts& c : sets) {
        const int frames = static_cast<int>(c.xs.size() + c.ys.size()) + 1;
        for (int f = 1; f <= frames; ++f) {
            const std::string name = c.prefix + std::to_string(f) + ".png";
            const Png p = load(name);
            if (!p.ok()) continue;
            int line = 0;
            auto check = [&](double dx, double dy) {
                const bool cut = ++line < f;
                const int a = p.atOffset(dx / c.scale, dy / c.scale).a;
                if (cut)
                    EXPECT_LT(a, 40) << name << ": line " << line << " should be cut";
                else
                    EXPECT_GT(a, 200) << name << ": line " << line << " should still be whole";
            };
            for (double x : c.xs) check(x, c.probeY);
            for (double y : c.ys) check(c.probeX, y);
        }
    }
    // The olive frames are shown at 1.6, its bowl pile at 1: the pile is drawn 1.6 times larger.
    const double ratio = load("Bowle_Cut_5.png").w / static_cast<double>(load("Olive1.png").w);
    EXPECT_NEAR(ratio, 1.6, 0.2);
}

}  // namespace
