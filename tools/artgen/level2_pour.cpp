// Level 2's six containers (jug, flour, oil, baking powder, salt, sugar), their
// shadows and the falling streams. Anchors and pour points come from the level:
// the jug and the oil bottle hang from (0.75, 0.67) of their canvas.
#include <cmath>
#include <numbers>
#include <string>

#include "tools/artgen/level2.h"
#include "tools/artgen/ui.h"
#include "tools/artgen/words.h"

namespace art {

namespace {

// Draws the containers an ingredient is poured from and what falls out of them, and adds them to
// the Manifest its caller passes in. Some shapes, such as the jug and the oil bottle, use fixed
// coordinates and fit only the canvas registered for them; others are measured from w and h. A
// container and its shadow come from the same drawing function on equal canvases, so the shadow
// follows a change of shape. The anchors in the notes count y from the bottom, so 0.67 of a 240
// high canvas is about cairo y 79.
constexpr double kPi = std::numbers::pi;

// --- water jug: 200 x 240, anchor at cairo (150, 79); spout tip at (47, 11) so that,
// turned -80 degrees about the anchor at (416.66, 585.67), it ends near the stream's top.
void jugBody(cairo_t* cr) {
    roundRect(cr, 52, 34, 98, 196, 30);
}

// fill runs from 0 for empty upwards, and 0.85 is the fullest level used. The parts are painted
// from back to front: handle, spout, glass, water, edge, and last the rim that covers the top of
// the body.
void jug(cairo_t* cr, int w, int h, double fill) {
    (void)w;
    (void)h;
    // handle
    cairo_new_sub_path(cr);
    // The arc bulges right from the body's edge at x 150. With its radius of 36 and half the ink
    // stroke, 11, it reaches x 197 on a canvas 200 wide.
    cairo_arc(cr, 150, 122, 36, -kPi / 2.2, kPi / 2.2);
    cairo_set_line_width(cr, 22);
    cairo_set_source_rgb(cr, pal::ink.r, pal::ink.g, pal::ink.b);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 14);
    cairo_set_source_rgb(cr, pal::blue.r, pal::blue.g, pal::blue.b);
    cairo_stroke(cr);
    // spout: a wedge from the rim out to the tip at (38, 10)
    cairo_move_to(cr, 76, 30);
    cairo_line_to(cr, 38, 10);
    cairo_line_to(cr, 54, 70);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fillFlat(cr, rgb(0xdff4fc), 1);
    outline(cr);
    jugBody(cr);
    fillFlat(cr, rgb(0xdff4fc), 0.95);
    cairo_new_path(cr);
    // An empty jug skips the water entirely; otherwise the pale surface line would still be drawn
    // at the bottom.
    if (fill > 0) {
        // The clip lasts only until this block closes. If it were still active, it would cut off
        // the outer half of the edge stroked afterwards.
        Save s(cr);
        jugBody(cr);
        cairo_clip(cr);
        // 0.85 puts the surface at y 73 and 0.17, the last pour frame with water, at y 195.4. The
        // rectangle runs on below the jug, and the clip trims it to the rounded bottom.
        const double top = 226 - 180 * fill;
        cairo_rectangle(cr, 40, top, 120, 240);
        fillShaded(cr, rgb(0x5bb8ea), 0.25, 0.1);
        cairo_new_path(cr);
        line(cr, 56, top + 4, 146, top + 4, 5, rgb(0xbfe8f7));
    }
    jugBody(cr);
    outline(cr);
    shine(cr, 74, 80, 9, 34, 0.7);
    roundRect(cr, 60, 26, 96, 16, 8);
    solid(cr, pal::blue);
}

// Used for water and oil with different widths and colours. alpha affects only the dark edge; the
// coloured core is always opaque.
void stream(cairo_t* cr, int w, int h, Rgb c, double width, int frame, double alpha) {
    // From the top-right corner (the anchor at 0.9, 0.9) down and left into the bowl.
    const double x0 = w * 0.9, y0 = h * 0.1, x1 = w * 0.3, y1 = h - 8;
    // Only the lower control point moves, so between the two frames the middle of the stream sways
    // while its top and landing point stay put.
    const double wob = frame == 1 ? 6 : -6;
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, x0 - 6, y0 + h * 0.35, x1 + wob + 10, y1 - h * 0.35, x1, y1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // One path is stroked three times, each narrower than the last: a dark edge 4 wide on each
    // side, the liquid, then a highlight of 0.3 of its width.
    cairo_set_line_width(cr, width + 8);
    cairo_set_source_rgba(cr, pal::ink.r, pal::ink.g, pal::ink.b, alpha);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, width);
    cairo_set_source_rgba(cr, c.r, c.g, c.b, 1);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, width * 0.3);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
    cairo_stroke(cr);
    // a little splash crown where it lands
    for (int i = 0; i < 3; ++i) {
        // The angles lie near -2.6, -1.6 and -0.6 radians; their sines are negative, which is
        // upwards in cairo, so the drops fan out above the landing point.
        const double a = -2.6 + i * 1.0 + (frame == 1 ? 0.15 : -0.15);
        // The distances swap ends between frames: at width 16 they are 14.4, 19.2 and 24 in frame
        // 1 and the reverse in frame 2, which makes the splash flicker.
        const double d = width * (frame == 1 ? 0.9 + 0.3 * i : 1.5 - 0.3 * i);
        ellipse(cr, x1 + d * std::cos(a), y1 - 4 + d * std::sin(a), width * 0.28, width * 0.34);
        fillFlat(cr, c);
        outline(cr, 2.5);
    }
}

