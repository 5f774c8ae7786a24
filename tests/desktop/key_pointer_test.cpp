// The keyboard pointer: one press a step, a held key gliding faster and
// faster, the canvas's edges, the finger keys as one touch, and when it
// shows and hides.
#include "desktop/key_pointer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace desk {
namespace {

using Dir = KeyPointer::Dir;
using Finger = KeyPointer::Finger;
using T = StepEvent::Type;

std::string shown(const std::vector<StepEvent>& events) {
    std::string out;
    for (const StepEvent& e : events) {
        out += e.type == T::Down ? "down" : e.type == T::Move ? "move" : e.type == T::Up ? "up" : "?";
        out += " " + std::to_string(int(e.pos.x)) + "," + std::to_string(int(e.pos.y)) + "; ";
    }
    return out;
}

TEST(KeyPointer, StartsHiddenAtTheCentreAndEachTapMovesOneStep) {
    KeyPointer p;
    std::vector<StepEvent> out;
    EXPECT_FALSE(p.visible());
    EXPECT_EQ(p.position(), (eng::Vec2{512, 384}));
    const struct {
        Dir dir;
        eng::Vec2 to;
    } taps[] = {
        {Dir::Right, {528, 384}}, {Dir::Up, {528, 400}}, {Dir::Left, {512, 400}}, {Dir::Down, {512, 384}}};
    double t = 0;
    for (const auto& tap : taps) {
        p.press(tap.dir, t, out);
        p.release(tap.dir, t + 0.1, out);  // let go before the glide begins
        t += 1;
        EXPECT_EQ(p.position(), tap.to);
    }
    EXPECT_TRUE(p.visible()) << "a key shows it";
    EXPECT_TRUE(out.empty()) << "with the finger up it only moves: " << shown(out);
    EXPECT_FALSE(p.gliding());
}

TEST(KeyPointer, AHeldKeyGlidesAfterADelayAndSpeedsUp) {
    // The distance held for t seconds, whatever the frames in between.
    auto travelled = [](double seconds, double frame) {
        KeyPointer p({100000, 768});
        std::vector<StepEvent> out;
        p.press(Dir::Right, 0, out);
        for (double t = frame; t < seconds + 1e-9; t += frame) p.advance(t, out);
        return p.position().x - 50000;
    };
    EXPECT_FLOAT_EQ(travelled(KeyPointer::kHoldDelay, 1.0 / 60), KeyPointer::kStep)
        << "only the step at first";
    // Speed over the half second after the delay, then over the next.
    const double a =
        travelled(KeyPointer::kHoldDelay + 0.5, 1.0 / 60) - travelled(KeyPointer::kHoldDelay, 1.0 / 60);
    const double b =
        travelled(KeyPointer::kHoldDelay + 1, 1.0 / 60) - travelled(KeyPointer::kHoldDelay + 0.5, 1.0 / 60);
    EXPECT_GT(a, KeyPointer::kGlideStart * 0.5);
    EXPECT_GT(b, a * 1.3) << "holding speeds it up";
    // At the top speed it stops speeding up.
    const double c = travelled(4, 1.0 / 60) - travelled(3, 1.0 / 60);
    EXPECT_NEAR(c, KeyPointer::kGlideMax, 1);
    // A slow machine's frames come to the same place.
    EXPECT_NEAR(travelled(2, 1.0 / 60), travelled(2, 0.25), 0.05);
}

TEST(KeyPointer, TwoKeysGoDiagonallyAndOppositeKeysCancel) {
    KeyPointer p({100000, 100000});
    std::vector<StepEvent> out;
    p.press(Dir::Right, 0, out);
    p.press(Dir::Up, 0, out);
    const eng::Vec2 start = p.position();
    p.advance(2, out);
    const eng::Vec2 moved = p.position() - start;
    EXPECT_GT(moved.x, 100);
    EXPECT_NEAR(moved.x, moved.y, 0.05);
    const eng::Vec2 diagonal = p.position();
    p.press(Dir::Left, 2, out);
    const eng::Vec2 before = p.position();
    EXPECT_FLOAT_EQ(before.x, diagonal.x - KeyPointer::kStep) << "a new key still steps";
    p.advance(3, out);
    EXPECT_FLOAT_EQ(p.position().x, before.x) << "left and right held cancel";
    EXPECT_GT(p.position().y, before.y + 500);
}

TEST(KeyPointer, StaysOnTheCanvas) {
    KeyPointer p;
    std::vector<StepEvent> out;
    const struct {
        Dir dir;
        eng::Vec2 corner;
    } edges[] = {{Dir::Left, {0, 384}}, {Dir::Down, {0, 0}}, {Dir::Right, {1024, 0}}, {Dir::Up, {1024, 768}}};
    double t = 0;
    for (const auto& e : edges) {
        p.press(e.dir, t, out);
        p.advance(t + 10, out);
        p.release(e.dir, t + 10, out);
        t += 20;
        EXPECT_EQ(p.position(), e.corner);
    }
    // Held against the edge with the finger down, it sends no moves that go nowhere.
    p.fingerDown(Finger::Space, out);
    out.clear();
    p.press(Dir::Up, t, out);
    p.advance(t + 1, out);
    EXPECT_TRUE(out.empty()) << shown(out);
}

TEST(KeyPointer, TheFingerKeysAreOneTouchAtThePointer) {
    KeyPointer p;
    std::vector<StepEvent> out;
    p.fingerDown(Finger::Space, out);
    p.press(Dir::Right, 0, out);
    p.fingerDown(Finger::Enter, out);  // a second finger key adds nothing
    p.advance(KeyPointer::kHoldDelay + 0.1, out);
    p.release(Dir::Right, KeyPointer::kHoldDelay + 0.1, out);
    p.fingerUp(Finger::Space, out);
    EXPECT_TRUE(p.fingerIsDown()) << "Enter still holds it";
    p.fingerUp(Finger::Enter, out);
    p.fingerUp(Finger::Enter, out);  // a key let go twice
    const std::string x = std::to_string(int(p.position().x));
    EXPECT_EQ(shown(out), "down 512,384; move 528,384; move " + x + ",384; up " + x + ",384; ");
    EXPECT_GT(p.position().x, 528);
}

TEST(KeyPointer, ARealTouchHidesItAndEndsItsTouchFirst) {
    KeyPointer p;
    std::vector<StepEvent> out;
    p.realTouch(out);
    EXPECT_TRUE(out.empty()) << "nothing to end while hidden";
    p.press(Dir::Up, 0, out);
    p.fingerDown(Finger::Button, out);
    out.clear();
    p.realTouch(out);
    EXPECT_EQ(shown(out), "up 512,400; ");
    EXPECT_FALSE(p.visible());
    EXPECT_FALSE(p.fingerIsDown());
    EXPECT_FALSE(p.gliding()) << "the held key is let go";
    out.clear();
    p.fingerUp(Finger::Button, out);
    EXPECT_TRUE(out.empty()) << "the button's late release ends nothing";
    // The next key shows it again where it was.
    p.press(Dir::Left, 5, out);
    EXPECT_TRUE(p.visible());
    EXPECT_EQ(p.position(), (eng::Vec2{496, 400}));
}

TEST(KeyPointer, LettingGoKeepsItShown) {
    KeyPointer p;
    std::vector<StepEvent> out;
    p.fingerDown(Finger::Space, out);
    p.stick(1, 0, 0, out);
    out.clear();
    p.letGo(out);
    EXPECT_EQ(shown(out), "up 512,384; ");
    EXPECT_TRUE(p.visible());
    EXPECT_FALSE(p.gliding());
}

TEST(KeyPointer, TheStickMovesInProportionPastItsDeadZone) {
    struct Case {
        double x, y;
        eng::Vec2 after;  // one second later
    };
    const double full = KeyPointer::kStickSpeed;
    const Case cases[] = {
        {0.2, 0, {512, 384}},  // inside the dead zone: at rest, and hidden
        {1, 0, {512 + 512, 384}},
        {0, -1, {512, 0}},                                        // clamped at the bottom
        {0.625, 0, {float(512 + full * 0.5), 384}},               // half way past the dead zone
        {2, 0, {1024, 384}},                                      // past full push stays full
        {0.6, 0.8, {float(512 + full * 0.6), float(384 + 384)}},  // full push at an angle
    };
    for (const auto& c : cases) {
        KeyPointer p({1024, 768});
        std::vector<StepEvent> out;
        p.stick(c.x, c.y, 10, out);
        EXPECT_EQ(p.visible(), c.after != p.position()) << c.x << "," << c.y;
        p.advance(11, out);
        EXPECT_NEAR(p.position().x, std::min(1024.f, c.after.x), 0.05) << c.x << "," << c.y;
        EXPECT_NEAR(p.position().y, std::min(768.f, c.after.y), 0.05) << c.x << "," << c.y;
    }
    // Back at rest it stops.
    KeyPointer p;
    std::vector<StepEvent> out;
    p.stick(0.5, 0, 0, out);
    p.stick(0, 0, 1, out);
    const eng::Vec2 stopped = p.position();
    p.advance(5, out);
    EXPECT_EQ(p.position(), stopped);
    EXPECT_FALSE(p.gliding());
}

TEST(KeyPointer, PointsStayOnTheRecordingsGrid) {
    KeyPointer p;
    std::vector<StepEvent> out;
    p.fingerDown(Finger::Space, out);
    p.stick(0.37, 0.41, 0, out);
    for (int i = 1; i <= 30; ++i) p.advance(i / 61.0, out);
    ASSERT_GT(out.size(), 10u);
    for (const StepEvent& e : out) {
        EXPECT_EQ(e.pos.x * 64, std::round(e.pos.x * 64));
        EXPECT_EQ(e.pos.y * 64, std::round(e.pos.y * 64));
    }
}

}  // namespace
}  // namespace desk
