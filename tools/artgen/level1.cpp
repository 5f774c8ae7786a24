// Level 1, the shopping shelves: the tiled wall of shelves, the table, the basket,
// the hint panel and the thirteen items with their shadows.
#include <algorithm>
#include <cmath>
#include <string>

#include "tools/artgen/food.h"
#include "tools/artgen/manifest.h"
#include "tools/artgen/scenery.h"
#include "tools/artgen/ui.h"
#include "tools/artgen/words.h"

namespace art {

namespace {

// The widest step between two copies of the wall is 1084 + 92.79 = 1176.79, so 1180 leaves an
// overlap of about 3 there and about 81 at the next join.
constexpr int kWallW = 1180;
// Shelf board tops in the picture (design y 575, 445 and 318).
constexpr double kShelfY[] = {193, 323, 450};
// How far a board reaches below its top; the items under it are drawn lower
// than that, with a little air (see kDrawnH).
constexpr double kBoardDepth = 16;

// Paints from back to front: wall, stripes, then for each board its shadow, brackets, lit top edge
// and face, and last the counter. The brackets are the one detail here that does not run the full
// width, so they keep clear of the overlapping ends.
void shelves(cairo_t* cr, int w, int h) {
    wall(cr, w, h, rgb(0xfff1d2), rgb(0xffd9a6));
    // horizontal stripes only, so the three overlapping copies join without a seam
    for (double y = 0; y < h; y += 64) {
        cairo_rectangle(cr, 0, y, w, 26);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.28);
        cairo_fill(cr);
    }
    // kShelfY is the design height turned over, since cairo's y grows downwards: 768 - 575 = 193,
    // 768 - 445 = 323 and 768 - 318 = 450.
    for (double top : kShelfY) {
        // a shadow band under the board, the same all along
        cairo_pattern_t* sh = cairo_pattern_create_linear(0, top + kBoardDepth, 0, top + kBoardDepth + 22);
        cairo_pattern_add_color_stop_rgba(sh, 0, 0.23, 0.1, 0.04, 0.28);
        cairo_pattern_add_color_stop_rgba(sh, 1, 0.23, 0.1, 0.04, 0);
        cairo_set_source(cr, sh);
        cairo_rectangle(cr, 0, top + kBoardDepth, w, 22);
        cairo_fill(cr);
        cairo_pattern_destroy(sh);
        for (double bx : {300.0, 880.0}) {
            cairo_move_to(cr, bx - 14, top + kBoardDepth);
            cairo_line_to(cr, bx + 14, top + kBoardDepth);
            cairo_line_to(cr, bx + 4, top + kBoardDepth + 34);
            cairo_line_to(cr, bx - 4, top + kBoardDepth + 34);
            cairo_close_path(cr);
            solid(cr, pal::darkWood);
        }
        cairo_rectangle(cr, -10, top - 4, w + 20, 8);
        fillFlat(cr, lighter(pal::wood, 0.3));
        cairo_new_path(cr);
        // The board runs 10 past the canvas on both sides, which keeps its outlined ends out of
        // sight; a visible end would draw a vertical line at the joins. Starting at top + 2, the
        // height of kBoardDepth - 2 brings the lower edge to exactly top + kBoardDepth.
        cairo_rectangle(cr, -10, top + 2, w + 20, kBoardDepth - 2);
        fillFlat(cr, pal::wood);
        outline(cr);
        line(cr, 0, top + 8, w, top + 8, 3, lighter(pal::wood, 0.35));
    }
    // the lowest band: the back of the shop counter
    cairo_rectangle(cr, -10, 560, w + 20, h - 550);
    fillFlat(cr, rgb(0x7fc6a4));  // flat, not shaded: the copies' joins must not show
    outline(cr);
    for (double y = 590; y < h; y += 40) line(cr, 0, y, w, y, 3, darker(rgb(0x7fc6a4), 0.12));
}

void table(cairo_t* cr, int w, int h) {
    // Transparent above the top edge; a gingham cloth over a wooden top.
    roundRect(cr, -10, 40, w + 20, 60, 14);
    solid(cr, pal::wood);
    cairo_save(cr);
    cairo_move_to(cr, -10, 60);
    // The hem waves 4 up and down about y 60, leaving a strip of wood roughly 20 high above it.
    // For w 1024 the last step lands on x 1030, past the right edge, so the slanted link to the
    // corner is out of sight.
    for (int x = -10; x <= w + 10; x += 8) cairo_line_to(cr, x, 60 + 4 * std::sin(x / 40.0));
    cairo_line_to(cr, w + 10, h + 10);
    cairo_line_to(cr, -10, h + 10);
    cairo_close_path(cr);
    cairo_clip_preserve(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill_preserve(cr);
    for (int x = 0; x < w; x += 48) {
        cairo_rectangle(cr, x, 0, 24, h);
        cairo_set_source_rgba(cr, 0.91, 0.25, 0.16, 0.55);
        cairo_fill(cr);
    }
    for (int y = 60; y < h; y += 48) {
        cairo_rectangle(cr, 0, y, w, 24);
        cairo_set_source_rgba(cr, 0.91, 0.25, 0.16, 0.55);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // The wave is traced again with the same formula, so that the hem gets an outline and the
    // sides do not. This has to follow the restore, because the clip would cut off the upper half
    // of the stroke.
    cairo_move_to(cr, -10, 60);
    for (int x = -10; x <= w + 10; x += 8) cairo_line_to(cr, x, 60 + 4 * std::sin(x / 40.0));
    outline(cr);
}

// The basket's copies sit at local (60..180, 60..120), so the opening spans about x 20..220.
void basketBack(cairo_t* cr, int w, int h) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, w / 2.0, 110, 96, 3.14159, 2 * 3.14159);
    cairo_set_line_width(cr, 18);
    cairo_set_source_rgb(cr, pal::ink.r, pal::ink.g, pal::ink.b);
    // The path is kept and stroked twice: 18 wide in ink, then 11 wide in wood, which leaves an
    // ink edge of 3.5 on both sides.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 11);
    cairo_set_source_rgb(cr, pal::wood.r, pal::wood.g, pal::wood.b);
    cairo_stroke(cr);
    // Painted after the handle so that the opening hides the handle's ends. Its lowest point, 118
    // + 26 = 144, matches the middle of the front rim in basketFront, so the two have to move
    // together.
    ellipse(cr, w / 2.0, 118, w / 2.0 - 8, 26);
    solid(cr, darker(pal::wood, 0.35));
    (void)h;
}

void basketFront(cairo_t* cr, int w, int h) {
    // Down to the canvas bottom and only a little tapered: the copies' bottoms
    // reach local y 4 between x 30 and 220.
    auto wall = [&] {
        cairo_move_to(cr, 8, 118);
        cairo_curve_to(cr, 8, 150, w * 0.25, 144, w / 2.0, 144);
        cairo_curve_to(cr, w * 0.75, 144, w - 8, 150, w - 8, 118);
        cairo_line_to(cr, w - 14, h - 9);
        cairo_curve_to(cr, w - 22, h - 1, 22, h - 1, 14, h - 9);
        cairo_close_path(cr);
    };
    wall();
    solid(cr, pal::wood);
    // weave
    cairo_save(cr);
    // solid has cleared the path, so the wall is traced anew, now as a clip that trims the weave
    // lines to its shape. The clip is lifted before the rim, whose thick stroke reaches outside
    // the wall.
    wall();
    cairo_clip(cr);
    for (int y = 156; y < h; y += 18) line(cr, 0, y, w, y, 3, darker(pal::wood, 0.3));
    for (int x = 20; x < w; x += 26) line(cr, x, 140, x + 6, h, 3, darker(pal::wood, 0.2));
    cairo_restore(cr);
    // the rim in front
    cairo_move_to(cr, 8, 118);
    cairo_curve_to(cr, 8, 150, w * 0.25, 144, w / 2.0, 144);
    cairo_curve_to(cr, w * 0.75, 144, w - 8, 150, w - 8, 118);
    cairo_set_line_width(cr, 16);
    cairo_set_source_rgb(cr, pal::ink.r, pal::ink.g, pal::ink.b);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 9);
    const Rgb rim = lighter(pal::wood, 0.25);
    cairo_set_source_rgb(cr, rim.r, rim.g, rim.b);
    cairo_stroke(cr);
    shine(cr, 60, 170, 26, 10, 0.35);
}

