// The windowed run on SDL's dummy video driver: SDL events pushed into the
// queue come out of runWindow's loop as the game's touches at their design
// points, as the window's screenshot, as the minimised game's pause, and as
// the close requests the child lock decides on.
#include "desktop/window_loop.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/files/file_utils.h"
#include "engine/picture/picture.h"
#include "tests/desktop/tiny_game.h"

namespace desk {
namespace {

namespace fs = std::filesystem;

// A left button event at window pixels, with y counted from the top. The fields not set stay zero.
SDL_Event mouseButton(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event key(SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint32 type = SDL_KEYDOWN) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    return e;
}

SDL_Event windowEvent(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}

struct WindowLoopTest : test::TinyGameTest {
    std::unique_ptr<SdlWindow> window;
    HeadlessPlan plan;
    fs::path shot =
        fs::temp_directory_path() / ("crustling_window_loop_" + std::to_string(::getpid()) + ".png");

    void SetUp() override {
        TinyGameTest::SetUp();
        // SDL reads this hint when its video starts, so it has to be set before run() opens a
        // window.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        plan.frames = 6;  // a tenth of a second, unless something ends it sooner
    }
    void TearDown() override {
        // The base ends the session first and the window goes after it. Left to the destructors,
        // the window would go first, as a member of the derived class.
        TinyGameTest::TearDown();
        window.reset();
        fs::remove(shot);
    }
    // Opens the window at w x h, starts the game, queues `events` and runs.
    int run(std::vector<SDL_Event> events, int w = 1024, int h = 768, bool childLock = false,
            WindowLook look = {}) {
        window = std::make_unique<SdlWindow>();
        EXPECT_TRUE(window->open("Crustling", 1024, 768, look));
        // Opened at the design size and then resized, so that a test can have any window shape.
        SDL_SetWindowSize(SDL_GetWindowFromID(window->id()), w, h);
        SessionSetup s = setup();
        s.childLock = childLock;
        start(s);
        // Pushed only after the window is open, and all before the loop starts, so the loop finds
        // them waiting in this order.
        for (SDL_Event& e : events) SDL_PushEvent(&e);
        return runWindow(*window, *session, plan, shot.string());
    }
};

TEST_F(WindowLoopTest, AClickAtWindowPixelsReachesTheGameAtItsDesignPoint) {
    // The window is twice the design size: (1024, 936) is the design point (512, 300).
    ASSERT_EQ(run({mouseButton(SDL_MOUSEBUTTONDOWN, 1024, 936), mouseButton(SDL_MOUSEBUTTONUP, 1030, 940)},
                  2048, 1536),
              0);
    ASSERT_EQ(game.heard.size(), 2u);
    EXPECT_EQ(game.heard[0].first, (eng::Vec2{512, 300}));
    // The window is twice the design size, so (1030, 940) halves to (515, 470), and y turned
    // upwards is 768 - 470 = 298.
    EXPECT_EQ(game.heard[1].first, (eng::Vec2{515, 298}));
    EXPECT_EQ(session->tick(), 6) << "the frame limit ends the run";
    EXPECT_EQ(game.steps, 6);
}

// A key pressed and let go.
std::vector<SDL_Event> tap(SDL_Keycode sym) {
    // Two events, so a caller that wants a key held has to push the press and the release itself.
    return {key(sym), key(sym, KMOD_NONE, SDL_KEYUP)};
}

// The pointer starts in the middle, (512, 384), and an arrow moves it 16 units: Right and Up lead
// to (528, 400), where Space presses. Right again, with the finger held, drags it to (544, 400).
TEST_F(WindowLoopTest, ArrowKeysMoveThePointerAndSpaceTouchesWhereItIs) {
    std::vector<SDL_Event> events;
    for (SDL_Keycode k : {SDLK_RIGHT, SDLK_UP}) {
        for (const SDL_Event& e : tap(k)) events.push_back(e);
    }
    events.push_back(key(SDLK_SPACE));
    for (const SDL_Event& e : tap(SDLK_RIGHT)) events.push_back(e);
    events.push_back(key(SDLK_RETURN));  // a second finger key adds no touch
    events.push_back(key(SDLK_SPACE, KMOD_NONE, SDL_KEYUP));
    events.push_back(key(SDLK_RETURN, KMOD_NONE, SDL_KEYUP));
    // The pointer's point is design units whatever the window's size.
    ASSERT_EQ(run(events, 640, 480), 0);
    // A press, a move and one end: two finger keys held together still make a single touch.
    ASSERT_EQ(game.heard.size(), 3u);
    EXPECT_EQ(game.heard[0].first, (eng::Vec2{528, 400}));
    EXPECT_EQ(game.heard[1].first, (eng::Vec2{544, 400}));
    EXPECT_EQ(game.heard[2].first, (eng::Vec2{544, 400}));
}

SDL_Event controllerButton(Uint8 button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = button;
    return e;
}

// An axis keeps its last value until another event changes it, so one event stands for a stick
// held over.
SDL_Event controllerAxis(Uint8 axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = axis;
    e.caxis.value = value;
    return e;
}

TEST_F(WindowLoopTest, AGameControllersDpadStickAndAButtonPlayLikeTheKeys) {
    // The d-pad steps like the arrows; A holds the finger; the stick, pushed right,
    // drags it on while the frames pass.
    plan.frames = 12;
    // Neither A nor the stick is let go, so the drag goes on until the frame limit.
    std::vector<SDL_Event> events{controllerButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true),
                                  controllerButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false),
                                  controllerButton(SDL_CONTROLLER_BUTTON_A, true),
                                  controllerAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767)};
    ASSERT_EQ(run(events), 0);
    // Only a lower bound, as the number of moves depends on how the frames fall. The direction is
    // checked instead: x grows from 528 and y stays.
    ASSERT_GE(game.heard.size(), 2u);
    EXPECT_EQ(game.heard[0].first, (eng::Vec2{528, 384}));
    EXPECT_GT(game.heard.back().first.x, 528) << "the stick dragged the finger to the right";
    EXPECT_EQ(game.heard.back().first.y, 384);
}