// A column of powder hanging from (anchorX, 0), widening as it falls, with puffs at the foot.
void powderFall(cairo_t* cr, int w, int h, double anchorX, Rgb c, int frame, uint32_t seed) {
    // The column is 24 wide at the top and 0.6 of the canvas at the foot. On the 120 wide flour
    // canvas, anchored at x 72, the foot spans x 36 to 108.
    cairo_move_to(cr, anchorX - 12, 0);
    cairo_line_to(cr, anchorX + 12, 0);
    cairo_curve_to(cr, anchorX + 20, h * 0.5, anchorX + w * 0.25, h * 0.8, anchorX + w * 0.3, h - 30);
    cairo_line_to(cr, anchorX - w * 0.3, h - 30);
    cairo_curve_to(cr, anchorX - w * 0.25, h * 0.8, anchorX - 20, h * 0.5, anchorX - 12, 0);
    cairo_close_path(cr);
    fillFlat(cr, c, 0.92);
    outline(cr, 3);
    // Adding the frame gives the two frames different puffs and grains, so the powder seems to
    // move while the column itself stays the same.
    Rng rng(seed + frame);
    for (int i = 0; i < 5; ++i) {
        // The puffs are scattered around the column's flat lower edge and painted after it, so
        // they break up the straight line.
        const double x = anchorX + rng.range(-w * 0.32, w * 0.32), y = h - 28 + rng.range(-10, 10);
        blob(cr, x, y, rng.range(10, 16), 5, 0.2, i * 40);
        fillFlat(cr, lighter(c, 0.3), 0.95);
        outline(cr, 2.5);
    }
    for (int i = 0; i < 8; ++i) {
        ellipse(cr, anchorX + rng.range(-14, 14), rng.range(h * 0.1, h * 0.7), 2.5, 2.5);
        fillFlat(cr, pal::white, 0.9);
        cairo_new_path(cr);
    }
}

// Flour and sugar share this shape and differ in size, colours and label. The label band follows
// the height, from 0.4 to 0.7 of it.
void sack(cairo_t* cr, int w, int h, Rgb c, Rgb band, const char* label) {
    cairo_move_to(cr, 16, 30);
    cairo_curve_to(cr, w * 0.3, 40, w * 0.7, 20, w - 16, 30);
    cairo_line_to(cr, w - 8, h - 18);
    cairo_curve_to(cr, w - 8, h - 4, 8, h - 4, 8, h - 18);
    cairo_close_path(cr);
    solid(cr, c);
    // Five creases spread evenly from x 20 to w - 20. Their tops alternate between y 14 and 20,
    // above the upper edge, for a gathered look.
    for (int i = 0; i < 5; ++i)
        line(cr, 20 + i * (w - 40) / 4.0, 14 + (i % 2) * 6, 24 + i * (w - 40) / 4.0, 34, 5, darker(c, 0.18));
    roundRect(cr, 18, h * 0.4, w - 36, h * 0.3, 12);
    solid(cr, band);
    // The text size is 28 unless the sack is narrower than 134, where (w - 50) / 3 becomes
    // smaller. The 36.0 makes the width a double, since a run-time int may not be narrowed to
    // double inside braces.
    plateText(cr, label, {18, h * 0.4, w - 36.0, h * 0.3}, std::fmin(28, (w - 50) / 3.0), pal::white, 4, 4);
    shine(cr, 36, 70, 10, 22, 0.5);
}

