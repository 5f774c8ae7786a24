// Pictures several screens use: buttons, the hint hand, the clock, the progress bar,
// the result popup, the settings row, and the pizza and toppings of levels 5 to 7.
#include <cmath>

#include "tools/artgen/food.h"
#include "tools/artgen/manifest.h"
#include "tools/artgen/scenery.h"
#include "tools/artgen/ui.h"

namespace art {

namespace {

constexpr int kIcon = 96;  // settings row and title-screen icons
// The middle slot's star is 20 larger than its two neighbours; the loop at the end of addShared
// picks the size by slot number.
constexpr int kStar = 150, kStarMid = 170;
// Both progress pictures use this one canvas, so insets measured from its edges line up: the well
// begins 12 in and the coloured strip 14 in, leaving 2 of the well visible all round.
constexpr int kBarW = 520, kBarH = 50;

// Each radius is half of its shape's height, which makes the ends full half circles. At a height
// of 50 the outer body is 44 tall with radius 22, and the well is 26 tall with radius 13.
void progressFrame(cairo_t* cr, int w, int h) {
    roundRect(cr, 3, 3, w - 6, h - 6, (h - 6) / 2.0);
    solid(cr, pal::cream);
    roundRect(cr, 12, 12, w - 24, h - 24, (h - 24) / 2.0);
    fillFlat(cr, darker(pal::cream, 0.25));
    outline(cr, 2.5);
}

// The strip is 22 tall on a 50 canvas and carries a vertical light-to-dark green gradient. The
// stripes and the highlight are painted straight over it.
void progressFill(cairo_t* cr, int w, int h) {
    // Only inside the frame's well, so the frame's border stays visible over it.
    roundRect(cr, 14, 14, w - 28, h - 28, (h - 28) / 2.0);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 14, 0, h - 14);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.62, 0.9, 0.4);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.25, 0.65, 0.2);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // Nothing clips the stripes, so the loop bounds must keep them off the rounded ends. With a
    // width of 520 they start at x 30 and the last runs from 472 to 486, while the strip's
    // straight part spans 25 to 495.
    for (int x = 30; x < w - 30; x += 34) line(cr, x, h - 16, x + 14, 16, 6, lighter(pal::green, 0.35));
    roundRect(cr, 24, 16, w - 48, 5, 2.5);
    fillFlat(cr, pal::white, 0.5);
    // fillFlat leaves its path in place, so it is dropped here to keep it out of whatever is drawn
    // next.
    cairo_new_path(cr);
}

// Painted from back to front: the orange body, the cream digit window, then the clock face over
// the body's left end. The picture is static, with no digits in it.
void timer(cairo_t* cr, int w, int h) {
    // Clock on the left; the label window is centred 130 from the left edge.
    roundRect(cr, 60, 14, w - 66, h - 28, (h - 28) / 2.0);
    solid(cr, pal::orange);
    // The window's x and width are fixed numbers that set the label's centre: 82 + 96 / 2 = 130.
    // Change one of them and the centre moves.
    roundRect(cr, 82, 24, 96, h - 48, 14);
    fillFlat(cr, pal::cream);
    outline(cr, 3);
    // The face stops short of the window, so all of it shows around the digits.
    const double r = 37;
    // The centre is derived from the face's right edge: 80 - 37 = 43 puts that edge at 80, 2 short
    // of the window at 82, and the left edge at 6.
    const double cx = 80 - r;
    // The same short line is drawn twice, 10 wide in ink and then 5 wide in red, which leaves an
    // ink rim of 2.5 on either side.
    line(cr, 22, 16, 12, 6, 10, pal::ink);
    line(cr, 22, 16, 12, 6, 5, pal::red);
    ellipse(cr, cx, h / 2.0, r, r);
    solid(cr, pal::red);
    ellipse(cr, cx, h / 2.0, r * 0.74, r * 0.74);
    solid(cr, pal::white);
    // The longer hand points straight up and the shorter one to the right, so the clock reads
    // three o'clock.
    line(cr, cx, h / 2.0, cx, h / 2.0 - r * 0.55, 5, pal::ink);
    line(cr, cx, h / 2.0, cx + r * 0.4, h / 2.0, 5, pal::ink);
}

