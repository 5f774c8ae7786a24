// The window loop's sleep on the X connection, in a real X window (run under
// xvfb-run): it wakes for what the server sends and for what Xlib already
// holds, and sleeps its time out when nothing comes.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "desktop/x11_desktop.h"

// After gtest: Xlib's macros (None, Bool) would break it.
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace {

using Clock = std::chrono::steady_clock;

// How long one wait of `ms` took.
double secondsWaiting(const desk::X11Wait& wait, int ms) {
    const auto start = Clock::now();
    wait.wait(ms);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

class X11WaitTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window_ = SDL_CreateWindow("wait", 0, 0, 64, 64, SDL_WINDOW_SHOWN);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        ASSERT_TRUE(SDL_GetWindowWMInfo(window_, &info));
        ASSERT_EQ(info.subsystem, SDL_SYSWM_X11);
        display_ = info.info.x11.display;
        xwindow_ = info.info.x11.window;
        settle();
    }
    void TearDown() override {
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // Until the window's mapping and exposure have all come and gone.
    void settle() {
        for (int i = 0; i < 20; ++i) {
            XSync(display_, False);
            SDL_PumpEvents();
            SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
            SDL_Delay(10);
        }
    }
    // A client message to the window from a connection of its own, as another
    // program (a window manager, xdotool) would send it.
    void sendFromOutside() {
        Display* other = XOpenDisplay(nullptr);
        ASSERT_NE(other, nullptr);
        XEvent e;
        std::memset(&e, 0, sizeof e);
        e.xclient.type = ClientMessage;
        e.xclient.window = xwindow_;
        e.xclient.message_type = XInternAtom(other, "CRUSTLING_TEST", False);
        e.xclient.format = 32;
        XSendEvent(other, xwindow_, False, NoEventMask, &e);
        XSync(other, False);
        XCloseDisplay(other);
    }

    SDL_Window* window_ = nullptr;
    Display* display_ = nullptr;
    Window xwindow_ = 0;
};

TEST_F(X11WaitTest, SleepsItsTimeWhenNothingComes) {
    desk::X11Wait wait(window_);
    ASSERT_TRUE(wait.usable());
    EXPECT_GE(secondsWaiting(wait, 300), 0.25);
}

TEST_F(X11WaitTest, WakesForWhatTheServerSends) {
    desk::X11Wait wait(window_);
    std::thread sender([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        sendFromOutside();
    });
    const double slept = secondsWaiting(wait, 10000);
    sender.join();
    EXPECT_LT(slept, 5.0);
    // And SDL's next pump still finds it: the wait read nothing off the connection.
    EXPECT_GT(XPending(display_), 0);
}

TEST_F(X11WaitTest, ReturnsAtOnceForEventsXlibAlreadyHolds) {
    desk::X11Wait wait(window_);
    sendFromOutside();
    // Read off the connection into Xlib's queue, where poll() cannot see it.
    XSync(display_, False);
    ASSERT_GT(XEventsQueued(display_, QueuedAlready), 0);
    EXPECT_LT(secondsWaiting(wait, 10000), 5.0);
}

TEST(X11WaitElsewhere, IsInertOffX11) {
    desk::X11Wait none(nullptr);
    EXPECT_FALSE(none.usable());
    EXPECT_LT(secondsWaiting(none, 10000), 5.0);
}

}  // namespace