// At x 950 the canvas reaches 11 past the screen's right edge, so the card
// ends kHintCardRight in, with its badge inside it.
constexpr double kHintCardRight = 154;

void hintPanel(cairo_t* cr, int w, int h) {
    const double cw = kHintCardRight - 6;
    softShadow(cr, 6 + cw / 2 + 3, h - 8, cw * 0.46, 8, 0.3);
    roundRect(cr, 6, 6, cw, h - 18, 28);
    solid(cr, pal::cream);
    roundRect(cr, 16, 16, cw - 20, h - 38, 20);
    cairo_set_source_rgba(cr, 0.97, 0.58, 0.18, 0.9);
    cairo_set_line_width(cr, 5);
    const double dash[] = {14, 9};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_stroke(cr);
    // The dash pattern stays on the context, so without this reset it would carry over to later
    // strokes such as the badge's outline.
    cairo_set_dash(cr, nullptr, 0, 0);
    // a soft spotlight where the wanted item appears (85, h/2)
    cairo_pattern_t* p = cairo_pattern_create_radial(85, h / 2.0, 0, 85, h / 2.0, 70);
    // The glow fades to nothing at radius 70, where the circle ends, so no edge shows. It is
    // centred on the item's place at 85 and not on the card's middle at 80.
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.95, 0.6, 0.9);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.95, 0.6, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, 85, h / 2.0, 70, 0, 6.2832);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    const double bx = kHintCardRight - 22;
    ellipse(cr, bx, 26, 15, 15);
    solid(cr, pal::orange);
    text(cr, "?", bx, 26, 21, pal::white, 4);
    (void)w;
}

