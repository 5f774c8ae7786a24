// The frame loop one step at a time over a stand-in shell: a clock the test
// moves, input it hands in at the next poll, and the presents it was asked for.
#include "desktop/frame_loop.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/director/director.h"
#include "engine/scene/sprite.h"
#include "tests/core-support/recording_renderer.h"
#include "tests/desktop/tiny_game.h"

namespace desk {
namespace {

using T = StepEvent::Type;
// The length of one tick in seconds. Sixty make a second, as the half second of 30 ticks below
// shows.
constexpr double kTick = FrameClock::kTick;

// Stands in for the window and the real clock. `step()` calls back into it for the time, the input
// and the presents, and it records what it was asked. Time stands still unless a test moves
// `clock`, so the number of ticks owed is exact.
struct FakeShell : FrameShell {
    struct Shown {
        bool whole;
        std::vector<eng::Rect> damage;
        std::string screenshot;
        // False when the frame itself was not painted again and the present is for the shell's
        // overlay.
        bool drawn = true;
    };
    double clock = 0;
    std::vector<StepEvent> pending;  // handed in at the next poll
    bool overlayMoves = false;       // its pointer moves at the next poll
    std::vector<int64_t> polledAt;   // the session's tick at each poll
    std::vector<Shown> shown;
    int fullscreens = 0;

    double now() override { return clock; }
    void poll(FrameLoop& loop) override {
        // Noted before the input is handed over, so it tells how many ticks the loop ran to catch
        // up before it listened.
        polledAt.push_back(loop.session().tick());
        for (const StepEvent& e : pending) loop.input(e);
        // An event is handed in once; without this it would come back at each later step.
        pending.clear();
        // Reads the flag and clears it in one go, so one request moves the overlay at a single
        // poll.
        if (std::exchange(overlayMoves, false)) loop.overlayChanged();
    }
    void present(const FramePainter::Painted& p, const std::string& screenshot) override {
        // Keeps copies, since the tests look at them after the step has returned.
        shown.push_back({p.whole, p.damage, screenshot, p.drawn});
    }
    void toggleFullscreen() override { ++fullscreens; }
};

struct FrameLoopTest : test::TinyGameTest {
    FakeShell shell;
    HeadlessPlan plan;
    std::unique_ptr<FrameLoop> loop;
    eng::Sprite* box = nullptr;  // 20x20 at (100, 100), for the frames to change
    const std::string windowShot = "/tmp/window-shot.png";

