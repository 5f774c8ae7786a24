/*
 * Draws the vector parts of the interface: round button faces, the icons that go on them, title
 * lettering, the pointing hand and two kitchen containers. Most icons take a centre and a size s,
 * work in units of half that size, build a path and hand it to one shared helper for the white
 * fill and dark edge. The order of painting matters throughout, because later shapes hide the
 * joints of earlier ones. Line width, joins, caps and colours set here mostly stay on the context,
 * so a caller should set its own before stroking.
 */
#include "tools/artgen/ui.h"

#include <cmath>
#include <numbers>

#include "tools/artgen/words.h"

namespace art {

namespace {
constexpr double kPi = std::numbers::pi;

// Works on whatever path the caller has just built. The fill has to leave that path in place,
// because the outline follows the same one.
void whiteIcon(cairo_t* cr) {
    fillFlat(cr, pal::white);
    outline(cr, 3.5);
}
}  // namespace

// The margin of 6 leaves room for the shadow: on a 96 canvas the radius is 42, the centre is at y
// 47 and the shadow ends near y 90. Code that places an icon on the face repeats the h / 2 - 1
// centre.
void roundButton(cairo_t* cr, int w, int h, Rgb face) {
    const double r = std::fmin(w, h) / 2.0 - 6;
    const double cx = w / 2.0, cy = h / 2.0 - 1;
    softShadow(cr, cx + 2, cy + r * 0.78, r * 0.9, r * 0.25, 0.3);
    ellipse(cr, cx, cy, r, r);
    solid(cr, face);
    ellipse(cr, cx, cy, r * 0.8, r * 0.8);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    shine(cr, cx - r * 0.38, cy - r * 0.48, r * 0.38, r * 0.2, 0.55);
}

void iconArrowRight(cairo_t* cr, double cx, double cy, double s) {
    const double u = s / 2;
    // Shaft and head form a single closed path, so no outline crosses between them. With s = 40, u
    // is 20 and the arrow runs from 18 left of the centre to 19 right of it.
    cairo_move_to(cr, cx - u * 0.9, cy - u * 0.3);
    cairo_line_to(cr, cx, cy - u * 0.3);
    cairo_line_to(cr, cx, cy - u * 0.85);
    cairo_line_to(cr, cx + u * 0.95, cy);
    cairo_line_to(cr, cx, cy + u * 0.85);
    cairo_line_to(cr, cx, cy + u * 0.3);
    cairo_line_to(cr, cx - u * 0.9, cy + u * 0.3);
    cairo_close_path(cr);
    whiteIcon(cr);
}

void iconSpeaker(cairo_t* cr, double cx, double cy, double s, bool muted) {
    const double u = s / 2;
    cairo_move_to(cr, cx - u * 0.85, cy - u * 0.3);
    cairo_line_to(cr, cx - u * 0.4, cy - u * 0.3);
    cairo_line_to(cr, cx + u * 0.1, cy - u * 0.8);
    cairo_line_to(cr, cx + u * 0.1, cy + u * 0.8);
    cairo_line_to(cr, cx - u * 0.4, cy + u * 0.3);
    cairo_line_to(cr, cx - u * 0.85, cy + u * 0.3);
    cairo_close_path(cr);
    whiteIcon(cr);
    for (int i = 1; i <= 2; ++i) {
        // Starting a new sub-path keeps cairo from joining the arc to an earlier point with a
        // straight line. The two waves have radii of 0.65 u and 0.95 u, and each spans about 40
        // degrees above and below the axis.
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + u * 0.15, cy, u * (0.35 + 0.3 * i), -0.7, 0.7);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_set_line_width(cr, u * 0.16);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    if (muted) crossOut(cr, cx, cy, s);
}

void iconNote(cairo_t* cr, double cx, double cy, double s, bool muted) {
    const double u = s / 2;
    // Both note heads go into one path and are painted together.
    ellipse(cr, cx - u * 0.45, cy + u * 0.55, u * 0.3, u * 0.24);
    ellipse(cr, cx + u * 0.45, cy + u * 0.4, u * 0.3, u * 0.24);
    whiteIcon(cr);
    // One open line makes both stems and the beam: it starts beside the left head, goes up, across
    // and down to the right head. It is drawn after the heads, so it covers their outlines where
    // they meet.
    cairo_move_to(cr, cx - u * 0.2, cy + u * 0.55);
    cairo_line_to(cr, cx - u * 0.2, cy - u * 0.6);
    cairo_line_to(cr, cx + u * 0.7, cy - u * 0.8);
    cairo_line_to(cr, cx + u * 0.7, cy + u * 0.4);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, u * 0.16);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    if (muted) crossOut(cr, cx, cy, s);
}

