/*
 * Paints the large pieces of a scene, such as walls, floors, windows, counters, cloth and flames,
 * straight onto the caller's cairo context, in pixels with y downwards. Later shapes cover earlier
 * ones, so the order of calls inside a function is part of the picture. The functions share no
 * data of their own, but the context carries its path, source, clip and transform from one step to
 * the next, which is why turned or clipped pieces are wrapped in a save and restore.
 * counterBackground() puts several pieces together into a full picture; screen code such as the
 * title background calls the others directly.
 */
#include "tools/artgen/scenery.h"

#include <cmath>

namespace art {

void wall(cairo_t* cr, double w, double h, Rgb top, Rgb bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, p);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so ours can be released here.
    cairo_pattern_destroy(p);
}

// Fills the whole floor with `a`, then lays `b` on every other cell, so only half the cells need a
// path.
void checkerFloor(cairo_t* cr, double w, double h, double y0, Rgb a, Rgb b) {
    cairo_rectangle(cr, 0, y0, w, h - y0);
    cairo_set_source_rgb(cr, a.r, a.g, a.b);
    cairo_fill(cr);
    // Rows get taller towards the viewer; columns fan out from the centre.
    const int rows = 5, cols = 16;
    double y = y0;
    for (int r = 0; r < rows; ++r) {
        // Row weights run 0.1, 0.15, 0.2, 0.25, 0.3, and the divisor is their sum, so the rows
        // fill the floor exactly for any row count. With 248 pixels of floor the heights are 24.8,
        // 37.2, 49.6, 62 and 74.4.
        const double rh = (h - y0) * (0.1 + 0.05 * r) / (0.1 * rows + 0.05 * rows * (rows - 1) / 2);
        for (int c = -cols; c < cols; ++c) {
            // c starts below zero, where an odd sum leaves -1 rather than 1; comparing with 0
            // works for both signs.
            if ((r + c) % 2 == 0) continue;
            // The bottom spread of a row equals the top spread of the next, so the column edges
            // meet. At width 1024 the first edge right of the centre goes from x 576 to 592 in the
            // first row.
            const double spreadTop = 1 + 0.25 * r, spreadBot = 1 + 0.25 * (r + 1);
            const double cw = w / cols;
            cairo_move_to(cr, w / 2 + c * cw * spreadTop, y);
            cairo_line_to(cr, w / 2 + (c + 1) * cw * spreadTop, y);
            cairo_line_to(cr, w / 2 + (c + 1) * cw * spreadBot, y + rh);
            cairo_line_to(cr, w / 2 + c * cw * spreadBot, y + rh);
            cairo_close_path(cr);
            cairo_set_source_rgb(cr, b.r, b.g, b.b);
            cairo_fill(cr);
        }
        y += rh;
    }
    line(cr, 0, y0, w, y0, 4, pal::ink);
}