    void TearDown() override {
        // The loop was built on the session and the shell, so it has to go before the base class
        // clears up.
        loop.reset();
        TinyGameTest::TearDown();
    }
    // `start` has to come first, as it provides the session and the running scene used here. The
    // box joins the scene before the loop starts, so it is already part of the first frame. A test
    // that changes `game` or `plan` does so before calling this.
    void begin(SessionSetup s) {
        start(s);
        box = eng::Sprite::createWithTexture(eng::test::solidTexture(20, 20));
        box->setPosition(100, 100);
        eng::Director::getInstance()->getRunningScene()->addChild(box);
        loop = std::make_unique<FrameLoop>(*session, plan, shell, windowShot);
        loop->start();
    }
    void begin() { begin(setup()); }
    // One step after `seconds` of real time; false once the run is over.
    bool frame(double seconds = kTick, std::vector<StepEvent> input = {}) {
        // The clock moves before the step, so the step finds `seconds` of new time to account for
        // and `input` waiting at its poll.
        shell.clock += seconds;
        shell.pending = std::move(input);
        return loop->step();
    }
    static StepEvent in(T type, eng::Vec2 p = {}) { return {0, type, p, {}}; }
};

TEST_F(FrameLoopTest, EachStepRunsTheTicksTheTimeOwesWithInputAfterTheCatchUp) {
    begin();
    struct Step {
        double seconds;
        int64_t polledAt, tickAfter;
    };
    // Time short of a tick is carried over, so two halves make one. In the stall, 16 ticks run in
    // place of 600: 15 bring the session to 20 before the poll, and the last, after the input, to
    // 21.
    const Step steps[] = {
        {kTick, 0, 1},       // one tick: input first, then the tick
        {kTick / 2, 1, 1},   // not yet due
        {kTick / 2, 1, 2},   // the rest of it
        {3 * kTick, 4, 5},   // two owed ticks run before the input, the third after
        {0, 5, 5},           // no time, no tick
        {10.0, 5 + 15, 21},  // a stall: a quarter second (and the one-tick sleep asked for)
    };
    for (const Step& s : steps) {
        ASSERT_TRUE(frame(s.seconds));
        EXPECT_EQ(shell.polledAt.back(), s.polledAt) << "after " << s.seconds;
        EXPECT_EQ(session->tick(), s.tickAfter) << "after " << s.seconds;
        EXPECT_EQ(game.steps, session->tick()) << "every tick steps the game";
    }
    // The stand-in game changes every step: the loop never sleeps past the next tick.
    EXPECT_LE(loop->sleepSeconds(), kTick + 1e-9);
}

TEST_F(FrameLoopTest, ALongSleepTheLoopAskedForCountsInFull) {
    game.scheduled = false;  // nothing changes by itself: the loop sleeps its longest
    begin();
    ASSERT_TRUE(frame());
    ASSERT_DOUBLE_EQ(loop->sleepSeconds(), kLongestSleep);
    const int64_t before = session->tick();
    // The catch-up limit grows by the sleep the loop asked for. With the quarter second alone,
    // just 15 of these 30 ticks would run and the game would fall behind the clock at each long
    // sleep.
    ASSERT_TRUE(frame(kLongestSleep));
    EXPECT_EQ(session->tick() - before, 30) << "half a second asleep is 30 ticks, past the usual catch-up";
}

TEST_F(FrameLoopTest, ShellTouchesReachTheGameInDesignUnits) {
    begin();
    frame();
    // Two events in one poll must both arrive, in order. The fractions are exact in a float, so
    // the points can be compared for equality.
    frame(kTick, {in(T::Down, {512, 300}), in(T::Move, {520.5f, 310.25f})});
    frame(kTick, {in(T::Up, {530, 320})});
    frame();
    ASSERT_EQ(game.heard.size(), 3u);
    EXPECT_EQ(game.heard[0].first, (eng::Vec2{512, 300}));
    EXPECT_EQ(game.heard[1].first, (eng::Vec2{520.5f, 310.25f}));
    EXPECT_EQ(game.heard[2].first, (eng::Vec2{530, 320}));
}

TEST_F(FrameLoopTest, TheShellsOverlayMovingIsPresentedWithoutRedrawingTheFrame) {
    game.scheduled = false;
    begin();
    ASSERT_TRUE(frame());
    ASSERT_EQ(shell.shown.size(), 1u);
    shell.overlayMoves = true;
    frame();
    ASSERT_EQ(shell.shown.size(), 2u) << "the pointer moved over a still frame";
    // Not drawn, not whole and without damage: the frame's pixels are as they were, and the shell
    // just has to put its pointer in the new place.
    EXPECT_FALSE(shell.shown[1].drawn);
    EXPECT_FALSE(shell.shown[1].whole);
    EXPECT_TRUE(shell.shown[1].damage.empty());
    frame();
    EXPECT_EQ(shell.shown.size(), 2u) << "once";
}

TEST_F(FrameLoopTest, OnlyWhatChangedIsPresented) {
    game.scheduled = false;
    begin();
    ASSERT_TRUE(frame());
    ASSERT_EQ(shell.shown.size(), 1u);
    EXPECT_TRUE(shell.shown[0].whole) << "the first frame is shown whole";
    EXPECT_EQ(shell.shown[0].screenshot, "");

    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(shell.shown.size(), 1u) << "a frame like the one shown is not presented again";

    box->setPosition(300, 100);
    frame();
    ASSERT_EQ(shell.shown.size(), 2u);
    // A reference into the vector, good until the next present is added; the checks on it must
    // stay before the next `frame()`.
    const FakeShell::Shown& moved = shell.shown[1];
    EXPECT_FALSE(moved.whole);
    ASSERT_FALSE(moved.damage.empty());
    float area = 0;
    bool oldPlace = false, newPlace = false;
    for (const eng::Rect& r : moved.damage) {
        // Overlapping rectangles are counted twice, so the sum is at least the area really
        // covered. The box needs 400 units in each of its two places, far below the limit of
        // 98304.
        area += r.size.width * r.size.height;
        oldPlace = oldPlace || r.containsPoint({100, 100});
        newPlace = newPlace || r.containsPoint({300, 100});
    }
    EXPECT_TRUE(oldPlace && newPlace) << "where the box was and where it is";
    EXPECT_LT(area, 1024 * 768 / 8) << "and little else";

    loop->redraw();  // the window was exposed
    frame();
    ASSERT_EQ(shell.shown.size(), 3u);
    EXPECT_TRUE(shell.shown[2].whole);

    frame(kTick, {in(T::WindowShot)});
    ASSERT_EQ(shell.shown.size(), 4u);
    EXPECT_TRUE(shell.shown[3].whole);
    EXPECT_EQ(shell.shown[3].screenshot, windowShot);
    // Something has to change, or the next frame would not be presented and there would be no
    // fifth entry to look at.
    box->setPosition(400, 100);
    frame();
    ASSERT_EQ(shell.shown.size(), 5u);
    EXPECT_EQ(shell.shown[4].screenshot, "") << "one shot per request";
}

TEST_F(FrameLoopTest, InTheBackgroundTheGameMusicAndPresentsStopUntilForeground) {
    begin();
    for (int i = 0; i < 30; ++i) frame();
    ASSERT_TRUE(sound().musicSounding());
    frame(kTick, {in(T::Background)});
    EXPECT_TRUE(session->inBackground());
    EXPECT_FALSE(sound().musicSounding());
    EXPECT_TRUE(sound().isPaused(game.effect));
    EXPECT_DOUBLE_EQ(loop->sleepSeconds(), kBackgroundSleep);
    const int steps = game.steps;
    const size_t shown = shell.shown.size();
    // A change on screen that would cause a present if the loop were still painting.
    box->setPosition(600, 600);
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(frame(kBackgroundSleep));
    EXPECT_EQ(game.steps, steps) << "the game stands";
    EXPECT_EQ(shell.shown.size(), shown) << "nothing is presented";

    frame(kTick, {in(T::Foreground)});
    EXPECT_TRUE(sound().musicSounding());
    ASSERT_EQ(shell.shown.size(), shown + 1);
    EXPECT_TRUE(shell.shown.back().whole) << "back from hiding, all of it is shown";
    frame();
    EXPECT_GT(game.steps, steps);
}

TEST_F(FrameLoopTest, TheShellsRequestsAndTheChildLock) {
    struct Case {
        bool childLock;
        T request;
        bool runs;
    };
    // With the lock on, Close is ignored and ParentQuit ends the run; with it off, the other way
    // round. `runs` is what `step()` should return.
    const Case cases[] = {
        {false, T::Close, false},     {true, T::Close, true},  // the lock keeps the window open
        {true, T::ParentQuit, false}, {false, T::ParentQuit, true},
        {false, T::Quit, false},      {true, T::Quit, false},       // a script's quit always ends it
        {false, T::FullScreen, true}, {true, T::FullScreen, true},  // a locked game keeps its screen
    };
    for (const Case& c : cases) {
        SessionSetup s = setup();
        s.childLock = c.childLock;
        begin(s);
        // The shell lives on from row to row, while the session and the loop are made anew.
        shell.fullscreens = 0;
        ASSERT_TRUE(frame());
        const int64_t tick = session->tick();
        EXPECT_EQ(frame(kTick, {in(c.request)}), c.runs) << int(c.request) << " lock " << c.childLock;
        // The step owes one tick, and input comes before it. A request that ends the run therefore
        // leaves the count where it was, and an ignored one lets the tick run.
        EXPECT_EQ(session->tick(), c.runs ? tick + 1 : tick) << "no tick after the quit";
        EXPECT_EQ(shell.fullscreens, c.request == T::FullScreen && !c.childLock ? 1 : 0);
        EXPECT_EQ(loop->finish(), 0);
        // The loop goes first, because it refers to the session.
        loop.reset();
        session.reset();
    }
}

TEST_F(FrameLoopTest, TheAutoplayerTakesTheTicksAndEndsTheRunWithItsCode) {
    std::vector<int64_t> looked;
    // Asked before each tick: nullopt lets the run go on, and a number ends it with that exit
    // code.
    plan.driver = [&](Session& s) -> std::optional<int> {
        looked.push_back(s.tick());
        if (s.tick() == 8) return 3;
        return std::nullopt;
    };
    begin();
    ASSERT_TRUE(frame(2 * kTick));
    // The player's touches and back key would get in its way; going away still counts.
    ASSERT_TRUE(frame(kTick, {in(T::Down, {512, 300}), in(T::Up, {512, 300}), in(T::KeyBack)}));
    ASSERT_TRUE(frame(kTick, {in(T::Background)}));
    EXPECT_TRUE(session->inBackground());
    ASSERT_TRUE(frame(kTick, {in(T::Foreground)}));
    EXPECT_LE(loop->sleepSeconds(), kTick + 1e-9) << "the autoplayer looks at every tick";
    // The limit of 100 makes a run that does not end fail the checks below and not hang the test.
    int frames = 0;
    while (frame() && frames < 100) ++frames;
    EXPECT_EQ(game.heard.size(), 0u);
    // One look at each tick count, with none skipped or repeated by the catch-up or the time in
    // the background. At 8 the driver answers, so no ninth tick runs.
    EXPECT_EQ(looked, (std::vector<int64_t>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(session->tick(), 8);
    EXPECT_EQ(loop->finish(), 3);
    EXPECT_FALSE(frame()) << "a finished run stays finished";
}

TEST_F(FrameLoopTest, AScriptPlaysOnItsStepsAndTheFrameLimitEndsTheRun) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("crustling_frame_loop_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    game.scheduled = false;
    // Steps 5, 6, 7 and 9.
    const ParsedScript script = parseScript("0.0833 dump " + (dir / "at5.json").string() +
                                            "\n0.1 down 200 200\n0.1167 up 200 200\n0.15 shot " +
                                            (dir / "missing" / "shot.png").string() + "\n");
    // Times are rounded to the nearest step at 60 a second: 0.0833 gives 4.998 and becomes 5,
    // 0.1167 gives 7.002 and becomes 7.
    ASSERT_FALSE(script.error) << script.error->describe();
    plan.events = ScriptEvents(script.script);
    // Past the script's last step, 9, so all its lines are played before the limit ends the run.
    plan.frames = 12;
    begin();
    ASSERT_TRUE(frame());
    // Nothing changes by itself: the loop sleeps until the script's next line.
    EXPECT_NEAR(loop->sleepSeconds(), 5 * kTick, 1e-9);
    int frames = 0;
    while (frame() && frames < 100) ++frames;
    EXPECT_EQ(session->tick(), 12);
    EXPECT_TRUE(fs::exists(dir / "at5.json"));
    EXPECT_EQ(game.heard.size(), 2u) << "the script's touches reach the game";
    // The folder "missing" was not made, so the shot fails. The run still goes on to its limit,
    // and the failure shows in the exit code.
    EXPECT_EQ(loop->finish(), 1) << "the shot could not be written";
    fs::remove_all(dir);
}

}  // namespace
}  // namespace desk