// Both states share the centre, the outer radius and an inner radius of half the outer one, since
// shinyStar uses the same 0.5. That is what lets an earned star cover its empty slot; change the
// geometry in both branches together. A 150 canvas gives r = 67, a 170 canvas gives 77.
void starPicture(cairo_t* cr, int w, int h, bool earned) {
    const double r = w / 2.0 - 8;
    if (earned) {
        shinyStar(cr, w / 2.0, h / 2.0 + 3, r, pal::yellow);
    } else {
        star(cr, w / 2.0, h / 2.0 + 3, r, r * 0.5, 5);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        fillFlat(cr, darker(pal::cream, 0.3));
        outline(cr);
        // A smaller, darker star, shifted 2 right and 2 down from the first, makes the slot look
        // hollow.
        star(cr, w / 2.0 + 2, h / 2.0 + 5, r * 0.8, r * 0.4, 5);
        fillFlat(cr, darker(pal::cream, 0.4), 0.6);
        cairo_new_path(cr);
    }
}

// Everything is placed relative to top, so the card, its dashed line and the ribbon move together.
// With h = 688, top is 158. The canvas is centred at layer y 384, so its upper edge is at 728 and
// the card's at 728 - 158 = 570.
void popupPanel(cairo_t* cr, int w, int h) {
    // The popup's content sits low (buttons at layer y 110, stars near 420), so the
    // card covers layer y 46..570 and the canvas above it stays clear.
    const double top = h - (570 - 46) - 6;
    softShadow(cr, w / 2.0 + 6, h - 14, w * 0.45, 12, 0.35);
    roundRect(cr, 10, top, w - 20, h - top - 10, 46);
    solid(cr, pal::cream);
    // This dashed line runs 18 inside the card's edge on all four sides.
    roundRect(cr, 28, top + 18, w - 56, h - top - 46, 34);
    cairo_set_source_rgba(cr, 0.95, 0.6, 0.2, 0.5);
    cairo_set_line_width(cr, 5);
    const double dash[] = {18, 12};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_stroke(cr);
    // The dash pattern is context state and would carry over to later strokes, such as outlines,
    // so it is switched off again.
    cairo_set_dash(cr, nullptr, 0, 0);
    // a ribbon across the top edge
    roundRect(cr, w * 0.2, top - 38, w * 0.6, 76, 30);
    solid(cr, pal::red);
    // The dots run from 0.28 w to 0.72 w in steps of 0.11 w, which centres the row on the card,
    // and they sit on the card's top edge, halfway down the ribbon.
    for (int i = 0; i < 5; ++i) {
        ellipse(cr, w * 0.28 + i * w * 0.11, top, 9, 9);
        fillFlat(cr, pal::white, 0.8);
        cairo_new_path(cr);
    }
    shine(cr, w * 0.3, top - 18, w * 0.12, 8, 0.5);
}

// Paints the whole canvas without a path. Alpha stays at 0.5 within 100 of the centre and then
// rises outwards; on 1024 x 768 the corners lie 640 from the centre and reach about 0.66.
void veil(cairo_t* cr, int w, int h) {
    cairo_pattern_t* p = cairo_pattern_create_radial(w / 2.0, h / 2.0, 100, w / 2.0, h / 2.0, w * 0.7);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.16, 0.07, 0.02, 0.5);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.16, 0.07, 0.02, 0.68);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

void brushDab(cairo_t* cr, int w, int h) {
    // Nearly solid, with a soft 3-unit rim: as an eraser stamp only its alpha counts.
    cairo_pattern_t* p = cairo_pattern_create_radial(w / 2.0, h / 2.0, 0, w / 2.0, h / 2.0, w / 2.0);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.95, 0.85, 0.7, 1);
    // All three stops share one colour, so only the alpha changes. On a 60 canvas it stays at 1
    // out to 26.4 and falls to 0 at 30.
    cairo_pattern_add_color_stop_rgba(p, 0.88, 0.95, 0.85, 0.7, 1);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.95, 0.85, 0.7, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, w / 2.0, h / 2.0, w / 2.0, 0, 2 * 3.14159265358979);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// On the 500 x 580 canvas the round part is centred at (250, 335) with radius 238, which shows 16