// Must be called after the icon it crosses. The wider ink line shows as a rim of 0.07 u on each
// side of the red one.
void crossOut(cairo_t* cr, double cx, double cy, double s) {
    const double u = s / 2;
    line(cr, cx - u * 0.8, cy - u * 0.8, cx + u * 0.8, cy + u * 0.8, u * 0.34, pal::ink);
    line(cr, cx - u * 0.8, cy - u * 0.8, cx + u * 0.8, cy + u * 0.8, u * 0.2, pal::red);
}

void iconGear(cairo_t* cr, double cx, double cy, double s) {
    blob(cr, cx, cy, s * 0.46, 8, 0.28, 0);
    ellipse(cr, cx, cy, s * 0.16, s * 0.16);
    // With the even-odd rule the inner ellipse becomes a hole through which the button's face
    // shows. The fill rule persists on the context, so it is set back to winding afterwards;
    // otherwise later overlapping shapes would get holes too.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    whiteIcon(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void iconHouse(cairo_t* cr, double cx, double cy, double s) {
    const double u = s / 2;
    cairo_move_to(cr, cx, cy - u * 0.9);
    cairo_line_to(cr, cx + u * 0.9, cy - u * 0.05);
    cairo_line_to(cr, cx + u * 0.6, cy - u * 0.05);
    cairo_line_to(cr, cx + u * 0.6, cy + u * 0.8);
    cairo_line_to(cr, cx - u * 0.6, cy + u * 0.8);
    cairo_line_to(cr, cx - u * 0.6, cy - u * 0.05);
    cairo_line_to(cr, cx - u * 0.9, cy - u * 0.05);
    cairo_close_path(cr);
    whiteIcon(cr);
    // The door's lower edge, at 0.2 u + 0.6 u, meets the bottom of the walls at 0.8 u.
    roundRect(cr, cx - u * 0.2, cy + u * 0.2, u * 0.4, u * 0.6, u * 0.1);
    solid(cr, pal::orange);
}

void iconGrid(cairo_t* cr, double cx, double cy, double s) {
    const double u = s * 0.22;
    // Stepping from -1 to 1 by 2 visits the four quadrants. Tiles are 1.8 u wide with centres 1.1
    // u off the middle, which leaves a gap of 0.4 u: for s = 44 the tiles are about 17 wide and 4
    // apart.
    for (int j = -1; j <= 1; j += 2)
        for (int i = -1; i <= 1; i += 2) {
            roundRect(cr, cx + i * u * 1.1 - u * 0.9, cy + j * u * 1.1 - u * 0.9, u * 1.8, u * 1.8, u * 0.5);
            whiteIcon(cr);
        }
}

void iconCamera(cairo_t* cr, double cx, double cy, double s) {
    const double u = s / 2;
    roundRect(cr, cx - u * 0.9, cy - u * 0.45, u * 1.8, u * 1.25, u * 0.25);
    whiteIcon(cr);
    // The bump on top reaches 0.05 u below the body's upper edge, so no gap shows between the two.
    roundRect(cr, cx - u * 0.35, cy - u * 0.7, u * 0.7, u * 0.3, u * 0.1);
    whiteIcon(cr);
    ellipse(cr, cx, cy + u * 0.15, u * 0.4, u * 0.4);
    solid(cr, pal::blue);
    shine(cr, cx - u * 0.12, cy + u * 0.02, u * 0.14, u * 0.1, 0.8);
}

void iconReplay(cairo_t* cr, double cx, double cy, double s) {
    const double r = s * 0.36;
    cairo_new_sub_path(cr);
    // The arc sweeps 1.65 pi, about 297 degrees, and leaves a gap at the top right for the
    // arrowhead. Stroking the same path at 0.2 s in ink and then at 0.12 s in white leaves a rim
    // of 0.04 s.
    cairo_arc(cr, cx, cy, r, -kPi * 0.2, kPi * 1.45);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, s * 0.2);
    cairo_set_source_rgb(cr, pal::ink.r, pal::ink.g, pal::ink.b);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, s * 0.12);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_stroke(cr);
    // The arrowhead is placed at the arc's starting angle, so this value has to stay equal to the
    // one given to cairo_arc above.
    const double a = -kPi * 0.2, ax = cx + r * std::cos(a), ay = cy + r * std::sin(a);
    cairo_move_to(cr, ax - s * 0.2, ay - s * 0.08);
    cairo_line_to(cr, ax + s * 0.18, ay - s * 0.2);
    cairo_line_to(cr, ax + s * 0.06, ay + s * 0.2);
    cairo_close_path(cr);
    whiteIcon(cr);
}

