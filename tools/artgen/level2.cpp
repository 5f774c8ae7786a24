// Level 2, mixing the dough: the kitchen, the bowl and what lands in it, the
// stirring frames, the spoon, the hint and the popup titles. The containers
// and their streams are in level2_pour.cpp.
#include "tools/artgen/level2.h"

#include <cmath>
#include <numbers>
#include <string>

#include "tools/artgen/manifest.h"
#include "tools/artgen/scenery.h"
#include "tools/artgen/ui.h"
#include "tools/artgen/words.h"

namespace art {

namespace {

// Gives a Manifest one entry per picture: a file name, a canvas size, a note on placement and a
// drawing function that receives the cairo context and that size. The drawing functions keep no
// state between calls; the animated ones take a frame number and build the whole frame from it.
// The two bowl layers share the rim constants below, so they line up when one lies over the other.
// cairo's y grows downwards while the design y in the notes grows upwards, so a height must be
// flipped before the two are compared. addLevel2 opens the group first, and the pouring pictures
// are added partway through its sequence.
constexpr double kPi = std::numbers::pi;
constexpr int kBowlW = 460, kBowlH = 300;
// The opening: an ellipse centred at (230, kRimY), so heaps placed around the bowl's
// middle (cairo y 100..210) show above the front wall.
constexpr double kRimY = 140, kRimRx = 222, kRimRy = 62;

void kitchen(cairo_t* cr, int w, int h) {
    wall(cr, w, h, rgb(0xfff0cf), rgb(0xffd49a));
    tiles(cr, w, 300, 520, 55, rgb(0xfff7e8), rgb(0xffd6cf));
    // the top band stays plain for the clock and the progress bar
    // left of the drop marker at (332, 192), so the marker shows on plain wall
    window(cr, 50, 130, 180, 140);
    roundRect(cr, 520, 200, 200, 16, 8);
    solid(cr, pal::darkWood);
    const Rgb jars[] = {pal::yellow, pal::green, pal::red};
    // Each lid is 54 wide over a 46 wide jar and starts 4 further left, so both share a centre
    // (559 for the first). Jars end at y 200, the shelf's top edge, and the last lid ends at x
    // 710, inside the shelf's 720.
    for (int i = 0; i < 3; ++i) {
        roundRect(cr, 536 + i * 62, 140, 46, 60, 12);
        solid(cr, lighter(jars[i], 0.35));
        roundRect(cr, 532 + i * 62, 132, 54, 14, 6);
        solid(cr, jars[i]);
    }
    // On the 768 high canvas, y 520 from the top is design y 248 (768 - 520), the height the
    // manifest note gives for the bowl; the two have to change together.
    counter(cr, w, h, 520, rgb(0xe9c48f), rgb(0x7fc6a4));
}

// The layer behind the bowl's contents: an outer rim ellipse with a smaller, slightly lowered one
// inside it. The inner one is 6 lower and 10 less high, which leaves a rim 16 thick at the back
// and 4 at the front.
void bowlBack(cairo_t* cr, int w, int h) {
    (void)h;
    ellipse(cr, w / 2.0, kRimY, kRimRx, kRimRy);
    solid(cr, rgb(0x9fd8ef));
    // the inside, darker at the back
    ellipse(cr, w / 2.0, kRimY + 6, kRimRx - 14, kRimRy - 10);
    // The gradient runs over the rim's full height, y 78 to 202, so its end colours fall just
    // outside the inner ellipse, which covers y 94 to 198.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, kRimY - kRimRy, 0, kRimY + kRimRy);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.45, 0.7, 0.85);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.85, 0.95, 1.0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference to its source pattern, so this only gives up the one
    // from the create call.
    cairo_pattern_destroy(p);
}

void bowlFront(cairo_t* cr, int w, int h) {
    // Only the front wall and lip: transparent over the opening.
    cairo_move_to(cr, w / 2.0 - kRimRx, kRimY);
    // A cubic reaches three quarters of the way to its control points, so 1.33 (about 4/3) brings
    // the lowest point to 140 + 0.75 * 82.5, about 202. That is the bottom of bowlBack's rim
    // ellipse, so the front wall begins where the opening ends.
    cairo_curve_to(cr, w / 2.0 - kRimRx, kRimY + kRimRy * 1.33, w / 2.0 + kRimRx, kRimY + kRimRy * 1.33,
                   w / 2.0 + kRimRx, kRimY);
    cairo_curve_to(cr, w / 2.0 + kRimRx - 10, h - 60, w / 2.0 + 120, h - 6, w / 2.0, h - 6);
    cairo_curve_to(cr, w / 2.0 - 120, h - 6, w / 2.0 - kRimRx + 10, h - 60, w / 2.0 - kRimRx, kRimY);
    cairo_close_path(cr);
    solid(cr, pal::blue);
    // a band of hearts and a gloss
    for (int i = -2; i <= 2; ++i) {
        // The outer shapes sit higher, y 218 against 230 in the middle, to follow the curve of the
        // wall.
        const double x = w / 2.0 + i * 70, y = kRimY + 90 - std::abs(i) * 6;
        blob(cr, x, y, 13, 5, 0.3, 18);
        solid(cr, pal::white);
    }
    shine(cr, w / 2.0 - 130, kRimY + 70, 40, 22, 0.5);
    cairo_move_to(cr, w / 2.0 - kRimRx, kRimY);
    cairo_curve_to(cr, w / 2.0 - kRimRx, kRimY + kRimRy * 1.33, w / 2.0 + kRimRx, kRimY + kRimRy * 1.33,
                   w / 2.0 + kRimRx, kRimY);
    // The same curve is stroked twice: 12 wide in ink, then 6 wide in a pale colour, leaving 3 of
    // ink on either side. The rim starts at x 8, so the wide stroke still fits the canvas,
    // reaching x 2.
    cairo_set_line_width(cr, 12);
    cairo_set_source_rgb(cr, pal::ink.r, pal::ink.g, pal::ink.b);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 6);
    cairo_set_source_rgb(cr, 0.8, 0.94, 1.0);
    cairo_stroke(cr);
}

void tablecloth(cairo_t* cr, int w, int h) {
    roundRect(cr, 6, 6, w - 12, h - 12, 40);
    cairo_save(cr);
    // The clip keeps the stripes inside the rounded corners, and the restore below lifts it again.
    cairo_clip_preserve(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill_preserve(cr);
    for (int x = 0; x < w; x += 40) {
        cairo_rectangle(cr, x, 0, 20, h);
        cairo_set_source_rgba(cr, 0.36, 0.71, 0.26, 0.5);
        cairo_fill(cr);
    }
    // Both sets of stripes are half transparent, so where a row crosses a column the green builds
    // up to 1 - 0.5 * 0.5 = 0.75.
    for (int y = 0; y < h; y += 40) {
        cairo_rectangle(cr, 0, y, w, 20);
        cairo_set_source_rgba(cr, 0.36, 0.71, 0.26, 0.5);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    outline(cr);
}

// Shared by the dry ingredients. The seed fixes where the specks fall, so a heap looks the same on
// each run, and giving each ingredient its own seed keeps the heaps from matching.
void mound(cairo_t* cr, int w, int h, Rgb c, uint32_t seed, bool sparkle) {
    cairo_move_to(cr, 6, h - 10);
    // Control points at y 8 do not put the top there: the curve peaks at 0.25 * (h - 10) + 0.75 *
    // 8, which is y 31 for the 110 high flour heap.
    cairo_curve_to(cr, w * 0.2, 8, w * 0.8, 8, w - 6, h - 10);
    cairo_curve_to(cr, w * 0.7, h - 2, w * 0.3, h - 2, 6, h - 10);
    cairo_close_path(cr);
    solid(cr, c);
    Rng rng(seed);
    for (int i = 0; i < w / 8; ++i) {
        // These bounds keep the specks roughly under the dome, which is already low at 0.2 and 0.8
        // of the width.
        const double x = rng.range(w * 0.2, w * 0.8), y = rng.range(h * 0.45, h - 14);
        ellipse(cr, x, y, 2.2, 2.2);
        fillFlat(cr, sparkle ? pal::white : darker(c, 0.12), 0.9);
        // fillFlat leaves the path in place and ellipse adds to it, so without this each speck
        // would be painted again with the next one.
        cairo_new_path(cr);
    }
    shine(cr, w * 0.38, h * 0.4, w * 0.14, h * 0.1, 0.6);
}

// The inset of 6 leaves room for the outline, which is drawn on the edge of the same path.
void puddle(cairo_t* cr, int w, int h, Rgb c, double alpha) {
    ellipse(cr, w / 2.0, h / 2.0, w / 2.0 - 6, h / 2.0 - 6);
    fillFlat(cr, c, alpha);
    outline(cr, 3);
    ellipse(cr, w * 0.36, h * 0.38, w * 0.16, h * 0.1);
    fillFlat(cr, pal::white, 0.55);
    cairo_new_path(cr);
}

// Water in the bowl: deeper than the bowl's pale inside, with light ripples.
void water(cairo_t* cr, int w, int h) {
    puddle(cr, w, h, rgb(0x3f9fe6), 0.92);
    for (int i = 0; i < 3; ++i) {
        // On the 300 x 90 canvas the radii grow from 48 x 9 to 108 x 19.8, while the opacity below
        // falls from 0.55 to 0.31, so the ripples fade outwards.
        const double rx = w * (0.16 + 0.1 * i), ry = h * (0.1 + 0.06 * i);
        cairo_save(cr);
        cairo_translate(cr, w * 0.56, h * 0.56);
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0, 0, 1, 0.2 * kPi, 0.8 * kPi);
        // The arc is built in a stretched unit circle, but the scale is dropped before the stroke;
        // otherwise the line would be thick in one direction and thin in the other.
        cairo_restore(cr);
        cairo_set_line_width(cr, 3);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.55 - 0.12 * i);
        cairo_stroke(cr);
    }
}

// Frame 1 is a lumpy mix, frame 6 a smooth ball; the swirl turns a fifth each frame.
void stirring(cairo_t* cr, int w, int h, int frame) {
    // t runs from 0 at frame 1 to 1 at frame 6 and drives size, edge wobble, colour and lumps
    // together. A different number of frames needs a different divisor.
    const double t = (frame - 1) / 5.0;
    const double cx = w / 2.0, cy = h / 2.0;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, (w / 2.0 - 8) * (1 - 0.12 * t), (h / 2.0 - 8) * (1 - 0.05 * t));
    blob(cr, 0, 0, 1, 9, 0.14 * (1 - t), frame * 17);
    cairo_restore(cr);  // the path keeps its shape; the outline keeps its width
    solid(cr, mix(rgb(0xfff6e0), pal::dough, t));
    // The seed does not depend on the frame, so each lump keeps its place from one frame to the
    // next.
    Rng rng(40);
    for (int i = 0; i < 14; ++i) {
        // The square root spreads the lumps evenly over the area; a plain random radius would
        // crowd them in the middle.
        const double a = rng.range(0, 2 * kPi), d = std::sqrt(rng.unit()) * 0.7;
        const double x = cx + d * (w / 2.0 - 30) * std::cos(a), y = cy + d * (h / 2.0 - 26) * std::sin(a);
        // The draw happens for each lump in each frame, which keeps the random sequence in step.
        // The limit falls from 1 through 0.8 to 0, so a lump that has gone never comes back.
        // Skipping before this draw would shift all later lumps.
        if (rng.unit() > 1 - t) continue;  // lumps vanish as the dough comes together
        ellipse(cr, x, y, 12, 8);
        fillFlat(cr, i % 3 ? pal::white : rgb(0xe8d27a), 0.85);
        cairo_new_path(cr);
    }
    // the swirl groove
    cairo_new_path(cr);
    for (int k = 0; k <= 60; ++k) {
        // 60 steps of 0.16 make 9.6 radians, about one and a half turns. The start moves 72
        // degrees a frame, so frame 6 points the same way as frame 1.
        const double a = frame * 2 * kPi / 5 + k * 0.16;
        const double r = 10 + k * 1.6;
        const double x = cx + r * std::cos(a) * 1.5, y = cy + r * std::sin(a) * 0.55;
        k ? cairo_line_to(cr, x, y) : cairo_move_to(cr, x, y);
    }
    cairo_set_source_rgba(cr, 0.75, 0.55, 0.3, 0.55);
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    shine(cr, cx - w * 0.2, cy - h * 0.22, w * 0.14, h * 0.1, 0.5);
}

