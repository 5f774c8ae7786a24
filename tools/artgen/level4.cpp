// Level 4, cutting the toppings: board, knife, plate, bowl, the dash, the whole
// toppings on the plate and the cut frames, whose slits fall under the level's
// dashed lines (each piece is centred on the board at (410, 384)).
#include <cmath>
#include <string>
#include <vector>

#include "tools/artgen/food.h"
#include "tools/artgen/manifest.h"
#include "tools/artgen/ui.h"

namespace art {

namespace {

// One topping's cut frames. Offsets are screen units from the board centre, y up;
// `unit` converts them to picture pixels (the olive is shown at scale 1.6).
struct CutSet {
    // Start of the picture's file name: the frame number and ".png" are added to it, so the first
    // set gives Tomato1.png to Tomato8.png.
    const char* prefix;
    Topping kind;
    // Canvas size in picture pixels, shared by the set's frames, so swapping one frame for the
    // next does not move the piece.
    int w, h;
    // Screen units like the cut offsets, the radius included: the olive's 40 * 1.6 comes back to
    // 40 pixels once multiplied by its unit of 1 / 1.6.
    double cx, cy, r;             // the whole piece
    std::vector<double> lines;    // x offsets of the vertical cuts, in cut order
    // These start when `lines` is used up. In this table the meat alone has them, giving 3 + 3
    // cuts and so 7 frames.
    std::vector<double> crosses;  // y offsets of the horizontal cuts that follow
    double unit = 1;
};

const std::vector<CutSet>& cutSets() {
    // Static because addLevel4 hands pointers to these elements to drawing callbacks that can run
    // after it returns. The table must stay alive and must not be resized or reordered.
    static const std::vector<CutSet> sets = {
        {"Tomato", Topping::Tomato, 320, 240, -50, 7, 100, {25, 0, -25, -50, -75, -100, -125}, {}},
        {"Muhsroom", Topping::Mushroom, 260, 220, -33, 5, 85, {25, -14, -53, -92}, {}},
        {"Onion", Topping::Onion, 300, 240, -37, 0, 105, {25, 0, -25, -50, -75, -100}, {}},
        {"Capsicum", Topping::Capsicum, 320, 240, -47, 7, 105, {25, -4, -33, -62, -91, -120}, {}},
        {"Olive", Topping::Olive, 130, 100, -17 * 1.6, 6 * 1.6, 40 * 1.6, {10, -15, -40, -65}, {}, 1 / 1.6},
        {"Sausage", Topping::Sausage, 310, 110, -27, 17, 110, {60, 35, 10, -15, -40, -65, -90, -115}, {}},
        {"Meat", Topping::Meat, 250, 200, 5, 12, 110, {70, 5, -60}, {59, 14, -31}},
    };
    return sets;
}

// Colour of the freshly cut face that cutFrame paints beside a slit. The return after the switch
// covers a topping value that has no case of its own.
Rgb flesh(Topping t) {
    switch (t) {
        case Topping::Tomato:
            return rgb(0xff9a7a);
        case Topping::Mushroom:
            return rgb(0xfff2dc);
        case Topping::Onion:
            return rgb(0xf3dcef);
        case Topping::Capsicum:
            return rgb(0xb8e39a);
        case Topping::Olive:
            return rgb(0x8a8a5a);
        case Topping::Sausage:
            return rgb(0xf6a890);
        case Topping::Meat:
            return rgb(0xf08a80);
    }
    return pal::cream;
}

void wholeOnBoard(cairo_t* cr, const CutSet& s, int w, int h) {
    // The canvas centre stands for the board centre, and y is subtracted because cairo's y runs
    // down. The tomato on 320 x 240 lands at x 160 - 50 = 110, y 120 - 7 = 113; the olive on 130 x
    // 100 at x 65 - 17 = 48, y 50 - 6 = 44.
    const double x = w / 2.0 + s.cx * s.unit, y = h / 2.0 - s.cy * s.unit, r = s.r * s.unit;
    switch (s.kind) {
        case Topping::Sausage:
            sausageWhole(cr, x, y, r, 30);
            break;
        case Topping::Meat:
            meatWhole(cr, x, y, r, 80);
            break;
        default:
            drawWhole(cr, s.kind, x, y, r);
            break;
    }
}

// Frame n shows cuts 1 .. n-1: a light cut face with a clear slit in its middle.
void cutFrame(cairo_t* cr, const CutSet& s, int w, int h, int frame) {
    // The piece goes into a group first because it is needed again: once as the picture itself,
    // then as the mask that keeps each cut face inside its silhouette.
    cairo_push_group(cr);
    wholeOnBoard(cr, s, w, h);
    cairo_pattern_t* piece = cairo_pop_group(cr);
    cairo_set_source(cr, piece);
    cairo_paint(cr);
    // Widths shrink with the unit, but only down to a floor, so slits stay visible on small
    // pieces. At unit 1 the face is 12 and the gap 5; for the olive (0.625) they are 12 * 0.7 =
    // 8.4 and 5 * 0.8 = 4.
    const double face = 12 * std::fmax(s.unit, 0.7), gap = 5 * std::fmax(s.unit, 0.8);
    // Counts cuts across both loops below, so the horizontal cuts carry on where the vertical ones
    // stop.
    int done = 0;
    auto cut = [&](bool vertical, double off) {
        // Turns an offset into a pixel position: x to the right of the centre for a vertical cut,
        // y upwards for a horizontal one. The tomato's first cut is at 160 + 25 = 185, the meat's
        // first cross cut at 100 - 59 = 41.
        const double p = vertical ? w / 2.0 + off * s.unit : h / 2.0 - off * s.unit;
        {
            // The clip must end with this block. If it stayed on, the slit and later cuts would be
            // limited to this one strip.
            Save k(cr);
            if (vertical)
                cairo_rectangle(cr, p - face / 2, 0, face, h);
            else
                cairo_rectangle(cr, 0, p - face / 2, w, face);
            cairo_clip(cr);
            const Rgb f = flesh(s.kind);
            cairo_set_source_rgb(cr, f.r, f.g, f.b);
            // Paints the flesh colour through the piece's alpha. A plain fill would colour the
            // whole strip, from one canvas edge to the other, beyond the topping's outline.
            cairo_mask(cr, piece);
        }
        // After the face, so the slit opens in the middle of it; at unit 1 that leaves (12 - 5) /
        // 2 = 3.5 of flesh on either side.
        if (vertical)
            cutSlit(cr, p, 0, p, h, gap);
        else
            cutSlit(cr, 0, p, w, p, gap);
    };
    // The comma keeps the cut and the count under the same `if`. Frame 1 makes no cut; meat frame
    // 5 makes four, at x 70, 5 and -60, then at y 59.
    for (double x : s.lines)
        if (done < frame - 1) cut(true, x), ++done;
    for (double y : s.crosses)
        if (done < frame - 1) cut(false, y), ++done;
    // The pattern popped from the group belongs to this function, and the cuts above still mask
    // with it, so it is released last.
    cairo_pattern_destroy(piece);
}

void pile(cairo_t* cr, Topping t, int w, int h, double pieceR) {
    // A fixed seed per topping gives the same pile on each run. The order of the random draws is
    // part of the picture: adding or swapping one moves the pieces after it.
    Rng rng(static_cast<uint32_t>(t) * 13);
    const int n = 9;
    for (int i = 0; i < n; ++i) {
        // The square root spreads pieces evenly over the area instead of crowding the middle: a
        // draw of 0.25 gives 0.5, and half the radius encloses a quarter of the disc.
        const double a = rng.range(0, 6.283), d = std::sqrt(rng.unit());
        // The inset keeps whole pieces on the canvas. With w 180 and pieceR 22 a centre goes at
        // most 90 - 22 - 6 = 62 out, so the piece ends 6 short of the edge.
        const double x = w / 2.0 + d * (w / 2.0 - pieceR - 6) * std::cos(a);
        const double y = h / 2.0 + d * (h / 2.0 - pieceR - 6) * std::sin(a);
        toppingPiece(cr, t, x, y, pieceR, 0);
    }
}

void board(cairo_t* cr, int w, int h) {
    softShadow(cr, w / 2.0 + 10, h / 2.0 + 14, w / 2.0 - 10, h / 2.0 - 10, 0.3);
    // Leaves 12 pixels free on the right and 14 at the bottom, where the shifted shadow shows.
    roundRect(cr, 8, 8, w - 20, h - 22, 50);
    solid(cr, rgb(0xd9a363));
    for (int i = 1; i < 6; ++i)
        line(cr, 40, 8 + i * (h - 22) / 6.0, w - 52, 8 + i * (h - 22) / 6.0, 2.5, rgb(0xc18a4c));
    ellipse(cr, w - 46, 44, 14, 14);
    fillFlat(cr, rgb(0x8a5a2a));
    outline(cr, 3);
    shine(cr, 90, 50, 50, 14, 0.35);
}

// Draws around the current origin, so the caller has to translate, and rotate if wanted,
// beforehand.
void knife(cairo_t* cr, double len, double width) {
    // local frame: handle from x 0, blade from 0.38 len to len, edge along the bottom
    roundRect(cr, 0, -width * 0.3, len * 0.38, width * 0.6, width * 0.3);
    solid(cr, pal::darkWood);
    for (int i = 0; i < 3; ++i) {
        ellipse(cr, len * (0.08 + i * 0.11), 0, 4, 4);
        fillFlat(cr, pal::steel);
        // fillFlat leaves the path in place (other shapes here outline it afterwards). Without
        // this, the last rivet would become part of the blade's path.
        cairo_new_path(cr);
    }
    // The blade starts at 0.37 of the length, just inside the handle's end at 0.38, so no gap
    // shows between them.
    cairo_move_to(cr, len * 0.37, -width * 0.42);
    cairo_line_to(cr, len * 0.9, -width * 0.42);
    cairo_curve_to(cr, len, -width * 0.4, len, width * 0.1, len * 0.97, width * 0.2);
    cairo_curve_to(cr, len * 0.8, width * 0.5, len * 0.55, width * 0.5, len * 0.37, width * 0.5);
    cairo_close_path(cr);
    solid(cr, pal::steel);
    line(cr, len * 0.42, -width * 0.25, len * 0.85, -width * 0.25, 4, pal::white);
}

void plate(cairo_t* cr, int w, int h) {
    softShadow(cr, w / 2.0 + 6, h / 2.0 + 10, w / 2.0 - 8, h / 2.0 - 8, 0.3);
    ellipse(cr, w / 2.0, h / 2.0, w / 2.0 - 8, h / 2.0 - 8);
    solid(cr, pal::white);
    ellipse(cr, w / 2.0, h / 2.0, w / 2.0 - 36, h / 2.0 - 36);
    cairo_set_source_rgba(cr, 0.36, 0.75, 0.92, 0.6);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    shine(cr, w * 0.32, h * 0.28, w * 0.12, h * 0.06, 0.7);
}

void bowlTop(cairo_t* cr, int w, int h) {
    softShadow(cr, w / 2.0 + 8, h / 2.0 + 12, w / 2.0 - 6, h / 2.0 - 6, 0.3);
    ellipse(cr, w / 2.0, h / 2.0, w / 2.0 - 6, h / 2.0 - 6);
    solid(cr, pal::orange);
    // Lower and flatter than the outer ellipse, which makes the rim uneven: 20 pixels at the far
    // side, 12 at the near side and 18 at left and right.
    ellipse(cr, w / 2.0, h / 2.0 + 4, w / 2.0 - 24, h / 2.0 - 22);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 20, 0, h - 20);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.85, 0.45, 0.12);
    cairo_pattern_add_color_stop_rgb(p, 1, 1.0, 0.85, 0.55);
    cairo_set_source(cr, p);
    // Keeps the inner ellipse as the path for the outline that follows. The context holds its own
    // reference to the gradient, so destroying it next is fine.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    outline(cr, 3);
    shine(cr, w * 0.3, h * 0.2, w * 0.14, h * 0.05, 0.6);
}

}  // namespace

