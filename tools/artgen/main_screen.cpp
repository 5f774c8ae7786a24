// The title screen: background, the "Crustling" logo, props and the play button.
#include "tools/artgen/food.h"
#include "tools/artgen/manifest.h"
#include "tools/artgen/scenery.h"
#include "tools/artgen/ui.h"
#include "tools/artgen/words.h"

namespace art {

namespace {

// Paints back to front: wall, rays, flags, floor, then the counter. The counter covers y 470 to
// 526 and so hides the floor's back edge at 520; moving either one means checking that overlap.
void titleBackground(cairo_t* cr, int w, int h) {
    wall(cr, w, h, rgb(0xffe7b8), rgb(0xffc987));
    // sunburst behind the logo
    {
        Save s(cr);
        cairo_translate(cr, w / 2.0, 260);
        // 24 rays set 0.2618 rad (15 degrees) apart make a full turn, and 0.13 is about half a
        // step, so rays and gaps look equally wide. Radius 900 reaches past the farthest corner of
        // the 1024 x 768 picture, about 721 away.
        for (int i = 0; i < 24; ++i) {
            cairo_move_to(cr, 0, 0);
            cairo_arc(cr, 0, 0, 900, i * 0.2618, i * 0.2618 + 0.13);
            cairo_close_path(cr);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.18);
            cairo_fill(cr);
        }
    }
    bunting(cr, -20, w + 20, 20, 60);
    checkerFloor(cr, w, h, 520, rgb(0xf6d7a0), rgb(0xe8674f));
    // a low counter for the props to stand on
    roundRect(cr, -20, 470, w + 40, 56, 14);
    solid(cr, pal::wood);
    line(cr, 0, 482, w, 482, 4, lighter(pal::wood, 0.35));
}

void saltShaker(cairo_t* cr, int w, int h) {
    softShadow(cr, w / 2.0 + 4, h - 10, w * 0.4, 8, 0.3);
    roundRect(cr, 12, 44, w - 24, h - 56, 24);
    solid(cr, rgb(0xe8f6fb));
    ellipse(cr, w / 2.0, 44, w / 2.0 - 14, 14);
    solid(cr, pal::steel);
    // Keeps a line from running from a leftover point to the arc. With y downwards, the angles pi
    // to 2 pi give the upper half of the circle, closed along y 44.
    cairo_new_sub_path(cr);
    cairo_arc(cr, w / 2.0, 44, w / 2.0 - 14, 3.14159, 2 * 3.14159);
    cairo_close_path(cr);
    solid(cr, pal::steel);
    for (int i = -1; i <= 1; ++i) {
        ellipse(cr, w / 2.0 + i * 12, 32, 3, 3);
        fillFlat(cr, pal::ink);
        // Drops whatever path the flat fill leaves, so the next shape does not add to it.
        cairo_new_path(cr);
    }
    roundRect(cr, 16, h * 0.5, w - 32, 34, 8);
    solid(cr, pal::blue);
    // The text box repeats the label's rectangle and has to change with it. 32.0 makes the width a
    // double, since braces reject the narrowing of an int variable.
    plateText(cr, word("SALT"), {16, h * 0.5, w - 32.0, 34}, 16, pal::white, 3);
    shine(cr, 30, 80, 8, 20, 0.7);
}

// Nozzle, collar and body overlap by 4 pixels, and the later part covers the seam. `label` is
// drawn as given, so the callers look it up with word() first.
void sauceBottle(cairo_t* cr, int w, int h, Rgb sauce, const char* label) {
    softShadow(cr, w / 2.0 + 4, h - 10, w * 0.42, 9, 0.3);
    // a squeezy bottle with a pointed nozzle
    cairo_move_to(cr, w / 2.0 - 6, 8);
    cairo_line_to(cr, w / 2.0 + 6, 8);
    cairo_line_to(cr, w / 2.0 + 14, 38);
    cairo_line_to(cr, w / 2.0 - 14, 38);
    cairo_close_path(cr);
    solid(cr, lighter(sauce, 0.1));
    roundRect(cr, w / 2.0 - 30, 34, 60, 22, 8);
    solid(cr, pal::white);
    roundRect(cr, 14, 52, w - 28, h - 66, 30);
    solid(cr, sauce);
    roundRect(cr, 22, h * 0.45, w - 44, 50, 12);
    solid(cr, pal::cream);
    plateText(cr, label, {22, h * 0.45, w - 44.0, 50}, 18, sauce, 3.5, 3);
    shine(cr, 36, 90, 9, 26, 0.6);
}

void platePizza(cairo_t* cr, int w, int h) {
    softShadow(cr, w / 2.0 + 8, h / 2.0 + 14, w * 0.48, h * 0.44, 0.3);
    ellipse(cr, w / 2.0, h / 2.0, w / 2.0 - 6, h / 2.0 - 6);
    solid(cr, pal::white);
    ellipse(cr, w / 2.0, h / 2.0, w / 2.0 - 30, h / 2.0 - 30);
    cairo_set_source_rgba(cr, 0.5, 0.7, 0.85, 0.5);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    pizza(cr, w / 2.0, h / 2.0, w / 2.0 - 40, {true, true, 0.6});
    const double pr = w / 2.0 - 40;
    // Fractions of the pizza's radius, so the pieces move with its size. The farthest centre is
    // about 0.6 out, 66 of 110 pixels on the 300 canvas.
    const double pos[][2] = {{-0.4, -0.3}, {0.35, -0.4}, {0.05, 0.05}, {-0.35, 0.35},
                             {0.4, 0.3},   {0.0, -0.6},  {0.05, 0.6}};
    // i from 0 to 6 picks 5, 6, 1, 6, 1, 6, 5. These are cast to Topping, so reordering that enum
    // changes the pizza; the 7 has to match the rows of `pos`.
    for (int i = 0; i < 7; ++i)
        toppingPiece(cr, static_cast<Topping>(i % 2 ? 6 : (i % 3 ? 1 : 5)), w / 2.0 + pos[i][0] * pr,
                     h / 2.0 + pos[i][1] * pr, 18, 0.6);
    for (int i = 0; i < 5; ++i) {
        blob(cr, w / 2.0 + (i - 2) * 34, h / 2.0 + (i % 2 ? 40 : -30), 9, 3, 0.5, i * 40);
        solid(cr, pal::green);
    }
}

}  // namespace

