// The program's window on SDL's dummy video driver: its title and size, and
// how the 1024x768 frame fills whatever size it has.
#include "desktop/sdl_window.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "engine/files/file_utils.h"
#include "engine/picture/picture.h"

namespace desk {
namespace {

namespace fs = std::filesystem;

// Builds a frame at the design size by asking `colour` for each pixel, with y counted from the
// top. Colours are 0xAARRGGBB, so 0xffff0000 is solid red.
eng::Texture frameOf(const std::function<uint32_t(int, int)>& colour) {
    eng::Texture t;
    t.width = 1024;
    t.height = 768;
    t.setOpaque(true);
    t.pixels().resize(size_t(t.width) * size_t(t.height));
    for (int y = 0; y < t.height; ++y)
        for (int x = 0; x < t.width; ++x) t.pixels()[size_t(y) * 1024 + size_t(x)] = colour(x, y);
    return t;
}

// Opens a new window for each test and gives it a scratch picture whose name holds the process id,
// so test processes running side by side do not share the file.
struct SdlWindowTest : testing::Test {
    SdlWindow window;
    fs::path shot = fs::temp_directory_path() / ("crustling_window_" + std::to_string(::getpid()) + ".png");

    // Whatever display there is, the dummy driver takes any window size.
    void SetUp() override {
        // SDL reads this hint when its video part starts, so it has to be set before open.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_TRUE(window.open("Crustling", 1024, 768));
    }
    void TearDown() override { fs::remove(shot); }

    // Finds the SDL window behind the wrapper by its id, so tests can ask SDL directly; null if
    // SDL knows no such window.
    SDL_Window* sdl() const { return SDL_GetWindowFromID(window.id()); }

    // What the window shows after presenting `frame` at w x h.
    eng::TexturePtr shown(const eng::Texture& frame, int w, int h) {
        // The resize comes first, so present draws at the new size. The picture it writes is then
        // read back and decoded; a missing file gives null, which callers check before looking at
        // pixels.
        SDL_SetWindowSize(sdl(), w, h);
        window.present(frame, shot.string());
        auto bytes = eng::readFile(shot.string());
        if (!bytes) return nullptr;
        return eng::decodePng(bytes->data(), bytes->size(), "window.png");
    }
};

uint32_t at(const eng::Texture& t, int x, int y) {
    return t.pixels()[size_t(y) * size_t(t.width) + size_t(x)] & 0xffffffu;
}

TEST_F(SdlWindowTest, OpensTitledAtTheDesignSizeAndResizable) {
    ASSERT_NE(sdl(), nullptr);
    EXPECT_STREQ(SDL_GetWindowTitle(sdl()), "Crustling");
    int w = 0, h = 0;
    window.size(w, h);
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(h, 768);
    EXPECT_TRUE(SDL_GetWindowFlags(sdl()) & SDL_WINDOW_RESIZABLE);
}

TEST_F(SdlWindowTest, TheFrameIsStretchedToTheWindowOnEachAxis) {
    // Red left quarter; of the rest, green top quarter and blue below.
    const uint32_t red = 0xffff0000u, green = 0xff00ff00u, blue = 0xff0000ffu;
    eng::Texture frame = frameOf([&](int x, int y) { return x < 256 ? red : y < 192 ? green : blue; });
    struct Case {
        int w, h;
    };
    for (Case c : {Case{600, 300}, Case{1024, 768}, Case{1600, 500}, Case{400, 900}}) {
        eng::TexturePtr t = shown(frame, c.w, c.h);
        ASSERT_TRUE(t) << c.w << "x" << c.h;
        ASSERT_EQ(t->width, c.w);
        ASSERT_EQ(t->height, c.h);
        const int qx = c.w / 4, qy = c.h / 4;
        struct Point {
            int x, y;
            uint32_t colour;
        };
        const Point points[] = {
            {0, 0, red & 0xffffffu},
            {qx - 3, c.h - 1, red & 0xffffffu},
            {qx + 3, 0, green & 0xffffffu},
            {c.w - 1, qy - 3, green & 0xffffffu},
            {qx + 3, qy + 3, blue & 0xffffffu},
            {c.w - 1, c.h - 1, blue & 0xffffffu},
        };
        for (const Point& p : points) {
            EXPECT_EQ(at(*t, p.x, p.y), p.colour)
                << "at " << p.x << "," << p.y << " in " << c.w << "x" << c.h;
        }
    }
}

TEST_F(SdlWindowTest, StretchingFiltersLinearly) {
    // One-pixel stripes: nearest-pixel scaling would show only black and white.
    eng::Texture frame = frameOf([](int x, int) { return x % 2 ? 0xffffffffu : 0xff000000u; });
    eng::TexturePtr t = shown(frame, 1000, 700);
    ASSERT_TRUE(t);
    int greys = 0;
    for (int x = 0; x < t->width; ++x) {
        uint32_t g = at(*t, x, 350) & 0xff;
        if (g > 40 && g < 215) ++greys;
    }
    EXPECT_GT(greys, t->width / 4);
}

TEST(SdlWindowLook, StartsFullScreenOrWithoutAPointerWhenAskedAndF11StillToggles) {
    struct Case {
        WindowLook look;
        bool fullscreen;
        int cursor;
    };
    for (const Case& c : {Case{{}, false, SDL_ENABLE}, Case{{true, false}, true, SDL_ENABLE},
                          Case{{false, true}, false, SDL_DISABLE}, Case{{true, true}, true, SDL_DISABLE}}) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SdlWindow window;
        ASSERT_TRUE(window.open("Crustling", 1024, 768, c.look));
        SDL_Window* sdl = SDL_GetWindowFromID(window.id());
        // SDL_WINDOW_FULLSCREEN_DESKTOP holds more than one bit, the plain full-screen bit among
        // them, so either full-screen mode counts here.
        auto full = [&] { return (SDL_GetWindowFlags(sdl) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; };
        EXPECT_EQ(full(), c.fullscreen) << c.look.fullscreen << c.look.hideCursor;
        EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), c.cursor) << c.look.fullscreen << c.look.hideCursor;
        window.toggleFullscreen();
        EXPECT_EQ(full(), !c.fullscreen);
        window.toggleFullscreen();
        EXPECT_EQ(full(), c.fullscreen);
        int w = 0, h = 0;
        // Two toggles have brought the window back to how it started, so a case that opened full
        // screen needs one more to leave it before its own size can be measured.
        if (c.fullscreen) window.toggleFullscreen();
        window.size(w, h);
        EXPECT_EQ(w, 1024) << "out of full screen, the window has its own size";
        EXPECT_EQ(h, 768);
    }
}

