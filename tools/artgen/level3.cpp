// Level 3, kneading, rolling and saucing: the worktop, dough, hands, rolling pin,
// the pan with the base and its two coats, the sauce pots and the brushes.
#include <cmath>
#include <numbers>
#include <string>

#include "tools/artgen/food.h"
#include "tools/artgen/manifest.h"
#include "tools/artgen/scenery.h"
#include "tools/artgen/ui.h"
#include "tools/artgen/words.h"

namespace art {

namespace {

// Adds the pictures of the third level to a Manifest, each with a canvas size, a placement note
// and a function that paints it. Pictures meant to replace or cover one another, such as the two
// hands, the brushes or the base with its coats, share a canvas and a drawing function with a
// pose, colour or coat count as its parameter. The pan is split into a back and a front layer
// built from the same cavity constants, so the base can lie between them. Notes count y upwards
// and cairo downwards, so an offset above the middle is subtracted in the drawing code.
constexpr double kPi = std::numbers::pi;
constexpr int kPanW = 420, kPanH = 280;
// The pan's cavity is centred 20 above the picture centre (where the base is placed).
constexpr double kCavX = kPanW / 2.0, kCavY = kPanH / 2.0 - 20, kCavRx = 178, kCavRy = 104;
// The base's ellipse is 292 x 172 on this canvas, leaving a margin of 4 on each side. It is also
// well inside the cavity radii of 178 x 104, so the pan shows all around it.
constexpr int kBaseW = 300, kBaseH = 180;
constexpr double kBaseRx = 146, kBaseRy = 86;

// The tiles stop at y 150, where the worktop begins, so the two numbers belong together. The props
// are painted last because they lie on the worktop.
void worktopScene(cairo_t* cr, int w, int h) {
    wall(cr, w, h, rgb(0xfff0cf), rgb(0xffd9a0));
    tiles(cr, w, 0, 150, 50, rgb(0xfff7e8), rgb(0xffe0b8));
    worktop(cr, w, h, 150, rgb(0xe8bf86));
    // corner props, clear of the dough, the pan and the pots
    teaTowel(cr, 70, 700, 150, 110, -12);
    herbs(cr, 960, 720, 70);
    tomatoWhole(cr, 910, 730, 28);
    tomatoWhole(cr, 985, 745, 22);
}

void flourDust(cairo_t* cr, int w, int h) {
    Rng rng(31);
    for (int i = 0; i < 26; ++i) {
        // The square root spreads the patches evenly over the ellipse, where a plain random radius
        // would pile them up at its centre.
        const double a = rng.range(0, 2 * kPi), d = std::sqrt(rng.unit());
        const double x = w / 2.0 + d * (w / 2.0 - 40) * std::cos(a),
                     y = h / 2.0 + d * (h / 2.0 - 30) * std::sin(a);
        blob(cr, x, y, rng.range(14, 34), 5, 0.3, rng.range(0, 90));
        // Each patch has its own opacity, so overlapping ones give an uneven dusting instead of a
        // flat white area.
        fillFlat(cr, pal::white, rng.range(0.35, 0.6));
        // The fill keeps its path, so it has to be cleared or the next patch would paint this one
        // again.
        cairo_new_path(cr);
    }
    for (int i = 0; i < 60; ++i) {
        ellipse(cr, rng.range(10, w - 10), rng.range(10, h - 10), 2, 2);
        fillFlat(cr, pal::white, 0.7);
        cairo_new_path(cr);
    }
}

void doughBall(cairo_t* cr, int w, int h) {
    cairo_move_to(cr, 14, h - 30);
    // The control points at y 30 only pull the curve: on the 200 high canvas the top of the dough
    // lies at 0.25 * 170 + 0.75 * 30 = 65, so the upper part of the box is empty.
    cairo_curve_to(cr, 6, 30, w - 6, 30, w - 14, h - 30);
    cairo_curve_to(cr, w - 20, h - 6, 20, h - 6, 14, h - 30);
    cairo_close_path(cr);
    solid(cr, pal::dough);
    shine(cr, w * 0.35, h * 0.32, w * 0.16, h * 0.1, 0.7);
    for (int i = 0; i < 2; ++i) {
        ellipse(cr, w * (0.4 + i * 0.22), h * 0.58, 4, 5);
        fillFlat(cr, pal::ink);
        cairo_new_path(cr);
    }
    // Without a new subpath cairo would draw a line from the last point to the start of the arc.
    cairo_new_sub_path(cr);
    // An arc from 0.2 to pi - 0.2 is the lower half in cairo's downward y, which makes a smile.
    // Its centre at 0.51 of the width is midway between the eyes at 0.4 and 0.62.
    cairo_arc(cr, w * 0.51, h * 0.64, 12, 0.2, kPi - 0.2);
    cairo_set_line_width(cr, 4);
    cairo_set_source_rgb(cr, pal::ink.r, pal::ink.g, pal::ink.b);
    cairo_stroke(cr);
    ellipse(cr, w * 0.3, h * 0.66, 10, 6);
    fillFlat(cr, pal::pink, 0.6);
    ellipse(cr, w * 0.72, h * 0.66, 10, 6);
    fillFlat(cr, pal::pink, 0.6);
    cairo_new_path(cr);
}

// Multiplying by dir turns the same outline over. The head takes 50 of the length, so len has to
// be more than 50 for a shaft to remain; the callers use 144 and 118.
void arrow(cairo_t* cr, double cx, double tipY, double dir, double len, Rgb c) {
    // dir -1 points up, +1 down; the tip is at tipY
    cairo_move_to(cr, cx, tipY);
    cairo_line_to(cr, cx + 44, tipY - dir * 50);
    cairo_line_to(cr, cx + 18, tipY - dir * 50);
    cairo_line_to(cr, cx + 18, tipY - dir * len);
    cairo_line_to(cr, cx - 18, tipY - dir * len);
    cairo_line_to(cr, cx - 18, tipY - dir * 50);
    cairo_line_to(cr, cx - 44, tipY - dir * 50);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    solid(cr, c);
}

void rollingPin(cairo_t* cr, int w, int h) {
    const double cy = h / 2.0;
    // The handles are painted first, and each reaches 6 under the barrel, which spans x 64 to w -
    // 64, so their inner ends are hidden.
    for (int side = 0; side < 2; ++side) {
        const double x = side ? w - 70 : 6;
        roundRect(cr, x, cy - 14, 64, 28, 14);
        solid(cr, pal::darkWood);
    }
    roundRect(cr, 64, cy - 34, w - 128, 68, 30);
    solid(cr, pal::wood);
    line(cr, 90, cy - 18, w - 90, cy - 18, 6, lighter(pal::wood, 0.4));
    // The grain marks have fixed positions from x 140 to 460, which suit the 560 wide canvas and
    // do not move with w.
    for (int i = 0; i < 5; ++i)
        line(cr, 140 + i * 70, cy + 8, 160 + i * 70, cy + 8, 3, darker(pal::wood, 0.2));
}

// A left hand reaching up from the bottom edge; `pressing` folds the fingers down.
void hand(cairo_t* cr, int w, int h, bool pressing) {
    const Rgb skin = rgb(0xffd3b0);
    // The sleeve runs to 1.02 of the height, past the canvas, so its lower edge is cut off and the
    // arm seems to continue below.
    roundRect(cr, w * 0.25, h * 0.62, w * 0.5, h * 0.4, 30);
    solid(cr, pal::blue);
    line(cr, w * 0.27, h * 0.7, w * 0.73, h * 0.7, 6, lighter(pal::blue, 0.4));
    // Pressing lowers the palm by 0.04 of the height, 12 on the 300 high canvas. Fingers, thumb
    // and shine are placed from palmY and move with it.
    const double palmY = pressing ? h * 0.42 : h * 0.38;
    roundRect(cr, w * 0.22, palmY, w * 0.56, h * 0.3, 40);
    solid(cr, skin);
    for (int i = 0; i < 4; ++i) {
        const double x = w * (0.27 + i * 0.13);
        // At rest the two middle fingers are 61.5 long and the outer two 52.5 on a 300 high
        // canvas; pressed, all four are 36, as if seen foreshortened.
        const double len = pressing ? h * 0.12 : h * (0.22 - std::abs(i - 1.5) * 0.03);
        const double tilt = pressing ? 0 : (i - 1.5) * 0.12;
        // Saved anew for each finger, so that one finger's shift and tilt do not add to the next
        // one's.
        Save s(cr);
        cairo_translate(cr, x + w * 0.05, palmY + 14);
        cairo_rotate(cr, tilt);
        // The finger is 20 longer than len, and that part reaches below the pivot onto the palm,
        // so tilting opens no gap at the knuckle.
        roundRect(cr, -w * 0.055, -len, w * 0.11, len + 20, w * 0.055);
        solid(cr, skin);
    }
    // thumb on the right of a left hand seen from the back
    {
        Save s(cr);
        cairo_translate(cr, w * 0.76, palmY + h * 0.12);
        cairo_rotate(cr, pressing ? 0.9 : 0.5);
        roundRect(cr, -w * 0.06, -h * 0.14, w * 0.12, h * 0.16, w * 0.06);
        solid(cr, skin);
    }
    shine(cr, w * 0.38, palmY + h * 0.08, w * 0.1, h * 0.04, 0.5);
}

void pastryBrush(cairo_t* cr, int w, int h, Rgb tip) {
    // Anchor (0.5, 0.7): the bristles' middle sits 150 below it, 25 above the bottom.
    roundRect(cr, w / 2.0 - 11, 8, 22, h - 80, 11);
    solid(cr, pal::red);
    ellipse(cr, w / 2.0, 26, 5, 5);
    fillFlat(cr, pal::white);
    outline(cr, 2.5);
    roundRect(cr, w / 2.0 - 22, h - 84, 44, 30, 6);
    solid(cr, pal::steel);
    cairo_move_to(cr, w / 2.0 - 22, h - 58);
    cairo_line_to(cr, w / 2.0 + 22, h - 58);
    cairo_line_to(cr, w / 2.0 + 30, h - 4);
    cairo_line_to(cr, w / 2.0 - 30, h - 4);
    cairo_close_path(cr);
    solid(cr, pal::cream);
    // The coloured part starts 26 to either side of the middle, which is the width the bristles
    // have at that height (22 + 8 * 28 / 54, about 26), so its edges follow theirs.
    cairo_move_to(cr, w / 2.0 - 26, h - 30);
    cairo_line_to(cr, w / 2.0 + 26, h - 30);
    cairo_line_to(cr, w / 2.0 + 30, h - 4);
    cairo_line_to(cr, w / 2.0 - 30, h - 4);
    cairo_close_path(cr);
    solid(cr, tip);
    // The strands are drawn last, over the sauce, and spread from 9 to 11 apart to follow the
    // widening bristles.
    for (int i = -2; i <= 2; ++i)
        line(cr, w / 2.0 + i * 9, h - 54, w / 2.0 + i * 11, h - 10, 2, darker(pal::cream, 0.25));
}

// A sauce pot whose open top (the dip zone) is centred at (ox, oy).
void saucePot(cairo_t* cr, int w, int h, double ox, double oy, Rgb sauce, const char* label) {
    softShadow(cr, ox + 10, h - 12, 80, 10, 0.3);
    // The body ends 8 above the bottom of the canvas whatever oy is, so a lower opening gives a
    // shorter pot. The opening's ellipse, 2 wider on each side, covers the body's flat top.
    roundRect(cr, ox - 62, oy, 124, h - oy - 8, 26);
    solid(cr, pal::white);
    roundRect(cr, ox - 54, oy + 44, 108, 44, 10);
    solid(cr, sauce);
    plateText(cr, label, {ox - 54, oy + 44, 108, 44}, 18, pal::white, 3.5, 3);
    ellipse(cr, ox, oy, 64, 20);
    solid(cr, pal::white);
    ellipse(cr, ox, oy + 2, 52, 14);
    fillShaded(cr, sauce, 0.3, 0.1);
    outline(cr, 3);
    // This mound rises above the sauce's surface, so the pot looks full to the brim.
    blob(cr, ox - 6, oy - 8, 20, 4, 0.3, 10);
    solid(cr, sauce);
    shine(cr, ox - 40, oy + 40, 8, 20, 0.6);
    // a spreading knife leaning in
    cairo_move_to(cr, ox + 30, oy - 4);
    // The knife's far end is fixed to the top right corner of the canvas and its near end to the
    // opening, so its angle changes with ox and oy. It is painted last, in front of the rim.
    cairo_line_to(cr, w - 16, 12);
    cairo_line_to(cr, w - 4, 22);
    cairo_line_to(cr, ox + 40, oy + 2);
    cairo_close_path(cr);
    solid(cr, pal::steel);
}

void panBack(cairo_t* cr, int w, int h) {
    (void)h;
    for (int side = -1; side <= 1; side += 2) {
        // The handles span x 2 to 418 on the 420 wide canvas, so a wider cavity would push them
        // off it. The pan is painted over their inner ends.
        roundRect(cr, kCavX + side * (kCavRx + 8) - 22, kCavY - 14, 44, 28, 12);
        solid(cr, darker(pal::steel, 0.3));
    }
    // The same outline as the rim but lowered by 18 and slightly higher, so only a crescent stays
    // visible beneath the rim and reads as the pan's outer wall.
    ellipse(cr, kCavX, kCavY + 18, kCavRx + 16, kCavRy + 16);
    solid(cr, darker(pal::steel, 0.25));
    ellipse(cr, kCavX, kCavY, kCavRx + 16, kCavRy + 14);
    solid(cr, pal::steel);
    ellipse(cr, kCavX, kCavY + 4, kCavRx, kCavRy);
    fillShaded(cr, darker(pal::steel, 0.35), 0.05, 0.2);
    outline(cr, 3);
    (void)w;
}

void panFront(cairo_t* cr, int w, int h) {
    (void)w;
    (void)h;
    // The lower half of the rim band and the front wall only; clear of the base.
    cairo_save(cr);
    // Cuts away everything above the cavity's centre line, so the back of the rim is left to
    // panBack.
    cairo_rectangle(cr, 0, kCavY, kPanW, kPanH);
    cairo_clip(cr);
    ellipse(cr, kCavX, kCavY + 18, kCavRx + 16, kCavRy + 16);
    ellipse(cr, kCavX, kCavY + 4, kCavRx, kCavRy);
    // With the even-odd rule the inner ellipse becomes a hole. With the winding rule both
    // ellipses, which turn the same way, would be filled and the front layer would hide the base.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fillShaded(cr, pal::steel, 0.3, 0.35);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    outline(cr);
    cairo_restore(cr);
    cairo_new_sub_path(cr);
    cairo_save(cr);
    cairo_translate(cr, kCavX, kCavY + 10);
    cairo_scale(cr, kCavRx + 6, kCavRy + 10);
    // A highlight along the front band: its lowest point is y 244, about midway between the
    // cavity's edge at 228 and the wall's at 258. The scale is undone before the stroke, so the
    // line keeps an even width.
    cairo_arc(cr, 0, 0, 1, 0.35, kPi - 0.35);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

// The base in the pan and its coats: each coat lies inside the one below.
void panBase(cairo_t* cr, int w, int h, int coats) {
    // The sheet is painted for each value of coats, and the layers build up: 0 is bare, 1 adds
    // mustard, 2 adds red on top of the mustard. Each picture is therefore complete and can
    // replace the one before it.
    doughSheet(cr, w / 2.0, h / 2.0, kBaseRx, kBaseRy);
    if (coats >= 1) {
        cairo_save(cr);
        cairo_translate(cr, w / 2.0, h / 2.0);
        // Squashing by 86 / 146 gives a round blob the base's proportions, so the border left free
        // narrows in the same ratio from the sides to the front and back.
        cairo_scale(cr, 1, kBaseRy / kBaseRx);
        blob(cr, 0, 0, kBaseRx - 16, 16, 0.05, 0);
        cairo_restore(cr);
        fillShaded(cr, pal::mustard, 0.35, 0.12);
        cairo_new_path(cr);
    }
    if (coats >= 2) {
        cairo_save(cr);
        cairo_translate(cr, w / 2.0, h / 2.0);
        cairo_scale(cr, 1, kBaseRy / kBaseRx);
        // The radii step inwards from 146 for the base to 130 and then 118, so a ring of the layer
        // below stays visible.
        blob(cr, 0, 0, kBaseRx - 28, 14, 0.06, 8);
        cairo_restore(cr);
        fillShaded(cr, pal::red, 0.25, 0.15);
        cairo_new_path(cr);
    }
    // The shine comes after all the coats so that none of them covers it; the bare base gets none
    // here.
    if (coats >= 1) shine(cr, w * 0.32, h * 0.3, w * 0.1, h * 0.05, 0.45);
}

}  // namespace

void addLevel3(Manifest& m) {
    m.group("level3");
    m.add("level3_bg.png", 1024, 768, "Full screen, opaque worktop.", worktopScene);
    m.add("level3_flour.png", 360, 200, "Flour dusting under the dough at (512, 350).", flourDust);
    m.add(
        "level3_dough_shadow.png", 240, 120, "Under the dough; hidden except during the toss.",
        [](cairo_t* cr, int w, int h) { softShadow(cr, w / 2.0, h / 2.0, w / 2.0 - 6, h / 2.0 - 10, 0.45); });
    m.add("level3_dough.png", 240, 200,
          "h <= 264 so it starts above the screen at y 900; its box is the kneading target.", doughBall);
    // 272 x 164 scaled by 1.1 is 299.2 x 180.4, which is how it comes to match the canvas of the
    // base in the pan.
    m.add("Level3_pizza.png", 272, 164,
          "The rolled base; at x 1.1 it matches the base in the pan (300 x 180).",
          [](cairo_t* cr, int w, int h) { doughSheet(cr, w / 2.0, h / 2.0, w / 2.0 - 6, h / 2.0 - 6); });
    m.add("level3_up_hint.png", 120, 160, "\"Toss it up\" arrow over the dough.",
          [](cairo_t* cr, int w, int h) { arrow(cr, w / 2.0, 8, -1, h - 16, pal::green); });
    m.add("level3_up_down_hint.png", 120, 260, "Up-and-down kneading arrows over the dough.",
          [](cairo_t* cr, int w, int h) {
              // Each arrow is 118 long on the 260 high canvas: the upper one ends at y 126 and the
              // lower one starts at 134, so a gap of 8 separates them.
              arrow(cr, w / 2.0, 8, -1, h / 2.0 - 12, pal::orange);
              arrow(cr, w / 2.0, h - 8, 1, h / 2.0 - 12, pal::orange);
          });
    m.add("level3_rolling_pin.png", 560, 90, "Long side 560 <= 600, hidden at x 1324.", rollingPin);
    m.add("level3_rolling_pin_shadow.png", 560, 90, "Same canvas as the pin; turns with it.",
          shadowOf(rollingPin, 8, 10, 0.28));
    m.add("level3_hand1.png", 220, 300,
          "Reaches up from below (y 130) towards the dough; h <= 700; same canvas as hand2.",
          [](cairo_t* cr, int w, int h) { hand(cr, w, h, false); });
    m.add("level3_hand2.png", 220, 300, "Pressing pose, same canvas as hand1.",
          [](cairo_t* cr, int w, int h) { hand(cr, w, h, true); });
    m.add("Level3_brush_thumb.png", 150, 150, "w <= 240 so it hides at x 1144; the coat touch target.",
          [](cairo_t* cr, int w, int h) {
              roundButton(cr, w, h, pal::yellow);
              Save s(cr);
              cairo_translate(cr, w / 2.0 - 18, 12);
              cairo_rotate(cr, -0.5);
              cairo_scale(cr, 0.45, 0.45);
              // Passes the brush's own canvas size, not the button's, because the scale of 0.45
              // above shrinks the full-size brush to fit.
              pastryBrush(cr, 90, 250, pal::red);
          });
    const struct {
        const char* name;
        Rgb tip;
    } brushes[] = {{"Level3_brush_use_normal.png", pal::cream},
                   {"Level3_brush_use_mustard.png", pal::mustard},
                   {"Level3_brush_use_redchillisause.png", pal::red}};
    for (const auto& b : brushes) {
        // A copy for the lambda to hold, since the brushes array is local and ends with this
        // function.
        const Rgb tip = b.tip;
        m.add(
            b.name, 90, 250,
            "Anchor (0.5, 0.7) is 175 above the bottom; the bristles' middle is 150 below it. One canvas for "
            "the three brushes.",
            [tip](cairo_t* cr, int w, int h) { pastryBrush(cr, w, h, tip); });
    }
    m.add("Level3_mustard.png", 200, 220,
          "The open top is centred 24 left of and 55 above the middle: inside the dip box (x -74..+26, y "
          "+5..+105).",
          [](cairo_t* cr, int w, int h) {
              // 24 left of and 55 above the middle is the exact centre of the dip box: halfway
              // between -74 and +26, and between +5 and +105. Moving the opening without the box
              // would put them out of step.
              saucePot(cr, w, h, w / 2.0 - 24, h / 2.0 - 55, pal::mustard, word("YUM"));
          });
    m.add("Level3_redchillisause.png", 200, 220,
          "Open top 24 left of and 49 above the middle: inside its dip box (y -1..+99).",
          [](cairo_t* cr, int w, int h) {
              saucePot(cr, w, h, w / 2.0 - 24, h / 2.0 - 49, pal::red, word("HOT"));
          });
    // The back goes under the base and the front over it, so both need this canvas and the same
    // position to meet at the rim.
    m.add("Level3_pan_down.png", kPanW, kPanH,
          "Cavity centred 20 above the middle, where the base goes; same canvas as the rim.", panBack);
    m.add("Level3_pan_up.png", kPanW, kPanH, "Front rim only, below the base's area (transparent over it).",
          panFront);
    // The three pictures from here on are the same function with 0, 1 and 2 coats, so the sheet
    // beneath is identical and does not shift when a coat is added.
    m.add("Level3_pan_pizza.png", kBaseW, kBaseH,
          "A 292 x 172 ellipse at (330, 404) covers all 50 check points; same canvas as the two coats.",
          [](cairo_t* cr, int w, int h) { panBase(cr, w, h, 0); });
    m.add("Level3_pan_mustard.png", kBaseW, kBaseH, "Base with mustard; the coat lies inside the base.",
          [](cairo_t* cr, int w, int h) { panBase(cr, w, h, 1); });
    m.add("Level3_pan_redchillisause.png", kBaseW, kBaseH,
          "Base, mustard and chilli; each coat inside the one below.",
          [](cairo_t* cr, int w, int h) { panBase(cr, w, h, 2); });
}

}  // namespace art