// of wood around a pizza of radius 222 and ends at y 573, still on the canvas.
void pizzaBoard(cairo_t* cr, int w, int h) {
    // The round part is centred on the pizza, 45 below the picture centre; the handle is at the top.
    const double cx = w / 2.0, cy = h / 2.0 + 45, r = w / 2.0 - 12;
    // The handle is drawn first because it runs down to y 136 while the disc begins at y 97; the
    // disc then hides the joint.
    roundRect(cr, cx - 34, 6, 68, 130, 26);
    solid(cr, pal::wood);
    ellipse(cr, cx, 30, 11, 11);
    fillFlat(cr, darker(pal::wood, 0.5));
    outline(cr, 3);
    ellipse(cr, cx, cy, r, r);
    solid(cr, pal::wood);
    for (int i = -3; i <= 3; ++i) {
        const double y = cy + i * r * 0.26;
        // Half the chord of the disc at this height, less 14 so the grain stops before the rim.
        // The outermost lines lie 0.78 r from the centre: with r = 238 the half chord is about 149
        // and the line reaches 135 to each side. The fmax keeps the square root valid if the rows
        // are ever spread past the rim.
        const double half = std::sqrt(std::fmax(0, r * r - (y - cy) * (y - cy))) - 14;
        line(cr, cx - half, y, cx + half, y, 2.5, darker(pal::wood, 0.18));
    }
    // The pizza's shadow lives here, since the pizza itself must stay clean outside its disc.
    softShadow(cr, cx + 10, cy + 12, kPizzaR + 8, kPizzaR + 6, 0.35);
    shine(cr, cx - r * 0.5, cy - r * 0.55, r * 0.25, r * 0.12, 0.4);
}

// Particle textures are white: the emitter tints them with its own colours.
// Everything fades out before the canvas edge, so the square never shows.
void sparkle(cairo_t* cr, int w, int) {
    // The height parameter is unnamed and unused, so this needs a square canvas; at 32 both the
    // centre coordinate and the halo radius are 16.
    const double c = w / 2.0, r = w / 2.0;
    cairo_pattern_t* halo = cairo_pattern_create_radial(c, c, 0, c, c, r);
    cairo_pattern_add_color_stop_rgba(halo, 0, 1, 1, 1, 0.45);
    cairo_pattern_add_color_stop_rgba(halo, 0.5, 1, 1, 1, 0.18);
    cairo_pattern_add_color_stop_rgba(halo, 1, 1, 1, 1, 0);
    cairo_set_source(cr, halo);
    cairo_paint(cr);
    cairo_pattern_destroy(halo);
    // On a 32 canvas the tips reach 9.3 from the centre, and half of the 2.5 stroke brings that to
    // about 10.5, well inside the halo's 16.
    const double outer = r * 0.58, inner = outer * 0.46;
    star(cr, c, c, outer, inner, 5);
    glowStroke(cr, pal::white, 2, r * 0.3, 0.55);
    star(cr, c, c, outer, inner, 5);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 2.5);
    // The fill keeps the path so that the stroke can follow the same star; its round joins blunt
    // the sharp tips.
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
}

void softDot(cairo_t* cr, int w, int h) {
    // A solid, very slightly lumpy core with a smooth fall to nothing at the edge:
    // a glowing bead on the hint ring, a crumb when tinted brown (and turned).
    const double cx = w / 2.0, cy = h / 2.0, r = w / 2.0;
    cairo_pattern_t* halo = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(halo, 0, 1, 1, 1, 0.35);
    cairo_pattern_add_color_stop_rgba(halo, 0.7, 1, 1, 1, 0.12);
    cairo_pattern_add_color_stop_rgba(halo, 1, 1, 1, 1, 0);
    cairo_set_source(cr, halo);
    cairo_paint(cr);
    cairo_pattern_destroy(halo);
    blob(cr, cx, cy, r * 0.62, 5, 0.14, 17);
    glowStroke(cr, pal::white, 1, r * 0.22, 0.75);
    // The arguments must match the blob above, so that the solid core has the same lumpy outline
    // as the glow around it.
    blob(cr, cx, cy, r * 0.62, 5, 0.14, 17);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
}