// The mouse takes over from the keyboard. The game hears two whole touches one after the other,
// never two fingers at once.
TEST_F(WindowLoopTest, ARealClickEndsTheKeysTouchFirst) {
    std::vector<SDL_Event> events{key(SDLK_SPACE), mouseButton(SDL_MOUSEBUTTONDOWN, 100, 668),
                                  key(SDLK_SPACE, KMOD_NONE, SDL_KEYUP),
                                  mouseButton(SDL_MOUSEBUTTONUP, 100, 668)};
    ASSERT_EQ(run(events), 0);
    ASSERT_EQ(game.heard.size(), 4u);
    EXPECT_EQ(game.heard[0].first, (eng::Vec2{512, 384}));
    EXPECT_EQ(game.heard[1].first, (eng::Vec2{512, 384})) << "the key's touch ends where it was";
    // Window y 668 is 768 - 668 = 100 in design units.
    EXPECT_EQ(game.heard[2].first, (eng::Vec2{100, 100}));
    EXPECT_EQ(game.heard[3].first, (eng::Vec2{100, 100})) << "the late Space up ends nothing";
}

TEST_F(WindowLoopTest, LetterboxedAClickMapsThroughTheCanvasAndOneOnABarIsIgnored) {
    // 1280x720 letterboxed: the canvas is 960x720 at x 160.
    std::vector<SDL_Event> events{
        mouseButton(SDL_MOUSEBUTTONDOWN, 100, 300), mouseButton(SDL_MOUSEBUTTONUP, 100, 300),
        mouseButton(SDL_MOUSEBUTTONDOWN, 640, 360), mouseButton(SDL_MOUSEBUTTONUP, 1120, 0)};
    WindowLook look;
    look.letterbox = true;
    ASSERT_EQ(run(events, 1280, 720, false, look), 0);
    ASSERT_EQ(game.heard.size(), 2u);
    // The canvas is scaled by 720 / 768 = 0.9375. Pixel (640, 360) is 480 into the canvas, 480 /
    // 0.9375 = 512, and 360 / 0.9375 = 384 from the top. The click at x 100 lies on the left bar,
    // and neither its press nor its release is heard.
    EXPECT_EQ(game.heard[0].first, (eng::Vec2{512, 384}));
    // Pixel (1120, 0) is the canvas's top right corner: (1120 - 160) / 0.9375 = 1024, with y at
    // the full 768.
    EXPECT_EQ(game.heard[1].first, (eng::Vec2{1024, 768}));
}

TEST_F(WindowLoopTest, F12WritesWhatTheWindowShowsAtItsSize) {
    ASSERT_EQ(run({key(SDLK_F12)}, 640, 480), 0);
    ASSERT_TRUE(fs::exists(shot));
    auto bytes = eng::readFile(shot.string());
    ASSERT_TRUE(bytes);
    // Decoding the file shows that it is a whole PNG. Its size must be the window's, not the
    // 1024x768 of the design.
    eng::TexturePtr picture = eng::decodePng(bytes->data(), bytes->size(), "shot.png");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 640);
    EXPECT_EQ(picture->height, 480);
}

TEST_F(WindowLoopTest, MinimisedTheGameAndItsMusicStand) {
    ASSERT_EQ(run({windowEvent(SDL_WINDOWEVENT_MINIMIZED)}), 0);
    EXPECT_TRUE(session->inBackground());
    // The event was waiting before the first frame, so the game never took a step, yet the run
    // still came to its end.
    EXPECT_EQ(game.steps, 0);
    EXPECT_FALSE(sound().musicSounding());
    EXPECT_TRUE(sound().isPaused(game.effect));
}

// Tells a quit from a run that was left alone by the tick reached: below the limit of 6 frames
// something ended it, at 6 nothing did.
TEST_F(WindowLoopTest, ClosingQuitsUnlessTheChildLockHoldsWhereCtrlShiftQStillDoes) {
    struct Case {
        const char* what;
        bool childLock;
        SDL_Event event;
        bool quits;  // before the frame limit
    };
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    const Case cases[] = {
        {"the window closed", false, windowEvent(SDL_WINDOWEVENT_CLOSE), true},
        {"the program asked to quit", false, quit, true},
        {"the window closed under the lock", true, windowEvent(SDL_WINDOWEVENT_CLOSE), false},
        {"Ctrl+Shift+Q under the lock", true, key(SDLK_q, KMOD_LCTRL | KMOD_LSHIFT), true},
        {"Ctrl+Shift+Q without it is nothing", false, key(SDLK_q, KMOD_LCTRL | KMOD_LSHIFT), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run({c.event}, 1024, 768, c.childLock), 0) << c.what;
        if (c.quits) {
            EXPECT_LT(session->tick(), 6) << c.what;
        } else {
            EXPECT_EQ(session->tick(), 6) << c.what;
        }
        // The next run() replaces the window before the session, so both are let go here in the
        // order TearDown uses.
        session.reset();
        window.reset();
    }
}

}  // namespace
}  // namespace desk