// --- the thirteen items, bottoms on the canvas bottom ---

void box(cairo_t* cr, double x, double y, double w, double h, Rgb face, const char* label) {
    // x, y, w and h describe the carton and not the canvas. The plate takes 38 % to 68 % of its
    // height, which for the sugar pack (y 10, h 84) is about y 42 to 67, so the sugar cubes at y
    // 68 start just below it.
    roundRect(cr, x, y, w, h, 10);
    solid(cr, face);
    roundRect(cr, x + 6, y + h * 0.38, w - 12, h * 0.3, 6);
    solid(cr, pal::cream);
    // the word stays inside its plate, outline included
    plateText(cr, label, {x + 6, y + h * 0.38, w - 12, h * 0.3}, 16, face, 3, 3);
    shine(cr, x + w * 0.25, y + h * 0.18, w * 0.12, h * 0.08, 0.6);
}

void waterBottle(cairo_t* cr, int w, int h) {
    bottle(cr, 6, 6, w - 12, h - 10, 20, 30, rgb(0x8fd3f4), pal::blue, pal::white);
    for (int i = 0; i < 3; ++i) line(cr, 14, 62 + i * 16, w - 14, 62 + i * 16, 2, lighter(pal::blue, 0.4));
    ellipse(cr, w / 2.0, h * 0.62, 9, 12);
    solid(cr, pal::blue);
}

void flourBag(cairo_t* cr, int w, int h) {
    cairo_move_to(cr, 10, 20);
    cairo_line_to(cr, w - 10, 20);
    cairo_line_to(cr, w - 4, h - 12);
    cairo_curve_to(cr, w - 4, h - 2, 4, h - 2, 4, h - 12);
    cairo_close_path(cr);
    solid(cr, pal::cream);
    for (int i = 0; i < 4; ++i)
        line(cr, 12 + i * 14, 10 + (i % 2) * 4, 18 + i * 14, 24, 4, darker(pal::cream, 0.2));
    roundRect(cr, 10, 8, w - 20, 16, 5);
    solid(cr, darker(pal::cream, 0.12));
    ellipse(cr, w / 2.0, h * 0.6, 18, 18);
    solid(cr, pal::yellow);
    for (int i = -1; i <= 1; ++i)
        line(cr, w / 2.0 + i * 6, h * 0.6 + 10, w / 2.0 + i * 4, h * 0.6 - 10, 3, pal::darkWood);
}

void bakingPowderShelfTin(cairo_t* cr, int w, int h) {
    bakingPowderTin(cr, 8, 6, w - 16, h - 10);
}

void saltShaker(cairo_t* cr, int w, int h) {
    roundRect(cr, 8, 36, w - 16, h - 40, 18);
    solid(cr, rgb(0xeaf6fb));
    cairo_new_sub_path(cr);
    cairo_arc(cr, w / 2.0, 40, w / 2.0 - 10, 3.14159, 2 * 3.14159);
    cairo_close_path(cr);
    solid(cr, pal::steel);
    for (int i = -1; i <= 1; ++i) {
        ellipse(cr, w / 2.0 + i * 10, 28, 3, 3);
        fillFlat(cr, pal::ink);
        cairo_new_path(cr);
    }
    roundRect(cr, 12, h * 0.5, w - 24, 28, 7);
    solid(cr, pal::blue);
    plateText(cr, word("SALT"), {12, h * 0.5, w - 24.0, 28}, 14, pal::white, 3);
    shine(cr, 22, 66, 6, 16, 0.7);
}