void addLevel4(Manifest& m) {
    m.group("level4");
    m.add("Level4_cutting_board.png", 440, 320,
          "At (407, 384) it holds every cut line (dashes x 278-548, y 276-491).", board);
    m.add("Level4_knife_thumb.png", 240, 80,
          "h <= 168 at y 684; w <= 400 so it vanishes at y -200 when turned.", [](cairo_t* cr, int w, int h) {
              Save s(cr);
              cairo_translate(cr, 8, h / 2.0);
              knife(cr, w - 16, h - 30);
          });
    m.add("Level4_knife_use.png", 60, 200,
          "Anchor (0.5, 1): hangs from its top, blade down, about a cut line long.",
          [](cairo_t* cr, int w, int h) {
              Save s(cr);
              cairo_translate(cr, w / 2.0, 6);
              // A quarter turn sends the local x axis down the canvas: the handle starts at y 6,
              // the tip ends near y 194, and the cutting edge faces left.
              cairo_rotate(cr, 1.5708);
              knife(cr, h - 12, w - 16);
          });
    m.add("Level4_plate.png", 250, 250, "w <= 268 at x 890; with the bowl (200 tall): 125 + 100 <= 316.",
          plate);
    m.add("bowl.png", 280, 200, "w <= 295 at x 876; seen from above, no front rim over the pieces.", bowlTop);
    m.add("Line_Dash.png", 36, 36,
          "White, so the tints show true colours; a finger-sized 36 x 36 box, long side of the mark 28 "
          "(dashes 45-50 apart).",
          [](cairo_t* cr, int w, int h) {
              roundRect(cr, w / 2.0 - 6, 4, 12, h - 8, 6);
              fillFlat(cr, pal::white);
              outline(cr, 3);
          });
    for (int k = 1; k <= 7; ++k) {
        const Topping t = static_cast<Topping>(k);
        // Captures the topping by value because the callback outlives this pass of the loop. The
        // same callback goes to shadowOf, so a change of shape reaches the shadow too.
        const DrawFn whole = [t](cairo_t* cr, int w, int h) {
            if (t == Topping::Sausage)
                sausageWhole(cr, w / 2.0, h / 2.0, w / 2.0 - 12, 16);
            else if (t == Topping::Meat)
                meatWhole(cr, w / 2.0, h / 2.0, w / 2.0 - 10, h / 2.0 - 24);
            else
                drawWhole(cr, t, w / 2.0, h / 2.0 + 3, w / 2.0 - 12);
        };
        m.add("Plat_Thumb_" + std::to_string(k) + ".png", 100, 100,
              "A whole topping on the plate; a finger-sized pick target.", whole);
        m.add("Plat_Thumb_Shadow_" + std::to_string(k) + ".png", 100, 100,
              "Same canvas as Plat_Thumb_" + std::to_string(k) + ".png.", shadowOf(whole, 6, 6));
    }
    for (const CutSet& s : cutSets()) {
        // One uncut frame plus one per cut: 7 + 0 + 1 = 8 for the tomato.
        const int frames = static_cast<int>(s.lines.size() + s.crosses.size()) + 1;
        for (int f = 1; f <= frames; ++f) {
            const CutSet* set = &s;
            std::string why = f == 1 ? "Whole piece, drawn off-centre so the cuts fall under the dashed "
                                       "lines; every frame one canvas."
                                     : "After cut " + std::to_string(f - 1) + "; same canvas.";
            // The 1.6 is literal text, so a set with any other unit would need its own wording.
            if (s.unit != 1 && f == 1) why += " Shown at scale 1.6, so offsets are divided by 1.6.";
            m.add(std::string(s.prefix) + std::to_string(f) + ".png", s.w, s.h, why,
                  [set, f](cairo_t* cr, int w, int h) { cutFrame(cr, *set, w, h, f); });
        }
    }
    for (int k = 1; k <= 7; ++k) {
        const Topping t = static_cast<Topping>(k);
        const bool olive = t == Topping::Olive;
        // The olive's canvas is its 130 x 100 frame times 1.6, 208 x 160, and its pieces grow from
        // 22 to 26.
        m.add(
            "Bowle_Cut_" + std::to_string(k) + ".png", olive ? 208 : 180, olive ? 160 : 140,
            olive
                ? "1.6 x the olive frames (shown at 1.6 on the board, at 1 here); at x 0.7 it fits the bowl."
                : "The cut pile; at x 0.7 it fits inside the bowl.",
            [t, olive](cairo_t* cr, int w, int h) { pile(cr, t, w, h, olive ? 26 : 22); });
    }
}

}  // namespace art
