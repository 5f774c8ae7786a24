// The canvas in the window, stretched or letterboxed, and the touches
// through it.
#include "desktop/canvas_fit.h"

#include <gtest/gtest.h>

#include "desktop/sdl_input.h"

namespace desk {
namespace {

TEST(CanvasFit, LetterboxKeepsTheShapeCentredAndStretchFillsTheWindow) {
    struct Case {
        int w, h;
        bool letterbox;
        CanvasFit fit;
    };
    const Case cases[] = {
        {1280, 720, false, {0, 0, 1280, 720}},
        {1280, 720, true, {160, 0, 960, 720}},   // bars left and right
        {1280, 1024, true, {0, 32, 1280, 960}},  // bars above and below
        {1024, 768, true, {0, 0, 1024, 768}},    // the canvas's own shape: no bars
        {1366, 768, true, {171, 0, 1024, 768}},  // an odd leftover: the extra pixel on the right
        {0, 0, true, {0, 0, 0, 0}},              // no window yet
    };
    for (const auto& c : cases)
        EXPECT_EQ(fitCanvas(c.w, c.h, {1024, 768}, c.letterbox), c.fit) << c.w << "x" << c.h;
}

TEST(CanvasFit, LetterboxedPointsMapThroughTheCanvas) {
    const CanvasFit fit = fitCanvas(1280, 720, {1024, 768}, true);
    EXPECT_EQ(canvasToDesign(160, 0, fit, {1024, 768}), (eng::Vec2{0, 768}));
    EXPECT_EQ(canvasToDesign(1120, 720, fit, {1024, 768}), (eng::Vec2{1024, 0}));
    EXPECT_EQ(canvasToDesign(640, 360, fit, {1024, 768}), (eng::Vec2{512, 384}));
    // The title's play button (512, 300): 720 - 300 * 720 / 768 = 438.75 down.
    EXPECT_EQ(canvasToDesign(640, 438.75f, fit, {1024, 768}), (eng::Vec2{512, 300}));
    EXPECT_TRUE(fit.contains(160, 0));
    EXPECT_FALSE(fit.contains(159, 300));
    EXPECT_FALSE(fit.contains(1120, 300));
    EXPECT_EQ(clampToCanvas({-20, 800}, {1024, 768}), (eng::Vec2{0, 768}));
}

SDL_Event mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

TEST(CanvasFit, ATouchOnABarIsIgnoredAndOneDraggedOntoItStaysAtTheEdge) {
    SdlInput letterboxed({1024, 768}, true);
    // Down on the left bar: nothing, and nothing after it either.
    EXPECT_TRUE(letterboxed.convert(mouse(SDL_MOUSEBUTTONDOWN, 40, 300), 1280, 720).empty());
    EXPECT_TRUE(letterboxed.convert(mouse(SDL_MOUSEMOTION, 300, 300), 1280, 720).empty());
    EXPECT_TRUE(letterboxed.convert(mouse(SDL_MOUSEBUTTONUP, 300, 300), 1280, 720).empty());
    // Down on the canvas, dragged over the right bar and let go there.
    auto down = letterboxed.convert(mouse(SDL_MOUSEBUTTONDOWN, 640, 360), 1280, 720);
    auto moved = letterboxed.convert(mouse(SDL_MOUSEMOTION, 1260, 800), 1280, 720);
    auto up = letterboxed.convert(mouse(SDL_MOUSEBUTTONUP, 1270, 360), 1280, 720);
    ASSERT_EQ(down.size(), 1u);
    ASSERT_EQ(moved.size(), 1u);
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(down[0].pos, (eng::Vec2{512, 384}));
    EXPECT_EQ(moved[0].pos, (eng::Vec2{1024, 0}));
    EXPECT_EQ(up[0].pos, (eng::Vec2{1024, 384}));
    // Fingers too: a finger on the bar starts nothing.
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.touchId = 1;
    f.tfinger.x = 0.99f;
    f.tfinger.y = 0.5f;
    EXPECT_TRUE(letterboxed.convert(f, 1280, 720).empty());
    // Stretched, the same window's edge is the canvas's edge.
    SdlInput stretched({1024, 768}, false);
    auto edge = stretched.convert(mouse(SDL_MOUSEBUTTONDOWN, 40, 360), 1280, 720);
    ASSERT_EQ(edge.size(), 1u);
    EXPECT_EQ(edge[0].pos, (eng::Vec2{32, 384}));
}

}  // namespace
}  // namespace desk