void sugarPack(cairo_t* cr, int w, int h) {
    box(cr, 5, 10, w - 10, h - 14, pal::pink, word("SUGAR"));
    for (int i = 0; i < 2; ++i) {
        roundRect(cr, 18 + i * 26, h - 30, 20, 18, 4);
        solid(cr, pal::white);
    }
}

void oliveOilBottle(cairo_t* cr, int w, int h) {
    bottle(cr, 5, 4, w - 10, h - 8, 18, h * 0.3, rgb(0xc8d94a), pal::leaf, pal::cream);
    ellipse(cr, w / 2.0, h * 0.66, 10, 7);
    solid(cr, pal::olive);
    line(cr, w / 2.0, h * 0.66 - 7, w / 2.0 + 6, h * 0.66 - 14, 3, pal::leaf);
}

// mushroomWhole sizes itself by its radius alone, so the scale stretches it to fill a canvas of 95
// by 110. The origin moves to 4 above the bottom first, so the stretch grows upwards from there:
// the cap's top at about -82 becomes -103, or y 3.
void mushroomItem(cairo_t* cr, int w, int h) {
    Save s(cr);
    cairo_translate(cr, w / 2.0, h - 4);
    cairo_scale(cr, 1, 1.25);
    mushroomWhole(cr, 0, -w * 0.43, w * 0.46);
}

void capsicumItem(cairo_t* cr, int w, int h) {
    Save s(cr);
    cairo_translate(cr, w / 2.0, h - 4);
    cairo_scale(cr, 1, 1.3);
    capsicumWhole(cr, 0, -w * 0.42, w * 0.46);
}

void oliveJar(cairo_t* cr, int w, int h) {
    roundRect(cr, 6, 30, w - 12, h - 34, 18);
    fillFlat(cr, rgb(0xd6f0d0), 0.9);
    outline(cr);
    // rows of olives between the lid and the label
    Rng rng(3);
    // Counts the rows that fit above the label, at least one. For the drawn height of 98 this is
    // (70.56 - 38) / 16, cut down to 2, so six olives; the lowest can reach 62 + 2 + 6.24 = 70.24,
    // just above the label.
    const int rows = std::max(1, int((h * 0.72 - 38) / 16));
    for (int i = 0; i < 3 * rows; ++i) {
        const double x = 20 + (i % 3) * 20 + rng.range(-3, 3), y = 46 + (i / 3) * 16 + rng.range(-2, 2);
        oliveWhole(cr, x, y, 8);
    }
    roundRect(cr, 4, 14, w - 8, 22, 8);
    solid(cr, pal::green);
    roundRect(cr, 12, h * 0.72, w - 24, 24, 6);
    solid(cr, pal::cream);
    // TRANSLATORS: the label of a jar of olives.
    plateText(cr, word("OLIVE"), {12, h * 0.72, w - 24.0, 24}, 12, pal::leaf, 2.5);
    shine(cr, 20, 50, 6, 16, 0.6);
}

void sausagePair(cairo_t* cr, int w, int h) {
    // The centres lie 32 apart and both radii are 18, so the bodies overlap by 4; the upper one is
    // drawn second and lies on top.
    sausageWhole(cr, w / 2.0 - 2, h - 24, w / 2.0 - 14, 18);
    sausageWhole(cr, w / 2.0 + 2, h - 56, w / 2.0 - 16, 18);
}

void meatPack(cairo_t* cr, int w, int h) {
    roundRect(cr, 4, 18, w - 8, h - 22, 14);
    solid(cr, rgb(0xf2efe8));
    meatWhole(cr, w / 2.0, h / 2.0 + 8, w / 2.0 - 16, h / 2.0 - 22);
    roundRect(cr, w - 44, 22, 36, 18, 5);
    solid(cr, pal::yellow);
}

// One shelf item. name is the stem of its two file names, w and h are the canvas of both, and row
// goes into the manifest note. The table fills the fields by position, so their order matters.
struct Item {
    const char* name;
    int w, h;
    int drawnH;  // below a board, drawn this tall at the canvas bottom; 0: the whole canvas
    const char* row;
    DrawFn draw;
};

// Draws `f` at the bottom of the canvas, `drawnH` tall, with clear air above.
DrawFn standing(int drawnH, DrawFn f) {
    if (drawnH <= 0) return f;
    // The boards are 130 and 127 apart and 16 deep, which leaves 114 and 111 free, so an item 120
    // tall would run up behind the board above. The item gets drawnH as its height and lays itself
    // out in that: the salt shaker, 104 on a canvas of 120, moves down by 16. The captures are by
    // value because the returned function outlives this call.
    return [drawnH, f](cairo_t* cr, int w, int h) {
        Save s(cr);
        cairo_translate(cr, 0, h - drawnH);
        f(cr, w, drawnH);
    };
}

}  // namespace