// The rectangle is the glass alone. Curtains and rail reach about 50 pixels past each side, 34
// above and 10 below, so the caller has to leave that room.
void window(cairo_t* cr, double x, double y, double ww, double wh) {
    roundRect(cr, x, y, ww, wh, 18);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + wh);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.55, 0.82, 0.97);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.85, 0.95, 1.0);
    cairo_set_source(cr, p);
    // Keeps the path, which the outline below still needs.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    outline(cr, 10);
    // sun and a cloud
    ellipse(cr, x + ww * 0.72, y + wh * 0.3, wh * 0.12, wh * 0.12);
    solid(cr, pal::yellow);
    for (int i = 0; i < 3; ++i) {
        ellipse(cr, x + ww * (0.25 + i * 0.09), y + wh * (0.42 - (i == 1) * 0.06), wh * 0.09, wh * 0.07);
        fillFlat(cr, pal::white);
        cairo_new_path(cr);
    }
    // green hill
    cairo_save(cr);
    roundRect(cr, x, y, ww, wh, 18);
    // The hill is wider than the glass on the left and its ellipse ends below it; the clip cuts it
    // to the rounded pane. Only the restore lifts the clip again.
    cairo_clip(cr);
    ellipse(cr, x + ww * 0.3, y + wh * 1.05, ww * 0.6, wh * 0.3);
    fillFlat(cr, pal::green);
    cairo_new_path(cr);
    cairo_restore(cr);
    line(cr, x + ww / 2, y + 4, x + ww / 2, y + wh - 4, 8, pal::white);
    line(cr, x + 4, y + wh / 2, x + ww - 4, y + wh / 2, 8, pal::white);
    // The hill has covered the inner half of the first outline, so the edge is drawn once more,
    // thinner.
    roundRect(cr, x, y, ww, wh, 18);
    outline(cr, 4);
    // curtains
    for (int side = 0; side < 2; ++side) {
        // `dir` points towards the glass, so one set of offsets serves both curtains. For x 100
        // and ww 200 the left top edge runs from 64 to 138, the right one from 336 to 262.
        const double cx = side ? x + ww + 6 : x - 6;
        const double dir = side ? -1 : 1;
        cairo_move_to(cr, cx - dir * 30, y - 20);
        cairo_line_to(cr, cx + dir * 44, y - 20);
        cairo_curve_to(cr, cx + dir * 10, y + wh * 0.4, cx + dir * 40, y + wh * 0.8, cx + dir * 10,
                       y + wh + 10);
        cairo_line_to(cr, cx - dir * 30, y + wh + 10);
        cairo_close_path(cr);
        solid(cr, pal::red);
    }
    // Drawn last to cover the top edges of the curtains, which start at y - 20.
    roundRect(cr, x - 50, y - 34, ww + 100, 20, 10);
    solid(cr, pal::darkWood);
}

void counter(cairo_t* cr, double w, double h, double y0, Rgb top, Rgb front) {
    roundRect(cr, -10, y0, w + 20, 40, 12);
    solid(cr, top);
    cairo_rectangle(cr, -10, y0 + 34, w + 20, h - y0);
    solid(cr, front);
    for (double x = 60; x < w; x += 250) {
        // Doors are 200 wide with gaps of 50. Their height ends 20 below the canvas, so the lower
        // rounded corners are never seen.
        roundRect(cr, x, y0 + 70, 200, h - y0 - 50, 16);
        fillFlat(cr, lighter(front, 0.12));
        outline(cr, 4);
        roundRect(cr, x + 70, y0 + 90, 60, 14, 7);
        solid(cr, pal::steel);
    }
    line(cr, 0, y0 + 8, w, y0 + 8, 4, lighter(top, 0.4));
}

void bunting(cairo_t* cr, double x0, double x1, double y, double sag) {
    cairo_move_to(cr, x0, y);
    // Control points at a third and two thirds make x even along the curve and the height y + 3 *
    // sag * t * (1 - t), the formula the flags use. The middle hangs 0.75 * sag down: 45 for a sag
    // of 60.
    cairo_curve_to(cr, x0 + (x1 - x0) / 3, y + sag, x0 + 2 * (x1 - x0) / 3, y + sag, x1, y);
    cairo_set_source_rgb(cr, pal::ink.r, pal::ink.g, pal::ink.b);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    const Rgb cols[] = {pal::red, pal::yellow, pal::green, pal::blue, pal::pink, pal::orange};
    // Rounded down, so flags are at least 56 apart and, being 40 wide, never touch. From -20 to
    // 1044 that gives 19; a span under 56 gives none, and the loop with its division by n is
    // skipped.
    const int n = static_cast<int>((x1 - x0) / 56);
    for (int i = 0; i < n; ++i) {
        const double t = (i + 0.5) / n, x = x0 + (x1 - x0) * t;
        const double yy = y + sag * 0.75 * 4 * t * (1 - t);  // close to the curve
        cairo_move_to(cr, x - 20, yy);
        cairo_line_to(cr, x + 20, yy);
        cairo_line_to(cr, x, yy + 42);
        cairo_close_path(cr);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        solid(cr, cols[i % 6]);
    }
}