void spoon(cairo_t* cr, int w, int h) {
    // The handle ends at h - 84, 6 below the top of the spoon's bowl at h - 90, so the bowl, drawn
    // later, covers the joint.
    roundRect(cr, w / 2.0 - 10, 6, 20, h - 90, 10);
    solid(cr, pal::wood);
    ellipse(cr, w / 2.0, h - 48, w / 2.0 - 8, 42);
    solid(cr, pal::wood);
    ellipse(cr, w / 2.0 - 2, h - 52, w / 2.0 - 20, 28);
    fillFlat(cr, darker(pal::wood, 0.15));
    cairo_new_path(cr);
    shine(cr, w / 2.0 - 4, 60, 4, 40, 0.5);
}

// Seven frames of a spoon going round a dashed track, arrow ahead of it.
void stirHint(cairo_t* cr, int w, int h, int frame) {
    // The track sits 50 below the middle to leave room for the upright spoon. At the highest point
    // of the track, y 114, the handle's top is still at y 14.
    const double cx = w / 2.0, cy = h / 2.0 + 50, rx = w / 2.0 - 20, ry = 46;
    ellipse(cr, cx, cy, rx, ry);
    const double dash[] = {16, 12};
    // One dash and gap measure 28, and seven frames move the pattern by 4 each, also 28, so the
    // dashes run on without a jump when the loop restarts.
    cairo_set_dash(cr, dash, 2, frame * 4);
    cairo_set_line_width(cr, 10);
    cairo_set_source_rgb(cr, pal::ink.r, pal::ink.g, pal::ink.b);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 5);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_stroke(cr);
    // The dash setting stays on the context, so it is cleared here before the arrow and spoon are
    // outlined.
    cairo_set_dash(cr, nullptr, 0, 0);
    const double a = frame * 2 * kPi / 7;
    const double ax = cx + rx * std::cos(a + 0.5), ay = cy + ry * std::sin(a + 0.5);
    // The derivative of the ellipse at the arrow's place, half a radian ahead of the spoon, gives
    // the direction of travel that the arrow is turned to.
    const double tx = -rx * std::sin(a + 0.5), ty = ry * std::cos(a + 0.5);
    const double n = std::hypot(tx, ty);
    {
        Save s(cr);
        cairo_translate(cr, ax, ay);
        cairo_rotate(cr, std::atan2(ty / n, tx / n));
        cairo_move_to(cr, 16, 0);
        cairo_line_to(cr, -10, -14);
        cairo_line_to(cr, -10, 14);
        cairo_close_path(cr);
        solid(cr, pal::yellow);
    }
    const double sx = cx + rx * std::cos(a), sy = cy + ry * std::sin(a);
    roundRect(cr, sx - 7, sy - 100, 14, 90, 7);
    solid(cr, pal::wood);
    ellipse(cr, sx, sy - 8, 18, 22);
    solid(cr, pal::wood);
}

}  // namespace