void iconLock(cairo_t* cr, double cx, double cy, double s) {
    const double u = s / 2;
    cairo_new_sub_path(cr);
    // With y pointing down, pi to 2 pi is the upper half of the circle. The shackle's ends fall on
    // the body's top edge, and the body is painted over them.
    cairo_arc(cr, cx, cy - u * 0.2, u * 0.45, kPi, 2 * kPi);
    cairo_set_line_width(cr, u * 0.34);
    cairo_set_source_rgb(cr, pal::ink.r, pal::ink.g, pal::ink.b);
    cairo_stroke(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy - u * 0.2, u * 0.45, kPi, 2 * kPi);
    cairo_set_line_width(cr, u * 0.18);
    const Rgb st = pal::steel;
    cairo_set_source_rgb(cr, st.r, st.g, st.b);
    cairo_stroke(cr);
    roundRect(cr, cx - u * 0.7, cy - u * 0.2, u * 1.4, u * 1.0, u * 0.2);
    solid(cr, pal::yellow);
    ellipse(cr, cx, cy + u * 0.25, u * 0.13, u * 0.13);
    fillFlat(cr, pal::ink);
    cairo_new_path(cr);
}

void iconPlay(cairo_t* cr, double cx, double cy, double s) {
    // Centred on the triangle's centroid so a spin stays in place.
    const double u = s / 2;
    // The average x of the three corners is (-0.55 + 1.0 - 0.55) / 3, about -0.03 u, so the
    // centroid practically coincides with cx.
    cairo_move_to(cr, cx - u * 0.55, cy - u * 0.9);
    cairo_line_to(cr, cx + u * 1.0, cy);
    cairo_line_to(cr, cx - u * 0.55, cy + u * 0.9);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fillShaded(cr, pal::white, 0.0, 0.08);
    cairo_set_line_width(cr, 10);
    cairo_set_source_rgb(cr, pal::ink.r, pal::ink.g, pal::ink.b);
    cairo_stroke_preserve(cr);
    // The second fill covers the inner half of the 10-wide stroke, leaving an ink edge of 5
    // outside the triangle.
    fillShaded(cr, pal::white, 0.0, 0.1);
    cairo_new_path(cr);
}

void shinyStar(cairo_t* cr, double cx, double cy, double r, Rgb face) {
    // The inner radius of 0.5 r matches the empty slot drawn by starPicture, which this star has
    // to cover.
    star(cr, cx, cy, r, r * 0.5, 5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    solid(cr, face);
    shine(cr, cx - r * 0.25, cy - r * 0.3, r * 0.25, r * 0.15, 0.7);
}

void titleText(cairo_t* cr, const std::string& s, double cx, double cy, double size, Rgb top, Rgb bottom) {
    // A longer word shrinks to stay on the canvas, its shadow included.
    cairo_surface_t* target = cairo_get_target(cr);
    // These getters return 0 for a surface that is not an image, so this needs an image surface as
    // its target. The box is the largest one centred on (cx, cy): on a canvas 400 wide with cx =
    // 150 it spans 0 to 300.
    const double w = cairo_image_surface_get_width(target), h = cairo_image_surface_get_height(target);
    const double hw = std::fmin(cx, w - cx), hh = std::fmin(cy, h - cy);
    size = fitToPlate(cr, s, {cx - hw, cy - hh, 2 * hw, 2 * hh}, size, 0, 0.32, 2);
    {
        Save k(cr);
        // The shadow's outline and fill are drawn opaque into a group and faded once as a whole.
        // Fading each on its own would show the overlap between them. It is painted before the
        // title so that it lies underneath.
        cairo_push_group(cr);
        text(cr, s, cx + size * 0.05, cy + size * 0.07, size, rgb(0x3a1a0a), size * 0.18);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, 0.3);
    }
    textGradient(cr, s, cx, cy, size, top, bottom, size * 0.16);
}

void pointingHand(cairo_t* cr, int w, int h) {
    // The index finger points up-left, its tip near (0.2w, 0.16h); the hand is
    // turned only a little, so the wrist stays 25 left of the right edge.
    const double u = std::fmin(w, h) * 0.75;
    Save s(cr);
    // The hand is drawn upright around this origin and then turned. On 112 x 136, u is 84: the
    // fingertip at (0, -0.62 u) turns to about (-20, -48) and lands near (22, 23), close to (0.2
    // w, 0.16 h). Changing the origin, the angle or the finger's length moves the tip, on which
    // pointerHand's ring depends.
    cairo_translate(cr, w * 0.38, h * 0.52);
    cairo_rotate(cr, -0.4);
    // index finger
    roundRect(cr, -u * 0.1, -u * 0.62, u * 0.2, u * 0.62, u * 0.1);
    solid(cr, rgb(0xffd3b0));
    // palm and folded fingers
    roundRect(cr, -u * 0.2, -u * 0.12, u * 0.5, u * 0.46, u * 0.16);
    solid(cr, rgb(0xffd3b0));
    // The two folded fingers are stacked 0.14 u apart, exactly their height, in a slightly darker
    // skin tone so they stand out from the palm.
    for (int i = 0; i < 2; ++i) {
        roundRect(cr, u * 0.08, -u * 0.1 + i * u * 0.14, u * 0.26, u * 0.14, u * 0.07);
        solid(cr, rgb(0xffc8a0));
    }
    // thumb
    roundRect(cr, -u * 0.3, -u * 0.02, u * 0.24, u * 0.14, u * 0.07);
    solid(cr, rgb(0xffc8a0));
    // cuff
    roundRect(cr, -u * 0.17, u * 0.3, u * 0.44, u * 0.16, u * 0.06);
    solid(cr, pal::blue);
    ellipse(cr, -u * 0.04, -u * 0.54, u * 0.05, u * 0.04);
    fillFlat(cr, pal::white, 0.7);
    cairo_new_path(cr);
}