// `size` has to be positive, as both loops advance by it. Each tile is inset by 2, so what was
// painted before shows through as joints 4 wide.
void tiles(cairo_t* cr, double w, double y0, double y1, double size, Rgb a, Rgb b) {
    for (double y = y0; y < y1; y += size)
        for (double x = 0; x < w; x += size) {
            // Column plus row: the first tile is 0 and takes `b`, its neighbours take `a`.
            const bool odd = static_cast<int>((x / size) + (y - y0) / size) % 2;
            const Rgb c = odd ? a : b;
            // The last row is cut to fit: with 30 pixels left and size 50 the tile is 26 high and
            // ends 2 above y1.
            roundRect(cr, x + 2, y + 2, size - 4, std::fmin(size - 4, y1 - y - 4), 6);
            cairo_set_source_rgb(cr, c.r, c.g, c.b);
            cairo_fill(cr);
        }
}

void worktop(cairo_t* cr, double w, double h, double y0, Rgb top) {
    cairo_rectangle(cr, 0, y0, w, h - y0);
    fillShaded(cr, top, 0.15, 0.12);
    cairo_new_path(cr);
    // planks of slightly different tones, like a butcher block
    int i = 0;
    for (double y = y0 + 12; y < h; y += 95, ++i) {
        cairo_rectangle(cr, 0, y, w, 95);
        const Rgb c = i % 2 ? lighter(top, 0.08) : darker(top, 0.04);
        cairo_set_source_rgba(cr, c.r, c.g, c.b, 0.6);
        cairo_fill(cr);
        line(cr, 0, y, w, y, 3, darker(top, 0.18));
    }
    // A constant seed repeats the same grain at each call. artgen compares drawings of a picture
    // pixel by pixel between languages, so the grain must not vary.
    Rng rng(5);
    for (int k = 0; k < 46; ++k) {
        const double x = rng.range(0, w), y = rng.range(y0 + 20, h);
        line(cr, x, y, x + rng.range(30, 90), y + rng.range(-2, 2), 2, darker(top, 0.1));
    }
    line(cr, 0, y0, w, y0, 10, darker(top, 0.35));
    line(cr, 0, y0 + 6, w, y0 + 6, 3, lighter(top, 0.4));
}