// The settings row's backing: a cream tray flush with the screen's left edge,
// rounded at its right end; the buttons sit on it at scale 0.8 from x 40 to 388.
void settingsPlate(cairo_t* cr, int w, int h) {
    softShadow(cr, w / 2.0 + 4, h / 2.0 + 6, w / 2.0, h / 2.0 - 10, 0.28);
    // Starting at x -40 pushes the left corners off the canvas. At a height of 96 the radius is
    // 40, so their curve ends exactly at x 0 and the visible left edge is straight; the right end
    // stops at 436.
    roundRect(cr, -40, 8, w - 4 + 40, h - 16, (h - 16) / 2.0);
    fillShaded(cr, pal::cream, 0.06, 0.1);
    outline(cr, 4);
    roundRect(cr, -40, 16, w - 16 + 40, h - 32, (h - 32) / 2.0);
    cairo_set_source_rgba(cr, pal::orange.r, pal::orange.g, pal::orange.b, 0.55);
    const double dash[] = {10, 8};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Clears the dash again, since it would otherwise apply to later strokes on this context.
    cairo_set_dash(cr, nullptr, 0, 0);
}

// Registers a picture that is a plain round button with one icon on it. The face colour and the
// function pointer are captured by value, so the callback does not depend on this call's
// parameters staying alive. The icon is raised by 1 because roundButton centres its disc at h / 2
// - 1.
void addIcon(Manifest& m, const char* name, const char* why, Rgb face,
             void (*icon)(cairo_t*, double, double, double)) {
    m.add(name, kIcon, kIcon, why, [face, icon](cairo_t* cr, int w, int h) {
        roundButton(cr, w, h, face);
        icon(cr, w / 2.0, h / 2.0 - 1, w * 0.46);
    });
}

// The way on: a bright disc out to the canvas edge, a light rim and a fat arrow.
void nextButton(cairo_t* cr, int w, int h) {
    // The margin is 3 where roundButton keeps 6, and there is no shadow: on an 82 canvas the
    // disc's radius is 38 instead of 35.
    const double cx = w / 2.0, cy = h / 2.0 - 1, r = std::fmin(w, h) / 2.0 - 3;
    ellipse(cr, cx, cy, r, r);
    solid(cr, pal::green);
    ellipse(cr, cx, cy, r - 6, r - 6);
    cairo_set_source_rgba(cr, 1, 0.95, 0.6, 0.7);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    shine(cr, cx - r * 0.38, cy - r * 0.5, r * 0.36, r * 0.18, 0.6);
    iconArrowRight(cr, cx + 3, cy, w * 0.62);
}

void pointerHand(cairo_t* cr, int w, int h) {
    // The fingertip of pointingHand() on this canvas.
    const double tipX = w * 0.2, tipY = h * 0.16;
    softShadow(cr, w * 0.58, h * 0.9, w * 0.3, h * 0.05, 0.3);
    // The ring is drawn before the hand, so the finger lies over it. Its centre must follow the
    // tip that pointingHand() produces; move one and the other has to move too.
    ellipse(cr, tipX, tipY, w * 0.17, w * 0.17);
    fillFlat(cr, pal::yellow, 0.45);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 6);
    cairo_stroke_preserve(cr);
    outline(cr, 2.5);
    pointingHand(cr, w, h, pal::yellow);
}

}  // namespace

