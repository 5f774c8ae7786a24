// The level select: a 3072-wide landscape cut into three seamless screens,
// seven level thumbnails and their buttons.
#include <cmath>
#include <string>
#include <utility>

#include "tools/artgen/food.h"
#include "tools/artgen/manifest.h"
#include "tools/artgen/scenery.h"
#include "tools/artgen/ui.h"

namespace art {

namespace {

// Shared by the seven thumbnails; thumb's drawings use fixed pixel offsets from the centre, so a
// smaller canvas would clip them.
constexpr int kThumbW = 300, kThumbH = 260;
constexpr int kButtonW = 240, kButtonH = 100;

// The whole strip in strip coordinates (0..3072); each screen draws its own third.
void strip(cairo_t* cr, int screen) {
    Save s(cr);
    // Slides the wanted third onto the canvas: screen 2 moves left by 2048, so strip x 2048 to
    // 3072 shows. The rest is drawn too but falls outside the canvas.
    cairo_translate(cr, -1024.0 * screen, 0);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, 768);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.56, 0.83, 0.98);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.93, 0.98, 1.0);
    cairo_set_source(cr, sky);
    cairo_rectangle(cr, 0, 0, 3072, 768);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);
    // The three screens repeat the same random draws, so a cloud or tree split by a join matches
    // on both sides. Don't let the seed or the number of draws depend on `screen`. The trees
    // further down use the same generator, so an extra draw for the clouds moves them as well.
    Rng rng(99);
    for (int i = 0; i < 12; ++i) {
        const double x = 130 + i * 250 + rng.range(-40, 40), y = rng.range(50, 170);
        // Three overlapping puffs 38 apart make a cloud, with the middle one raised by 18.
        for (int k = 0; k < 3; ++k) {
            ellipse(cr, x + k * 38, y - (k == 1) * 18, 42, 30);
            fillFlat(cr, pal::white, 0.95);
            cairo_new_path(cr);
        }
    }
    // two rows of rolling hills, periodic so nothing breaks at the screen joins
    const Rgb hills[] = {rgb(0x9fd98a), rgb(0x74c35c)};
    // The back row comes first and the nearer one covers its foot. Wavelengths are 768 and 512, so
    // the strip holds 4 and 6 whole waves and both ends of a row are at the same height.
    for (int row = 0; row < 2; ++row) {
        const double base = 520 + row * 80, amp = 50 - row * 15;
        cairo_move_to(cr, 0, 768);
        // Steps of 8 divide 3072 exactly, so the curve reaches the right end. The back crest line
        // runs between y 450 and 550, the front one between 545 and 615.
        for (int x = 0; x <= 3072; x += 8)
            cairo_line_to(cr, x, base - amp * std::sin(x * 2 * 3.14159265 / (768 - row * 256)) - 20);
        cairo_line_to(cr, 3072, 768);
        cairo_close_path(cr);
        fillShaded(cr, hills[row], 0.1, 0.15);
        outline(cr);
    }
    // a winding path joining the levels
    cairo_move_to(cr, 0, 700);
    for (int x = 0; x <= 3072; x += 8) cairo_line_to(cr, x, 690 + 30 * std::sin(x / 230.0));
    cairo_set_line_width(cr, 46);
    cairo_set_source_rgb(cr, pal::ink.r, pal::ink.g, pal::ink.b);
    // Keeps the path for a second, narrower stroke: 46 of ink under 38 of sand leaves a 4-pixel
    // outline on both sides.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 38);
    cairo_set_source_rgb(cr, 0.98, 0.86, 0.6);
    cairo_stroke(cr);
    // little trees and flowers between the levels
    for (int i = 0; i < 14; ++i) {
        const double x = 40 + i * 225 + rng.range(-20, 20), y = 600 + rng.range(-20, 20);
        roundRect(cr, x - 7, y - 10, 14, 40, 6);
        solid(cr, pal::darkWood);
        blob(cr, x, y - 34, 34, 6, 0.15, i * 20);
        // The remainder picks the colour: trees 0, 3, 6 and so on take the leaf colour and the
        // others green, while the flowers below alternate.
        solid(cr, i % 3 ? pal::green : pal::leaf);
        ellipse(cr, x + 50, y + 60, 8, 8);
        solid(cr, i % 2 ? pal::pink : pal::yellow);
    }
}