// The size given to add is the size the drawing function works with, so a changed canvas also
// changes any shape that is measured from w and h.
void addLevel2(Manifest& m) {
    m.group("level2");
    m.add("level2_bg.png", 1024, 768,
          "Full screen, opaque; the counter top at design y 248 carries the bowl.", kitchen);
    m.add("tablecloth.png", kBowlW, 200,
          "Placed at (its w/2, 90) under the bowl, so its left edge is the bowl's; it shows below and beside "
          "the base.",
          tablecloth);
    m.add("Mix_bowlback.png", kBowlW, kBowlH,
          "w <= 600 fits at x 300; the 444-wide opening spans the stirring zone (x 334-754) once at x 512; "
          "same "
          "canvas as the front.",
          bowlBack);
    m.add("Mix_bowlfront.png", kBowlW, kBowlH, "Same canvas as the back; opaque only on the front wall.",
          bowlFront);
    // 10 above the middle of the 300 high bowl is cairo y 140, which is kRimY, so the risen water
    // is centred on the opening.
    m.add("Mix_water_use.png", 300, 90,
          "Rises from (bw/2, bh/2 - 60) to bh/2 + 10 inside the opening; a deeper blue than the bowl's "
          "inside, with ripples, so it shows.",
          water);
    m.add("Mix_flour_use.png", 220, 110, "The flour heap in the middle of the bowl.",
          [](cairo_t* cr, int w, int h) { mound(cr, w, h, rgb(0xfffaf0), 1, false); });
    m.add("Mix_oliveoil_use.png", 200, 70, "A golden puddle over the flour.",
          [](cairo_t* cr, int w, int h) { puddle(cr, w, h, rgb(0xe6c840), 0.9); });
    m.add("baking_powder_use.png", 110, 80, "Small heap 120 right of the middle; grows up from its base.",
          [](cairo_t* cr, int w, int h) { mound(cr, w, h, rgb(0xf4f0ff), 2, false); });
    m.add("Mix_salt_use.png", 100, 70, "Small heap 120 left of the middle.",
          [](cairo_t* cr, int w, int h) { mound(cr, w, h, rgb(0xf2fbff), 3, true); });
    m.add("Mix_sugar_use.png", 110, 80,
          "Sparkly heap up and right of the middle; pink like its bag, so it shows on the white flour.",
          [](cairo_t* cr, int w, int h) { mound(cr, w, h, rgb(0xffb8d2), 4, true); });
    // The lambda copies f, so each entry keeps its own frame number after the loop has moved on.
    for (int f = 1; f <= 6; ++f)
        m.add("mixing_ani" + std::to_string(f) + ".png", 360, 170,
              f < 6 ? "Stirring frame; all six share one canvas and cover the heaps' area."
                    : "The finished smooth dough, same canvas.",
              [f](cairo_t* cr, int w, int h) { stirring(cr, w, h, f); });
    for (int f = 1; f <= 7; ++f)
        m.add("Mix_Hint_" + std::to_string(f) + ".png", 240, 220,
              "Stirring hint frame at (532, 425); seven frames, one canvas.",
              [f](cairo_t* cr, int w, int h) { stirHint(cr, w, h, f); });
    m.add("Mix_spoon.png", 70, 300,
          "At (552, 500) its bowl end reaches into the dough; a finger-wide box that slides across the zone.",
          spoon);
    // The pouring code opens no group itself, so this call belongs after m.group above.
    addLevel2Pouring(m);
    m.add("Mix_Pop_txt_1.png", 460, 110, "Popup title at (512, 250), below the stars and inside the panel.",
          [](cairo_t* cr, int w, int h) {
              titleText(cr, word("Well done!"), w / 2.0, h / 2.0, 72, rgb(0xffe27a), pal::orange);
          });
    // Canvas, text position and size equal those of the success title, so one can stand in for the
    // other without shifting.
    m.add("Level_Failed_txt.png", 460, 110, "Same spot and size as the success title.",
          [](cairo_t* cr, int w, int h) {
              titleText(cr, word("Time's up!"), w / 2.0, h / 2.0, 72, rgb(0xbfe8f7), pal::blue);
          });
}

}  // namespace art