// Registers every picture of the group with its file name, canvas size, the reason for that size
// and a callback that paints it. The reason strings hold the limits a size has to meet, so check
// them, and any partner picture they name, before changing a number.
void addShared(Manifest& m) {
    m.group("shared");
    m.add("Next_View.png", 82, 82,
          "Fits at (983, 724) even at the scale-1.0 pulse (limit 82 x 88); 0.8 x 41 + 55 < 160 keeps "
          "it clear of Replay in the popup. The disc fills the canvas: at the popup's 0.8 it is still "
          "the biggest button there.",
          nextButton);
    m.add("Inidication_hand.png", 90, 110,
          "Fingertip at the upper left, so the hand sits right of and below what it points at; drawn in the "
          "left 64 columns, so at level 6's x 999 it ends inside the screen.",
          [](cairo_t* cr, int w, int h) { pointingHand(cr, w, h); });
    m.add("pointer_hand.png", 112, 136,
          "The keyboard's pointer, drawn by the window over the game. Larger than the hint hand "
          "and with a yellow cuff, so the two never look alike; the ring marks the fingertip, "
          "the point that touches, at (0.2 w, 0.16 h).",
          pointerHand);
    m.add("Mix_timer.png", 210, 100,
          "Fully on screen at (915, 700) (limit 218 x 136); the digit window is centred 130 from the "
          "left and about 100 wide.",
          timer);
    m.add("Mix_progressbar_2.png", kBarW, kBarH,
          "50 tall so the move to y 800 hides it (limit 64); 520 wide ends before the clock at 915.",
          progressFrame);
    m.add("Mix_progressbar_1.png", kBarW, kBarH,
          "Same canvas as the frame; coloured only inside the frame's well.", progressFill);
    addIcon(m, "level.png", "Settings row at 0.8 (limit 105 x 115); 0.8 x 48 + 55 <= 150 beside Replay.",
            pal::orange, iconGrid);
    // The speaker and note icons take an extra muted flag and so do not fit addIcon's function
    // pointer; these four buttons are registered by hand with the same layout.
    m.add("sound.png", kIcon, kIcon,
          "Same canvas as mute.png; fits the title screen (111 x 116) and the row.",
          [](cairo_t* cr, int w, int h) {
              roundButton(cr, w, h, pal::blue);
              iconSpeaker(cr, w / 2.0, h / 2.0 - 1, w * 0.48, false);
          });
    m.add("mute.png", kIcon, kIcon, "Same canvas as sound.png (the same button toggled).",
          [](cairo_t* cr, int w, int h) {
              roundButton(cr, w, h, pal::grey);
              iconSpeaker(cr, w / 2.0, h / 2.0 - 1, w * 0.48, true);
          });
    m.add("musicon.png", kIcon, kIcon, "Same canvas as musicoff.png; fits at (969, 710) (w <= 110).",
          [](cairo_t* cr, int w, int h) {
              roundButton(cr, w, h, pal::pink);
              iconNote(cr, w / 2.0, h / 2.0 - 1, w * 0.46, false);
          });
    m.add("musicoff.png", kIcon, kIcon, "Same canvas as musicon.png.", [](cairo_t* cr, int w, int h) {
        roundButton(cr, w, h, pal::grey);
        iconNote(cr, w / 2.0, h / 2.0 - 1, w * 0.46, true);
    });
    addIcon(m, "setting.png", "At (40, 722) at scale 0.8: w <= 100, h <= 115.", pal::teal, iconGear);
    addIcon(m, "share.png", "Settings row at 0.8 (limit 105 x 115).", pal::purple, iconCamera);
    m.add("setting_plate.png", 440, 96,
          "Behind the unfolded settings row: left edge flush with the screen's at y 722, its right end "
          "just past the share button's (388 + 40); the row reads as one panel over any level.",
          settingsPlate);
    m.add("Brush_1.png", 60, 60,
          "The probe box: one tap counts every check point within +-60. Level 7 then takes about 24 "
          "taps, level 3 coats two or three strokes (see Brush_1 above).",
          brushDab);
    // The disc ends 8 short of the canvas edge (230 - 222). Raw and baked differ only in the last
    // value of the braces, 0 here and 1 below, so the two pictures lie exactly over each other.
    m.add("Dec_pizza_for_decoration.png", kPizzaCanvas, kPizzaCanvas,
          "Same canvas as pizza_baked.png; a 444 disc covers every level-7 check point (farthest "
          "216 from the centre); corners exactly (0,0,0,0) for the pixel test.",
          [](cairo_t* cr, int w, int h) {
              pizza(cr, w / 2.0, h / 2.0, kPizzaR, {true, true, 0});
          });
    m.add("pizza_baked.png", kPizzaCanvas, kPizzaCanvas,
          "Same canvas and disc as the raw pizza, opaque wherever it is, transparent black outside.",
          [](cairo_t* cr, int w, int h) {
              pizza(cr, w / 2.0, h / 2.0, kPizzaR, {true, true, 1});
          });
    m.add("Dec_board_level5.png", 500, 580,
          "Round part centred 45 below the middle, under the pizza; handle on top; 580 <= 592 tall "
          "so it leaves the screen at y 1064.",
          pizzaBoard);
    // The number serves both as the Topping value and as part of the file name, so renumbering
    // that enum would swap the pictures. Each callback captures its own copy of the topping.
    for (int k = 1; k <= 7; ++k) {
        const Topping t = static_cast<Topping>(k);
        m.add("Dec_Use_" + std::to_string(k) + ".png", kPieceCanvas, kPieceCanvas,
              "Same canvas as Back_Use_" + std::to_string(k) + ".png; centred so rotation stays in place.",
              [t](cairo_t* cr, int w, int h) { toppingPiece(cr, t, w / 2.0, h / 2.0, kPieceR, 0); });
    }
    m.add("level4_bg.png", 1024, 768,
          "Full screen, opaque (it hides Hit_Pizza in level 5); the worktop seen from above fills it, so the "
          "knife's rest at y 684 and the plate's high place at y 554 lie on it.",
          counterBackground);
    m.add("Mix_popup_bg.png", 1024, 768,
          "Full screen and translucent in itself (50-68 % alpha): it is shown at opacity 255.", veil);
    m.add("Mix_popup_panel.png", 680, 688,
          "Centred at layer y 384, 688 tall so the card reaches down to the buttons at y 110 (card layer y "
          "46-570, x 182-842, framing the stars and the title); clear above; on screen with the 30 offset.",
          popupPanel);
    m.add("Mix_replay.png", 110, 110,
          "55 + 0.8 x 48 < 150 and 55 + 0.8 x 41 < 160: clear of the level and next buttons. A big target "
          "with a smaller, paler disc, so Next beside it reads as the way on.",
          [](cairo_t* cr, int w, int h) {
              // The translation is undone when this scope ends. On 110 x 110 it shifts by 22 each
              // way, so the button is drawn as on a 66 canvas, with a disc radius of 27, and the
              // rest of the canvas stays transparent.
              Save s(cr);
              // the disc as if on a 66 canvas, centred
              cairo_translate(cr, (w - 66) / 2.0, (h - 66) / 2.0);
              roundButton(cr, 66, 66, lighter(pal::blue, 0.3));
              iconReplay(cr, 33, 33, 66 * 0.55);
          });
    m.add("particle_star.png", 32, 32,
          "ToolCompleteParticle.plist's texture, drawn 28 +- 10 across; white so the emitter's gold "
          "and pink tints show true; square and centred, as particles turn.",
          sparkle);
    m.add("particle_dot.png", 24, 24,
          "Ring_Hint.plist's beads (18 shrinking to 6) and eatting.plist's crumbs (about 12); white, "
          "so they take the tint: gold on the ring, crust brown for the crumbs.",
          softDot);
    // Each slot gets two pictures of one size: the suffix _2 is the empty star and _1 the earned
    // one. Only slot 2 uses the larger canvas.
    for (int i = 1; i <= 3; ++i) {
        const int s = i == 2 ? kStarMid : kStar;
        const std::string n = std::to_string(i);
        m.add("Mix_star" + n + "_2.png", s, s, "Empty slot; same canvas as Mix_star" + n + "_1.png.",
              [](cairo_t* cr, int w, int h) { starPicture(cr, w, h, false); });
        m.add("Mix_star" + n + "_1.png", s, s,
              "Earned star, covers its slot exactly" +
                  std::string(i == 2 ? "; the middle one is larger." : "."),
              [](cairo_t* cr, int w, int h) { starPicture(cr, w, h, true); });
    }
}

}  // namespace art