// --- oil bottle: 240 x 240, anchor at cairo (180, 79); the tilted picture puts the
// spout 157 left of and 75 below the anchor, at the oil stream's top.
void oilBottleShape(cairo_t* cr) {
    // local frame: base at the origin, neck towards -y, 200 long
    roundRect(cr, -30, -150, 60, 150, 22);
    solid(cr, rgb(0xc8d94a));
    roundRect(cr, -26, -110, 52, 56, 8);
    solid(cr, pal::cream);
    ellipse(cr, 0, -82, 10, 7);
    solid(cr, pal::olive);
    // The neck starts 4 inside the body and ends 4 inside the cap, so no gap shows at either
    // joint.
    cairo_move_to(cr, -30, -146);
    cairo_curve_to(cr, -20, -168, -12, -170, -11, -188);
    cairo_line_to(cr, 11, -188);
    cairo_curve_to(cr, 12, -170, 20, -168, 30, -146);
    cairo_close_path(cr);
    solid(cr, rgb(0xc8d94a));
    roundRect(cr, -13, -204, 26, 20, 6);
    solid(cr, pal::leaf);
    shine(cr, -14, -120, 6, 24, 0.6);
}

void oilBottle(cairo_t* cr, bool tilted) {
    Save s(cr);
    if (!tilted) {
        // The bottle's axis runs through x 180, the anchor's x, and its cap ends at y 30.
        cairo_translate(cr, 180, 234);
    } else {
        // (bx, by) is where the base goes and (tx, ty) where the cap's end goes. From the anchor
        // at (180, 79), 157 left and 75 down gives (23, 154), so moving the stream means moving
        // this point.
        const double bx = 214, by = 40, tx = 23, ty = 154;
        cairo_translate(cr, bx, by);
        // Turning by this angle points the bottle's own upward axis from base to tip. Here
        // atan2(-191, -114) is about -121 degrees, which tips the mouth down to the left.
        cairo_rotate(cr, std::atan2(tx - bx, -(ty - by)));
        const double len = std::hypot(tx - bx, ty - by);
        // The distance is about 222.4 and the bottle is 204 long, so it is stretched by 1.09 along
        // its axis only; that puts the cap's end exactly on the target point.
        cairo_scale(cr, 1, len / 204);
    }
    oilBottleShape(cr);
}

// Wraps the shared tin in the common drawing signature, so addContainer can use it for both the
// picture and the shadow.
void tin(cairo_t* cr, int w, int h) {
    bakingPowderTin(cr, 12, 8, w - 24, h - 12);
}

void shaker(cairo_t* cr, int w, int h) {
    roundRect(cr, 10, 44, w - 20, h - 48, 22);
    solid(cr, rgb(0xeaf6fb));
    // Starts a separate subpath, so that the arc is not joined by a line to a point left from
    // earlier drawing.
    cairo_new_sub_path(cr);
    // From pi to 2 pi is the upper half circle, since cairo's y points down. It ends at y 48, 4
    // below the top of the glass, so the cap overlaps it.
    cairo_arc(cr, w / 2.0, 48, w / 2.0 - 12, kPi, 2 * kPi);
    cairo_close_path(cr);
    solid(cr, pal::steel);
    for (int i = -1; i <= 1; ++i) {
        ellipse(cr, w / 2.0 + i * 12, 34, 3.5, 3.5);
        fillFlat(cr, pal::ink);
        cairo_new_path(cr);
    }
    roundRect(cr, 14, h * 0.52, w - 28, 32, 8);
    solid(cr, pal::blue);
    plateText(cr, word("SALT"), {14, h * 0.52, w - 28.0, 32}, 17, pal::white, 3);
    shine(cr, 26, 80, 7, 18, 0.7);
}