// Drawn around the origin after the translation, so it turns about its own centre (cx, cy). A
// positive angle turns it clockwise on screen.
void teaTowel(cairo_t* cr, double cx, double cy, double w, double h, double rotDeg) {
    Save s(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, rotDeg * 3.14159265 / 180);
    softShadow(cr, 8, 10, w * 0.55, h * 0.55, 0.25);
    roundRect(cr, -w / 2, -h / 2, w, h, 10);
    cairo_save(cr);
    // Stripes step by 28 and can pass the edge: at width 120 the last one runs from 52 to 66, past
    // 60. The clip trims it and the corners.
    cairo_clip_preserve(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill_preserve(cr);
    for (double x = -w / 2; x < w / 2; x += 28) {
        cairo_rectangle(cr, x, -h / 2, 14, h);
        cairo_set_source_rgba(cr, 0.91, 0.25, 0.16, 0.5);
        cairo_fill(cr);
    }
    for (double y = -h / 2; y < h / 2; y += 28) {
        cairo_rectangle(cr, -w / 2, y, w, 14);
        cairo_set_source_rgba(cr, 0.91, 0.25, 0.16, 0.5);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    outline(cr);
}

void herbs(cairo_t* cr, double cx, double cy, double s) {
    for (int i = 0; i < 5; ++i) {
        // Saved per leaf, or the turns would add up. (cx, cy) is the foot of the bunch, and the
        // leaves fan from -0.9 to 0.9 rad, reaching about 0.88 * s.
        Save k(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, -0.9 + i * 0.45);
        ellipse(cr, 0, -s * 0.5, s * 0.18, s * 0.38);
        solid(cr, i % 2 ? pal::green : pal::leaf);
        line(cr, 0, -s * 0.15, 0, -s * 0.8, 2.5, darker(pal::leaf, 0.3));
    }
}

// Phase 1 is the tall frame leaning right; any other value gives the frame leaning left at 0.88 of
// the height. (cx, base) stays fixed, so the flame flickers in place.
void flame(cairo_t* cr, double cx, double base, double w, double h, int phase) {
    const double lean = phase == 1 ? 0.14 : -0.16;
    h *= phase == 1 ? 1.0 : 0.88;
    const Rgb layers[] = {pal::red, pal::orange, pal::yellow};
    for (int i = 0; i < 3; ++i) {
        // Layers shrink to 1, 0.72 and 0.44 but share the base point, so the smaller ones sit
        // inside the red.
        const double k = 1 - i * 0.28, ww = w * k / 2, hh = h * k;
        cairo_move_to(cr, cx, base);
        cairo_curve_to(cr, cx - ww * 1.2, base, cx - ww, base - hh * 0.55, cx + lean * w - ww * 0.1,
                       base - hh);
        cairo_curve_to(cr, cx + ww * 0.6, base - hh * 0.6, cx + ww * 1.2, base - hh * 0.3, cx + ww,
                       base - hh * 0.12);
        cairo_curve_to(cr, cx + ww * 0.9, base + 2, cx + ww * 0.3, base, cx, base);
        cairo_close_path(cr);
        // The side tongue belongs to the red layer alone and is drawn before orange and yellow,
        // which then cover its root.
        if (i == 0) {
            solid(cr, layers[i]);
            // a small side tongue that swaps sides between the frames
            const double side = phase == 1 ? -1 : 1;
            cairo_move_to(cr, cx + side * ww * 0.55, base - hh * 0.25);
            cairo_curve_to(cr, cx + side * ww * 1.1, base - hh * 0.4, cx + side * ww * 1.0, base - hh * 0.6,
                           cx + side * ww * 1.15, base - hh * 0.72);
            cairo_curve_to(cr, cx + side * ww * 0.6, base - hh * 0.55, cx + side * ww * 0.4, base - hh * 0.45,
                           cx + side * ww * 0.3, base - hh * 0.3);
            cairo_close_path(cr);
            solid(cr, layers[i]);
        } else {
            fillFlat(cr, layers[i]);
            cairo_new_path(cr);
        }
    }
}

void counterBackground(cairo_t* cr, int w, int h) {
    // The worktop seen from above and filling the screen, as level 7's table is:
    // the knife's rest (y 684), the plate's high place (554) and level 5's board
    // all lie on it. Its back edge is above the top of the picture.
    worktop(cr, w, h, -20, rgb(0xe2b47a));
    // a wooden spoon lying along the free strip at the bottom
    {
        // Ends the spoon's shift and turn before the herbs and towel, which are placed in canvas
        // pixels. These positions are fixed and do not follow w and h.
        Save k(cr);
        cairo_translate(cr, 560, 728);
        cairo_rotate(cr, -0.06);
        softShadow(cr, 6, 8, 120, 16, 0.22);
        roundRect(cr, -120, -7, 150, 14, 7);
        solid(cr, pal::wood);
        // The bowl starts at x 22 and the handle ends at 30, so they overlap and read as one
        // spoon.
        ellipse(cr, 62, 0, 40, 24);
        solid(cr, pal::wood);
        ellipse(cr, 64, 0, 28, 15);
        fillFlat(cr, darker(pal::wood, 0.12));
        cairo_new_path(cr);
        shine(cr, 52, -8, 12, 5, 0.5);
    }
    herbs(cr, 70, 720, 70);
    teaTowel(cr, 960, 720, 120, 90, 10);
}

}  // namespace art