// SDL stops the screensaver when video starts, unless the window is told it may run.
TEST(SdlWindowLook, TheScreensaverRunsOnlyWhenAllowed) {
    for (const bool allowed : {true, false, true}) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SdlWindow window;
        WindowLook look;
        look.allowScreensaver = allowed;
        ASSERT_TRUE(window.open("Crustling", 1024, 768, look));
        EXPECT_EQ(SDL_IsScreenSaverEnabled() == SDL_TRUE, allowed) << allowed;
    }
}

// Full screen and back: the window returns to the size it had, and draws at it.
TEST_F(SdlWindowTest, FullScreenTwiceGivesTheWindowedSizeBack) {
    // A size other than the one it was opened with, so falling back to 1024x768 would be noticed.
    SDL_SetWindowSize(sdl(), 800, 600);
    window.toggleFullscreen();
    window.toggleFullscreen();
    int w = 0, h = 0;
    window.size(w, h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    EXPECT_FALSE(SDL_GetWindowFlags(sdl()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    window.present(frameOf([](int, int) { return 0xff336699u; }), shot.string());
    auto bytes = eng::readFile(shot.string());
    ASSERT_TRUE(bytes);
    eng::TexturePtr t = eng::decodePng(bytes->data(), bytes->size(), "window.png");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width, 800);
    EXPECT_EQ(t->height, 600);
}

TEST(SdlWindowNoDisplay, AWindowNobodyCanSeeIsNoWindow) {
    // No display named and no driver asked for: SDL would fall back to its
    // off-screen driver, which the program must not take for a window.
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    ::unsetenv("SDL_VIDEODRIVER");
    // An earlier test in the same process may have left the hint on the dummy driver, which would
    // defeat the check.
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    SdlWindow window;
    if (window.open("Crustling", 1024, 768)) {
        // A machine with a screen of its own (KMSDRM) may still open one.
        std::string driver = SDL_GetCurrentVideoDriver();
        EXPECT_NE(driver, "offscreen");
        EXPECT_NE(driver, "dummy");
    } else {
        EXPECT_FALSE(window.isOpen());
    }
}

TEST_F(SdlWindowTest, ChangedRectanglesSendOnlyThosePixels) {
    const uint32_t red = 0xffff0000u, blue = 0xff0000ffu, white = 0xffffffffu;
    // A full red frame first, so pixels left alone by the next call can be told from its white
    // ones. Window and frame are the same size, so nothing is blended and the borders can be
    // checked to the pixel.
    ASSERT_TRUE(shown(frameOf([&](int, int) { return red; }), 1024, 768));
    // The next frame differs everywhere, but only two rectangles are said to have changed.
    auto inside = [](int x, int y) {
        return (x >= 100 && x < 300 && y >= 50 && y < 150) || (x >= 700 && x < 720 && y >= 500 && y < 700);
    };
    eng::Texture next = frameOf([&](int x, int y) { return inside(x, y) ? blue : white; });
    // Given as x, y, width, height: 100 + 200 makes 299 the last column of the first, and 700 + 20
    // makes 719 that of the second. They must match `inside`.
    const std::vector<SDL_Rect> changed{{100, 50, 200, 100}, {700, 500, 20, 200}};
    window.present(next, shot.string(), &changed);
    auto bytes = eng::readFile(shot.string());
    ASSERT_TRUE(bytes);
    eng::TexturePtr t = eng::decodePng(bytes->data(), bytes->size(), "window.png");
    ASSERT_TRUE(t);
    EXPECT_EQ(at(*t, 100, 50), blue & 0xffffffu);
    EXPECT_EQ(at(*t, 299, 149), blue & 0xffffffu);
    EXPECT_EQ(at(*t, 700, 500), blue & 0xffffffu) << "the second rectangle";
    EXPECT_EQ(at(*t, 719, 699), blue & 0xffffffu);
    EXPECT_EQ(at(*t, 99, 50), red & 0xffffffu) << "left of it: the frame before";
    EXPECT_EQ(at(*t, 100, 150), red & 0xffffffu) << "below it";
    EXPECT_EQ(at(*t, 720, 600), red & 0xffffffu) << "right of the second";
    EXPECT_EQ(at(*t, 500, 300), red & 0xffffffu) << "between the two";
}

}  // namespace
}  // namespace desk
