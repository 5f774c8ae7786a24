// Each interval action at its start, middle and end, stepped at 1/60 s.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/actions/actions.h"
#include "engine/base/log.h"
#include "engine/scene/sprite.h"
#include "tests/core-support/stage.h"

namespace eng {
namespace {

using test::Stage;

const std::vector<std::string> kFrames = {"f0.png", "f1.png", "f2.png", "f3.png"};

// The test calls setUp, then make, then read; the three numbers are what read must return before
// the first step, after 30 steps and after 60.
struct TimingCase {
    const char* name;
    std::function<void(Sprite*)> setUp;        // starting state
    std::function<Action*()> make;             // a 1 s action
    std::function<float(const Sprite*)> read;  // the value it drives
    float atStart, atMiddle, atEnd;
};

void PrintTo(const TimingCase& c, std::ostream* os) {
    *os << c.name;
}

// Gives -1 for a picture outside kFrames, such as the "start.png" set up by the animation cases.
// Their -1 at the start therefore shows that runAction() alone does not change the picture.
float frameIndex(const Sprite* s) {
    for (size_t i = 0; i < kFrames.size(); ++i)
        if (s->getPictureName() == kFrames[i]) return static_cast<float>(i);
    return -1;
}

// ScaleToXY packs two values into one as x + 10 * y: 0.5 + 2.5 = 3 halfway, 1 + 5 = 6 at the end.
// RotateToShorterWay ends at -10, which is 350 less one turn. RotateToFromPastOneTurn still reads
// 370 before the first step, then runs from 10 to 90 and so passes 50. The fades cut 127.5 down to
// 127.
const TimingCase kCases[] = {
    {"MoveTo", [](Sprite* s) { s->setPosition(0, 0); },
     [] {
         return MoveTo::create(1, {100, 0});
     },
     [](const Sprite* s) { return s->getPositionX(); }, 0, 50, 100},
    {"MoveBy", [](Sprite* s) { s->setPosition(10, 0); },
     [] {
         return MoveBy::create(1, {0, -100});
     },
     [](const Sprite* s) { return s->getPositionY(); }, 0, -50, -100},
    {"JumpByHeight", [](Sprite* s) { s->setPosition(0, 0); },
     [] {
         return JumpBy::create(1, {100, 0}, 50, 1);
     },
     [](const Sprite* s) { return s->getPositionY(); }, 0, 50, 0},
    {"JumpByTwoJumpsLandsMidway", [](Sprite* s) { s->setPosition(0, 0); },
     [] {
         // Two jumps share the second, so at 0.5 s the first has just landed and y is back at 0.
         return JumpBy::create(1, {100, 0}, 50, 2);
     },
     [](const Sprite* s) { return s->getPositionY(); }, 0, 0, 0},
    {"JumpToRisesAboveItsLine", [](Sprite* s) { s->setPosition(0, 0); },
     [] {
         // The jump is added to the straight line: halfway that is 10 + 40 = 50.
         return JumpTo::create(1, {100, 20}, 40, 1);
     },
     [](const Sprite* s) { return s->getPositionY(); }, 0, 50, 20},
    {"ScaleTo", [](Sprite* s) { s->setScale(1); }, [] { return ScaleTo::create(1, 3); },
     [](const Sprite* s) { return s->getScaleY(); }, 1, 2, 3},
    {"ScaleToXY", [](Sprite* s) { s->setScale(0); }, [] { return ScaleTo::create(1, 1, 0.5f); },
     [](const Sprite* s) { return s->getScaleX() + 10 * s->getScaleY(); }, 0, 3, 6},
    {"ScaleByMultiplies", [](Sprite* s) { s->setScale(2); }, [] { return ScaleBy::create(1, 3); },
     [](const Sprite* s) { return s->getScaleX(); }, 2, 4, 6},
    {"RotateTo", [](Sprite* s) { s->setRotation(0); }, [] { return RotateTo::create(1, 90); },
     [](const Sprite* s) { return s->getRotation(); }, 0, 45, 90},
    {"RotateToShorterWay", [](Sprite* s) { s->setRotation(10); }, [] { return RotateTo::create(1, 350); },
     [](const Sprite* s) { return s->getRotation(); }, 10, 0, -10},
    {"RotateToFromPastOneTurn", [](Sprite* s) { s->setRotation(370); },
     [] { return RotateTo::create(1, 90); }, [](const Sprite* s) { return s->getRotation(); }, 370, 50, 90},
    {"RotateBy", [](Sprite* s) { s->setRotation(0); }, [] { return RotateBy::create(1, 360); },
     [](const Sprite* s) { return s->getRotation(); }, 0, 180, 360},
    {"SkewTo", [](Sprite* s) { s->setSkewX(0); }, [] { return SkewTo::create(1, -10, 0); },
     [](const Sprite* s) { return s->getSkewX(); }, 0, -5, -10},
    {"SkewBy", [](Sprite* s) { s->setSkewY(4); }, [] { return SkewBy::create(1, 0, 6); },
     [](const Sprite* s) { return s->getSkewY(); }, 4, 7, 10},
    {"FadeTo", [](Sprite* s) { s->setOpacity(255); }, [] { return FadeTo::create(1, 55); },
     [](const Sprite* s) { return float(s->getOpacity()); }, 255, 155, 55},
    {"FadeIn", [](Sprite* s) { s->setOpacity(0); }, [] { return FadeIn::create(1); },
     [](const Sprite* s) { return float(s->getOpacity()); }, 0, 127, 255},
    {"FadeOut", [](Sprite* s) { s->setOpacity(255); }, [] { return FadeOut::create(1); },
     [](const Sprite* s) { return float(s->getOpacity()); }, 255, 127, 0},
    {"TintTo",
     [](Sprite* s) {
         // Red and green are read as r + 1000 * g. Halfway they are 127.5 and 177.5, cut to 127
         // and 177, which gives 177127; the end is 0 and 100, so 100000.
         s->setColor({255, 255, 255});
     },
     [] { return TintTo::create(1, 0, 100, 255); },
     [](const Sprite* s) { return float(s->getColor().r) + 1000 * float(s->getColor().g); }, 255255,
     127 + 177000, 100000},
    {"TintBy",
     [](Sprite* s) {
         s->setColor({100, 100, 100});
     },
     [] { return TintBy::create(1, -100, 0, 0); }, [](const Sprite* s) { return float(s->getColor().r); },
     100, 50, 0},
    {"AnimateFourFrames", [](Sprite* s) { s->setTexture(std::string("start.png")); },
     [] { return Animate::create(Animation::create(kFrames, 0.25f)); }, frameIndex, -1, 2, 3},
    {"AnimateTwoLoopsEndsOnLastFrame", [](Sprite* s) { s->setTexture(std::string("start.png")); },
     [] {
         // One loop takes 4 * 0.125 = 0.5 s, so the middle reading falls on the first frame of the
         // second loop. At the end the last frame must stay instead of wrapping to index 0.
         return Animate::create(Animation::create({"f0.png", "f1.png", "f2.png", "f3.png"}, 0.125f, 2));
     },
     frameIndex, -1, 0, 3},
    {"DelayTimeChangesNothing", [](Sprite* s) { s->setPosition(7, 7); }, [] { return DelayTime::create(1); },
     [](const Sprite* s) { return s->getPositionX(); }, 7, 7, 7},
};

class ActionTiming : public testing::TestWithParam<TimingCase> {};

TEST_P(ActionTiming, StartMiddleEnd) {
    const TimingCase& c = GetParam();
    LogCapture quiet;  // the animation's pictures do not exist
    // Declared after the log capture and so destroyed before it, which keeps the capture in place
    // during the stage's teardown.
    Stage stage;
    Sprite* s = stage.add(Sprite::create());
    // The state has to be set before the action runs, because relative actions are measured from
    // it: ScaleBy 3 on a scale of 2 ends at 6.
    c.setUp(s);
    s->runAction(c.make());
    EXPECT_NEAR(c.read(s), c.atStart, 1e-3) << "before the first step";
    stage.step(30);
    EXPECT_NEAR(c.read(s), c.atMiddle, 1e-2) << "after 0.5 s";
    // 30 + 29 + 1 steps make the full second. Taking the last one alone shows that rounding in the
    // summed steps ends the action neither early nor late.
    stage.step(29);
    EXPECT_EQ(s->getNumberOfRunningActions(), 1u) << "still running one step before its end";
    stage.step(1);
    EXPECT_NEAR(c.read(s), c.atEnd, 1e-3) << "after 1 s";
    EXPECT_EQ(s->getNumberOfRunningActions(), 0u) << "done after exactly 60 steps";
}

INSTANTIATE_TEST_SUITE_P(EachKind, ActionTiming, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace eng