// Frames 2-6 carry a puff of grains downwards; 1 holds a few grains at the top. Frame 7
// stays on screen for the rest of the level, also once the bowl has moved away, so it is empty.
void saltSprinkle(cairo_t* cr, int w, int h, int frame) {
    if (frame == 7) return;
    // The same seed in each frame gives the grains the same relative offsets, so they read as one
    // puff moving down, not as new grains each time.
    Rng rng(70);
    // Frames 1 to 6 give 0.05, 0.2, 0.4, 0.6, 0.8 and 1 of the way down.
    const double fall = frame <= 1 ? 0.05 : (frame - 1) / 5.0;
    // 5 grains in frame 1, then 22, 19, 16, 13 and 10, so the puff thins out as it falls.
    const int n = frame == 1 ? 5 : 22 - (frame - 2) * 3;
    for (int i = 0; i < n; ++i) {
        const double spread = 0.15 + fall * 0.7;
        // The puff drifts left while falling, its centre going from about 0.7 to 0.4 of the width,
        // and the spread widens from 0.185 to 0.85 of it.
        const double x = w * 0.7 - fall * w * 0.3 + rng.range(-0.5, 0.5) * w * spread;
        const double y = std::fmin(h - 6.0, 8 + fall * (h - 20) + rng.range(-14, 14) * (1 - fall * 0.6));
        ellipse(cr, x, y, 3.2, 3.2);
        fillFlat(cr, pal::white);
        cairo_set_source_rgba(cr, 0.6, 0.6, 0.65, 0.9);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
}

void sugarStream(cairo_t* cr, int w, int h, int frame) {
    // Here each frame has its own seed, so the whole scatter changes and two frames are enough to
    // suggest a steady fall.
    Rng rng(80 + frame);
    for (int i = 0; i < 40; ++i) {
        const double y = rng.range(6, h - 6), t = y / h;
        // The spread grows with depth: on the 80 wide canvas it is little more than 6 to either
        // side at the top and about 33 at the bottom.
        const double x = w / 2.0 + rng.range(-1, 1) * (6 + t * w * 0.35);
        roundRect(cr, x - 3, y - 3, 6, 6, 1.5);
        fillFlat(cr, pal::white);
        cairo_set_source_rgba(cr, 0.75, 0.6, 0.65, 1);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    // The star jumps 20 sideways between the two frames, which makes it twinkle.
    star(cr, w / 2.0 + (frame == 1 ? 10 : -10), h * 0.5, 7, 3, 4);
    fillFlat(cr, pal::white);
    cairo_new_path(cr);
}

// Registers a container and its shadow as a pair whose file names differ by the _shadow suffix.
// The jug and oil bottle shadows are added separately below with the same offset of 8 and 5, so a
// change here has to be repeated there.
void addContainer(Manifest& m, const std::string& name, int w, int h, const std::string& why, DrawFn draw) {
    m.add(name + ".png", w, h, why, draw);
    m.add(name + "_shadow.png", w, h, "Same canvas as " + name + ".png; silhouette offset down-right.",
          shadowOf(draw, 8, 5));
}

}  // namespace

void addLevel2Pouring(Manifest& m) {
    // Kept in a variable because the jug picture and its shadow both need it. Its 0.85 must equal
    // the starting level of the pour frames, or the water would jump when the pour begins.
    const DrawFn fullJug = [](cairo_t* cr, int w, int h) { jug(cr, w, h, 0.85); };
    m.add("Mix_waterjug.png", 200, 240,
          "Anchor (0.75, 0.67); turned -80 degrees at (416.66, 585.67) its spout ends near the stream's top "
          "(331.8, "
          "495.8); its left part reaches the ring.",
          fullJug);
    // The level falls by 0.17 a frame: 0.85 * (6 - f) / 5 gives 0.85 for frame 1, 0.68 for frame 2
    // and exactly 0 for frame 6.
    for (int f = 1; f <= 6; ++f)
        m.add("Mix_waterjug_ani" + std::to_string(f) + ".png", 200, 240,
              f < 6 ? "Pour frame; same canvas and anchor as the jug."
                    : "Empty jug; stays as the jug's picture after the pour.",
              [f](cairo_t* cr, int w, int h) { jug(cr, w, h, 0.85 * (6 - f) / 5.0); });
    m.add("Mix_waterjug_shadow.png", 200, 240, "Same canvas as the jug.", shadowOf(fullJug, 8, 5));
    for (int f = 1; f <= 2; ++f)
        m.add("Mix_waterani" + std::to_string(f) + ".png", 90, 170,
              "Anchor (0.9, 0.9) at (331.8, 495.8): runs down-left into the bowl; both frames one canvas.",
              [f](cairo_t* cr, int w, int h) { stream(cr, w, h, rgb(0x6cc6f0), 16, f, 1); });
    addContainer(m, "Mix_flour", 170, 200, "Home at (820, 280) (w <= 408); turns -70 degrees to pour.",
                 [](cairo_t* cr, int w, int h) { sack(cr, w, h, pal::cream, pal::orange, word("FLOUR")); });
    // The column's anchor, w * 0.6, repeats the horizontal anchor in the note, so the powder's
    // narrow top hangs from the point the picture is placed by.
    for (int f = 1; f <= 2; ++f)
        m.add("mix_Atta_" + std::to_string(f) + ".png", 120, 300,
              "Hangs from its top (anchor 0.6, 1.0) at y 664 and reaches into the bowl (y 384).",
              [f](cairo_t* cr, int w, int h) { powderFall(cr, w, h, w * 0.6, rgb(0xfffaf0), f, 10); });
    // The shape uses fixed coordinates, so the canvas size is ignored. The shadow is made from
    // this upright pose, not from the tilted one.
    const DrawFn upright = [](cairo_t* cr, int, int) { oilBottle(cr, false); };
    m.add("Mix_oliveoil.png", 240, 240,
          "Anchor (0.75, 0.67) on the bottle; same canvas as the tilted bottle.", upright);
    m.add(
        "Mix_oliveoiluse.png", 240, 240,
        "Tilted in the picture: at (466.66, 585.67) its spout meets the oil stream's top at (309.8, 510.8).",
        [](cairo_t* cr, int, int) { oilBottle(cr, true); });
    m.add("Mix_oliveoil_shadow.png", 240, 240, "Same canvas as the bottle.", shadowOf(upright, 8, 5));
    for (int f = 1; f <= 2; ++f)
        m.add("Mix_oliveoil_anii" + std::to_string(f) + ".png", 70, 110,
              "Anchor (0.9, 0.9) at (309.8, 510.8), down-left into the bowl; one canvas.",
              [f](cairo_t* cr, int w, int h) { stream(cr, w, h, rgb(0xe6c840), 9, f, 1); });
    addContainer(m, "bakingpowder", 120, 150, "Home at (820, 300); turned -80 degrees to pour.", tin);
    for (int f = 1; f <= 2; ++f)
        m.add("BakingPowder_Flow_" + std::to_string(f) + ".png", 60, 170,
              "Hangs from (409.67, 567.71) (anchor 0.6, 1.0) down into the bowl; one canvas.",
              [f](cairo_t* cr, int w, int h) { powderFall(cr, w, h, w * 0.6, rgb(0xf4f0ff), f, 20); });
    // The shaker already has the drawing signature, so it is passed as it is; the sacks need a
    // lambda to supply their colours and label.
    addContainer(m, "Mix_salt", 90, 150, "Home at (800, 550); under 250 tall, clear of the sugar 250 below.",
                 shaker);
    // Frame 7 is registered like the others, although it paints nothing, so the sequence has a
    // picture for each number.
    for (int f = 1; f <= 7; ++f)
        m.add("salt_ani_" + std::to_string(f) + ".png", 120, 140,
              f == 7 ? "Last frame, shown for the rest of the level (also after the bowl moves): empty."
                     : "Light grains (tinted grey in the game); seven frames, one canvas.",
              [f](cairo_t* cr, int w, int h) { saltSprinkle(cr, w, h, f); });
    addContainer(m, "Mix_sugar", 150, 190, "Home at (800, 300); turns -50 degrees to pour.",
                 [](cairo_t* cr, int w, int h) { sack(cr, w, h, rgb(0xffd0dc), pal::pink, word("SUGAR")); });
    for (int f = 1; f <= 2; ++f)
        m.add("sugar_" + std::to_string(f) + ".png", 80, 150,
              "Falling sugar at (357.75, 408), both frames one canvas.",
              [f](cairo_t* cr, int w, int h) { sugarStream(cr, w, h, f); });
}

}  // namespace art