void card(cairo_t* cr, int w, int h, Rgb back) {
    softShadow(cr, w / 2.0 + 6, h - 14, w * 0.46, 14, 0.3);
    roundRect(cr, 6, 6, w - 12, h - 20, 30);
    solid(cr, pal::white);
    // The picture panel. thumb clips to this same rectangle, so a change here has to be made there
    // as well.
    roundRect(cr, 20, 20, w - 40, h - 48, 20);
    fillShaded(cr, back, 0.3, 0.1);
    outline(cr, 3);
}

void thumb(cairo_t* cr, int w, int h, int level) {
    // Indexed by level - 1, so the level must be from 1 to 7; nothing here checks it.
    const Rgb backs[] = {pal::sky,      rgb(0xffe0a0), rgb(0xffd0c8), rgb(0xd5f0c8),
                         rgb(0xffe6b0), rgb(0xffcf9a), rgb(0xe2d6ff)};
    card(cr, w, h, backs[level - 1]);
    const double cx = w / 2.0, cy = h / 2.0 - 8;
    Save s(cr);
    // The clip starts after the card is drawn. Set earlier, it would cut off the card's white
    // border and shadow.
    roundRect(cr, 20, 20, w - 40, h - 48, 20);
    cairo_clip(cr);
    switch (level) {
        case 1:  // basket of shopping
            // The vegetables come before the basket, whose front then hides their lower parts and
            // makes them look as if they sit inside.
            tomatoWhole(cr, cx - 40, cy - 10, 32);
            capsicumWhole(cr, cx + 36, cy - 14, 30);
            roundRect(cr, cx - 90, cy + 10, 180, 70, 20);
            solid(cr, pal::wood);
            for (int i = 0; i < 5; ++i)
                line(cr, cx - 70 + i * 35, cy + 18, cx - 70 + i * 35, cy + 72, 3, pal::darkWood);
            break;
        case 2:  // mixing bowl and spoon
            roundRect(cr, cx + 20, cy - 80, 22, 110, 10);
            solid(cr, pal::wood);
            ellipse(cr, cx, cy + 10, 100, 26);
            solid(cr, pal::dough);
            cairo_new_sub_path(cr);
            cairo_arc_negative(cr, cx, cy + 10, 100, 3.14159, 0);
            cairo_curve_to(cr, cx + 100, cy + 90, cx - 100, cy + 90, cx - 100, cy + 10);
            cairo_close_path(cr);
            solid(cr, pal::blue);
            shine(cr, cx - 50, cy + 35, 22, 10);
            break;
        case 3:  // dough and rolling pin
            doughSheet(cr, cx, cy + 30, 110, 45);
            roundRect(cr, cx - 100, cy - 40, 200, 40, 20);
            solid(cr, pal::wood);
            // The grips reach 4 pixels into the roller's ends, at 96 to 100 from the centre, so
            // the parts join without a gap.
            roundRect(cr, cx - 130, cy - 30, 34, 20, 10);
            solid(cr, pal::darkWood);
            roundRect(cr, cx + 96, cy - 30, 34, 20, 10);
            solid(cr, pal::darkWood);
            break;
        case 4:  // board, knife and a tomato
            roundRect(cr, cx - 110, cy - 50, 220, 130, 24);
            solid(cr, pal::wood);
            tomatoWhole(cr, cx - 30, cy + 15, 38);
            cairo_move_to(cr, cx + 30, cy - 70);
            cairo_line_to(cr, cx + 80, cy - 70);
            cairo_line_to(cr, cx + 80, cy + 40);
            cairo_curve_to(cr, cx + 60, cy + 20, cx + 36, cy - 20, cx + 30, cy - 70);
            solid(cr, pal::steel);
            break;
        case 5: {  // pizza being decorated
            pizza(cr, cx, cy + 8, 88, {true, true, 0});
            const double p[][2] = {{-40, -30}, {30, -40}, {0, 10}, {-35, 40}, {45, 30}};
            // Topping numbers start at 1, hence i + 1. The offsets are taken from the pizza's own
            // centre, 8 below cy.
            for (int i = 0; i < 5; ++i)
                toppingPiece(cr, static_cast<Topping>(i + 1), cx + p[i][0], cy + 8 + p[i][1], 16, 0);
            break;
        }
        case 6:  // oven with flames
            roundRect(cr, cx - 100, cy - 80, 200, 170, 24);
            solid(cr, pal::red);
            roundRect(cr, cx - 76, cy - 50, 152, 100, 16);
            solid(cr, rgb(0x5a2a1a));
            // The middle flame is 56 tall in the first shape, the outer two 46 in the second. They
            // stand 8 above the bottom of the oven window.
            for (int i = -1; i <= 1; ++i)
                flame(cr, cx + i * 44, cy + 42, 36, 56 - std::abs(i) * 10, i ? 2 : 1);
            break;
        case 7: {  // a bitten slice
            cairo_move_to(cr, cx - 70, cy - 60);
            cairo_curve_to(cr, cx - 20, cy - 80, cx + 40, cy - 80, cx + 80, cy - 56);
            cairo_line_to(cr, cx + 5, cy + 90);
            cairo_close_path(cr);
            solid(cr, pal::cheese);
            // The crust is a thick stroke over the slice's top edge. It reaches about 4 pixels
            // further out at both ends, so the cheese corners stay covered.
            cairo_move_to(cr, cx - 74, cy - 58);
            cairo_curve_to(cr, cx - 20, cy - 86, cx + 40, cy - 86, cx + 84, cy - 54);
            cairo_set_line_width(cr, 18);
            cairo_set_source_rgb(cr, pal::crust.r, pal::crust.g, pal::crust.b);
            cairo_stroke(cr);
            toppingPiece(cr, Topping::Sausage, cx - 10, cy - 30, 16, 0.8);
            toppingPiece(cr, Topping::Sausage, cx + 20, cy + 10, 14, 0.8);
            // a bite out of the side
            blob(cr, cx + 50, cy - 4, 28, 7, 0.18, 0);
            // CLEAR removes whatever is already drawn inside the blob, card panel included, so the
            // bite is a transparent hole. It has to come after the crust and toppings, or they
            // would be painted back over it.
            cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
            cairo_fill(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
            break;
        }
        default:
            break;
    }
}

void levelButton(cairo_t* cr, int w, int h, int level, bool done) {
    const Rgb face = done ? pal::orange : pal::grey;
    // buttonPlinth and selectedGlow repeat this exact pill. Change the numbers in all three, or
    // the plinth and ring will no longer line up with the button.
    roundRect(cr, 8, 8, w - 16, h - 20, (h - 20) / 2.0);
    solid(cr, face);
    roundRect(cr, 20, 14, w - 40, 18, 9);
    fillFlat(cr, pal::white, 0.35);
    // Clears the highlight's path, which fillFlat leaves behind, before the number is drawn.
    cairo_new_path(cr);
    const std::string n = std::to_string(level);
    text(cr, n, w / 2.0, h / 2.0 - 4, 56, done ? pal::white : lighter(pal::grey, 0.5), 7);
    if (done) {
        shinyStar(cr, 44, h / 2.0 - 4, 22, pal::yellow);
        shinyStar(cr, w - 44, h / 2.0 - 4, 22, pal::yellow);
    } else {
        iconLock(cr, 44, h / 2.0 - 2, 44);
        iconLock(cr, w - 44, h / 2.0 - 2, 44);
    }
}

// The soft shadow, and under the face a solid pale plinth of the button's shape
// (see levelButton): the locked buttons are drawn half transparent over it.
void buttonPlinth(cairo_t* cr, int w, int h) {
    softShadow(cr, w / 2.0 + 4, h / 2.0 + 8, w / 2.0 - 4, h / 2.0 - 10, 0.4);
    roundRect(cr, 8, 8, w - 16, h - 20, (h - 20) / 2.0);
    fillFlat(cr, rgb(0xf4efe6));
    // under the button's outline too
    cairo_set_line_width(cr, kLine + 1);
    cairo_stroke(cr);
}

void selectedGlow(cairo_t* cr, int w, int h) {
    // Follows the button's own outline (see levelButton): a wide glow outside that
    // fades out before the canvas edge, a narrow one over the rim, nothing over the face.
    auto rim = [&] { roundRect(cr, 8, 8, w - 16, h - 20, (h - 20) / 2.0); };
    {
        Save s(cr);
        // The canvas rectangle and the pill together, under the even-odd rule, make a clip with a
        // pill-shaped hole, so the wide orange glow falls outside the button alone. The rule has
        // to be set before cairo_clip, which reads it.
        cairo_rectangle(cr, 0, 0, w, h);
        rim();
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_clip(cr);
        // Clipping used up the path, so the pill is laid down again before it can be stroked.
        rim();
        glowStroke(cr, pal::orange, 3, 6, 0.75);
    }
    rim();
    glowStroke(cr, pal::yellow, 3, 3.5, 0.95);
    rim();
    cairo_set_source_rgb(cr, 1, 0.95, 0.62);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // two twinkles riding the ring
    for (const auto& [x, y] : {std::pair{62.0, 8.0}, std::pair{w - 62.0, h - 12.0}}) {
        star(cr, x, y, 7, 2, 4);
        cairo_set_source_rgb(cr, 1, 0.98, 0.85);
        cairo_fill(cr);
    }
    // 6 in from the button's edge the face is left alone
    roundRect(cr, 14, 14, w - 28, h - 32, (h - 32) / 2.0);
    // Has to be the last step: it wipes the inner halves of the glow and twinkles and leaves a
    // 6-pixel band inside the button's edge.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    // Puts normal painting back, so later drawing on this context does not erase.
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

}  // namespace

void addLevelSelect(Manifest& m) {
    m.group("level-select");
    m.add("home.png", 110, 110, "At (55, 720) at scale 0.8 (limit 137 x 120).",
          [](cairo_t* cr, int w, int h) {
              roundButton(cr, w, h, pal::green);
              iconHouse(cr, w / 2.0, h / 2.0 - 1, w * 0.5);
          });
    for (int i = 0; i < 3; ++i)
        m.add("levelbg" + std::to_string(i + 1) + ".png", 1024, 768,
              "Exactly 1024 x 768: the first one's width places the others; one landscape cut in three, so "
              "the joins are seamless.",
              [i](cairo_t* cr, int, int) { strip(cr, i); });
    // Used in the manifest's descriptions alone; the order must follow the cases in thumb, with
    // theme l - 1 for level l.
    const char* themes[] = {"shopping", "mixing", "rolling and saucing", "cutting", "decorating",
                            "baking",   "eating"};
    for (int l = 1; l <= 7; ++l)
        m.add("Level_Thumb_" + std::to_string(l) + ".png", kThumbW, kThumbH,
              std::string("Level ") + std::to_string(l) + " (" + themes[l - 1] +
                  "); 300 wide keeps neighbours apart (levels 6 and 7 are 390 apart); its bottom stays above "
                  "the button top at y 290.",
              [l](cairo_t* cr, int w, int h) { thumb(cr, w, h, l); });
    for (int l = 1; l <= 7; ++l) {
        // The number is built once for both looks and for the cross-reference between them. The
        // callbacks capture l by value because the loop moves on before they need it.
        const std::string n = std::to_string(l);
        m.add("level_" + n + ".png", kButtonW, kButtonH,
              "Locked look; one canvas for all 14 buttons, the shadow and the highlight.",
              [l](cairo_t* cr, int w, int h) { levelButton(cr, w, h, l, false); });
        m.add("level_" + n + "_done.png", kButtonW, kButtonH,
              "Unlocked look; same canvas as level_" + n + ".png.",
              [l](cairo_t* cr, int w, int h) { levelButton(cr, w, h, l, true); });
    }
    m.add("level_button_shadow.png", kButtonW, kButtonH,
          "Centred behind each button, same canvas; opaque under the button's face, so a locked button at "
          "opacity 150 shows this pale plinth rather than the landscape.",
          buttonPlinth);
    m.add("level_selected.png", kButtonW, kButtonH,
          "Glow ring over the picked button, same canvas; clear inside, so the button shows unchanged.",
          selectedGlow);
}

}  // namespace art