// Hands the manifest a file name, canvas size, note and drawing function per picture: first the
// scenery, then the items, then their shadows. The notes hold the placement sums behind the sizes,
// so a changed size needs its note worked out again.
void addLevel1(Manifest& m) {
    m.group("level1");
    m.add("level1_bg.png", kWallW, 768,
          "Wider than 1177 so the three copies at x -92.79, 1084, 2182.57 leave no gap; shelf boards at "
          "design y 575, 445, 318 under the item rows; horizontally uniform so the overlaps do not show.",
          shelves);
    m.add("level1_table.png", 1024, 240,
          "Full width at (512, 120); its top edge (design y 200) stays below the lowest shelf items (bottoms "
          "at 318).",
          table);
    m.add("basket_down.png", 240, 220, "Same canvas as basket_up.png: back wall and handle behind the heap.",
          basketBack);
    m.add("basket_up.png", 240, 220,
          "The front wall hides the lower half of the copies at local (60..180, 60..120); the opening lies "
          "over "
          "the 200 x 200 drop rectangle.",
          basketFront);
    m.add(
        "hint_panel.png", 170, 180,
        "A window centred 85 from the left fits the largest item (110 x 86, 62 x 140); the card ends 154 in, "
        "so at x 950 it stays whole inside the screen.",
        hintPanel);
    // The notes measure from picture centres: the flour bag sits 9 lower than the water bottle and
    // is 18 shorter, so 9 + 51 equals the bottle's 60 and both stand on the same line.
    const Item items[] = {
        {"waterbottle", 60, 120, 0, "row A: 8 x 60 + 4.5 x 70 = 795 <= 840; bottom on the top board",
         waterBottle},
        {"floor", 70, 102, 0, "row A (with the bottles); 9 lower than the bottles, so 18 shorter", flourBag},
        {"baking_powder", 80, 120, 104,
         "row B: 5 x 80 + 3.5 x 70 = 645 <= 805; drawn 104 tall, clear of the board above",
         bakingPowderShelfTin},
        {"salt", 70, 120, 104, "row B (with the baking powder); drawn 104 tall, clear of the board above",
         saltShaker},
        {"sugar", 85, 130, 98,
         "row C: 4 x 85 + 6.5 x 62 = 743 <= 796; drawn 98 tall, clear of the board above", sugarPack},
        {"olive_oil", 62, 140, 100,
         "row C; 5 higher than the sugar, so 10 taller; drawn 100 tall, clear of the board above",
         oliveOilBottle},
        {"mushroom", 95, 110, 0, "row D: 4 x 95 + 3.5 x 90 = 695 <= 772", mushroomItem},
        {"capsicum", 90, 116, 0, "row D (with the mushrooms)", capsicumItem},
        {"tomato", 100, 90, 0, "row E: 3 x 100 + 2.5 x 95 = 538 <= 764",
         [](cairo_t* cr, int w, int h) { tomatoWhole(cr, w / 2.0, h / 2.0 + 2, h / 2.0 - 4); }},
        {"onion", 95, 90, 0, "row E (with the tomatoes)",
         [](cairo_t* cr, int w, int h) { onionWhole(cr, w / 2.0, h / 2.0 + 4, h / 2.0 - 6); }},
        {"sausage", 110, 86, 0, "row F: 2 x 110 + 3 x 80 + 1.5 x 110 = 625 <= 687", sausagePair},
        {"olive", 80, 130, 98,
         "row F; 22 higher than its neighbours, so 44 taller; drawn 98 tall, clear of the board above",
         oliveJar},
        {"meat", 110, 86, 0, "row F (with the sausages)", meatPack},
    };
    for (const Item& it : items) {
        const std::string base = it.name;
        m.add(base + ".png", it.w, it.h,
              std::string(it.row) +
                  "; the same picture is dragged, heaped in the basket and shown in the hint panel.",
              standing(it.drawnH, it.draw));
    }
    for (const Item& it : items) {
        // The size and the standing() call have to match the first loop. Without the same shift,
        // the sugar pack's shadow would miss its picture by 130 - 98 = 32.
        m.add(std::string(it.name) + "_shadow.png", it.w, it.h,
              std::string("Same canvas as ") + it.name +
                  ".png; the silhouette offset down-right (light from the top-left).",
              shadowOf(standing(it.drawnH, it.draw)));
    }
}

}  // namespace art