// The drawing functions are stored here and run later, once per drawing, so word() has to stay
// inside them to be looked up again for each language. A name that another group also uses stops
// artgen before it draws.
void addMainScreen(Manifest& m) {
    m.group("main");
    m.add("main_screenbg.png", 1024, 768, "Full screen, opaque.", titleBackground);
    m.add("Main_title.png", 560, 220,
          "Anchor (0.5, 0.2) at y 464: top at 464 + 0.8 x 220 = 640 < 768; 560 wide stays clear of "
          "the icons at x >= 800.",
          [](cairo_t* cr, int w, int h) {
              roundRect(cr, 20, 120, w - 40, 80, 40);
              solid(cr, pal::red);
              for (int i = 0; i < 9; ++i) {
                  ellipse(cr, 60 + i * 55, 160, 8, 8);
                  fillFlat(cr, pal::white, 0.85);
                  cairo_new_path(cr);
              }
              titleText(cr, "Crustling", w / 2.0, 92, 112, rgb(0xffe27a), rgb(0xf7932f));
              (void)h;
          });
    m.add("Main_salt.png", 100, 150, "w <= 120 so it starts fully off screen at x -60.", saltShaker);
    m.add("Main_pizza_plate.png", 300, 300,
          "At (170, 300) it stays inside the left edge (w <= 340) and clear of the play button.", platePizza);
    m.add("Main_play_btn.png", 200, 200, "A big round target in the middle of the screen.",
          [](cairo_t* cr, int w, int h) {
              roundButton(cr, w, h, pal::red);
              ellipse(cr, w / 2.0, h / 2.0 - 1, w * 0.36, w * 0.36);
              fillFlat(cr, darker(pal::red, 0.15), 0.6);
              cairo_new_path(cr);
          });
    m.add("Main_play.png", 90, 90,
          "Smaller than the button and centred on its own canvas, so the spin stays in place.",
          [](cairo_t* cr, int w, int h) { iconPlay(cr, w / 2.0, h / 2.0, w * 0.78); });
    m.add("Main_red_chilli_sause.png", 130, 190,
          "w <= 248 fits at x 900; 190 tall stays apart from the mustard 200 below.",
          // TRANSLATORS: sauce labels: HOT on the red (spicy) one, YUM on the yellow one.
          [](cairo_t* cr, int w, int h) { sauceBottle(cr, w, h, pal::red, word("HOT")); });
    m.add("Main_mustard.png", 130, 190, "As the chilli bottle.",
          [](cairo_t* cr, int w, int h) { sauceBottle(cr, w, h, pal::mustard, word("YUM")); });
}

}  // namespace art