void bottle(cairo_t* cr, double x, double y, double w, double h, double neckW, double neckH, Rgb glass,
            Rgb cap, Rgb label) {
    const double cx = x + w / 2;
    // The neck runs 0.2 w further down than neckH so that the body, drawn later, hides the joint.
    // The height h includes the neck and so must exceed neckH, and the cap rises 2 above y.
    roundRect(cr, cx - neckW / 2, y, neckW, neckH + w * 0.2, neckW * 0.3);
    solid(cr, glass);
    roundRect(cr, cx - neckW * 0.62, y - 2, neckW * 1.24, neckH * 0.45, neckW * 0.25);
    solid(cr, cap);
    roundRect(cr, x, y + neckH, w, h - neckH, w * 0.3);
    solid(cr, glass);
    roundRect(cr, x + 3, y + neckH + (h - neckH) * 0.35, w - 6, (h - neckH) * 0.36, 6);
    solid(cr, label);
    shine(cr, x + w * 0.25, y + neckH + (h - neckH) * 0.2, w * 0.12, (h - neckH) * 0.14, 0.6);
}

void bakingPowderTin(cairo_t* cr, double x, double y, double w, double h) {
    // The lid takes a fifth of the height but no more than 24: a tin 100 tall gets 20, one 200
    // tall gets 24. The body starts halfway down the lid, which covers that edge and overhangs by
    // 2 on each side.
    const double lid = std::fmin(24, h * 0.2);
    roundRect(cr, x, y + lid * 0.5, w, h - lid * 0.5, w * 0.16);
    solid(cr, pal::yellow);
    roundRect(cr, x - 2, y, w + 4, lid, lid * 0.4);
    solid(cr, pal::blue);
    line(cr, x + 6, y + lid * 0.45, x + w - 6, y + lid * 0.45, 2.5, lighter(pal::blue, 0.45));
    // the label: a cupcake that has risen over its paper cup, with puffs above it
    const double lx = x + 5, ly = y + lid + 6, lw = w - 10, lh = h - lid - 12;
    roundRect(cr, lx, ly, lw, lh, 8);
    solid(cr, pal::white);
    // The smaller of the two limits wins, so the cupcake fits both narrow and flat labels. The
    // puffs reach 1.21 u above cupTop, at most about 0.51 lh, and the label has 0.58 lh there.
    const double cx = x + w / 2, u = std::fmin(lw * 0.5, lh * 0.42);
    const double cupTop = ly + lh * 0.58, cupBottom = ly + lh - 6;
    cairo_move_to(cr, cx - u * 0.72, cupTop);
    cairo_line_to(cr, cx + u * 0.72, cupTop);
    cairo_line_to(cr, cx + u * 0.5, cupBottom);
    cairo_line_to(cr, cx - u * 0.5, cupBottom);
    cairo_close_path(cr);
    solid(cr, pal::pink);
    cairo_new_sub_path(cr);
    // The upper half circle is wider than the cup, 0.8 u against 0.72 u, so the cake bulges over
    // the rim; closing the path gives it a flat base along cupTop.
    cairo_arc(cr, cx, cupTop, u * 0.8, kPi, 2 * kPi);
    cairo_close_path(cr);
    solid(cr, pal::crust);
    ellipse(cr, cx, cupTop - u * 0.82, u * 0.2, u * 0.2);
    solid(cr, pal::red);
    for (int i = -1; i <= 1; i += 2) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + i * u * 0.62, cupTop - u * 1.05, u * 0.16, 0, 2 * kPi);
        cairo_set_source_rgb(cr, pal::blue.r, pal::blue.g, pal::blue.b);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
    shine(cr, x + w * 0.2, y + lid + h * 0.2, w * 0.07, h * 0.14, 0.5);
}

}  // namespace art
