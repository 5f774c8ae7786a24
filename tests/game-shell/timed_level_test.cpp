// The timed levels' clock, bar, rating and result popup.
#include <algorithm>

#include "TimedLevel.h"
#include "engine/base/log.h"
#include "engine/progress/progress_timer.h"
#include "engine/progress/progress_to.h"
#include "engine/scene/sprite.h"
#include "engine/text/label.h"
#include "shell_fixture.h"

namespace shell {
namespace {

// Minutes, then seconds in two digits, over both levels' ranges.
TEST(ClockText, ShowsMinutesAndTwoDigitSeconds) {
    // The pairs sit on the edges: 60 and 59 where the minute rolls over, 10 and 9 where the
    // seconds need a leading zero, and -1, which is shown as zero.
    const std::pair<int, const char*> cases[] = {{60, "1:00"}, {59, "0:59"},  {30, "0:30"}, {10, "0:10"},
                                                 {9, "0:09"},  {5, "0:05"},   {1, "0:01"},  {0, "0:00"},
                                                 {61, "1:01"}, {125, "2:05"}, {-1, "0:00"}};
    for (const auto& [left, text] : cases) EXPECT_EQ(game::clockText(left), text) << left;
}

TEST(StarRating, LevelTwoRatesTheSecondsLeft) {
    // Three stars go down to 45 s left and two down to 30 s. A value of 60 lies above the top band
    // and rates one star.
    const std::pair<int, int> cases[] = {{59, 3}, {45, 3}, {44, 2}, {30, 2}, {29, 1}, {0, 1}, {60, 1}};
    for (const auto& [left, stars] : cases) EXPECT_EQ(game::starsForTimeLeft(left), stars) << left;
}

TEST(StarRating, LevelSevenRatesTheSecondsTaken) {
    // Here a smaller number is better: up to 39 s earns three stars, 40 to 70 s two, and anything
    // longer one.
    const std::pair<int, int> cases[] = {{1, 3}, {39, 3}, {40, 2}, {70, 2}, {71, 1}, {500, 1}};
    for (const auto& [count, stars] : cases) EXPECT_EQ(game::starsForTimeCount(count), stars) << count;
}

// Gives each test an empty layer to build on, so the clock, bar and popup are tried without a real
// level. The base SetUp comes first because the scene needs what it prepares.
class TimedLevelTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        level_ = runPlainScene();
    }
    PlainLayer* level_ = nullptr;
};

TEST_F(TimedLevelTest, CountdownTicksDownToZeroAndStaysThere) {
    game::TimerClock c = game::createTimerClock(level_, {915, 700}, 11);
    ASSERT_NE(c.Timer_Label, nullptr);
    EXPECT_EQ(c.Timer_Label->getString(), "0:11");
    EXPECT_EQ(c.Timer_Label->getParent(), c.Timer_Bg);
    // The label is a child of the clock's background, so this position is relative to that picture
    // and not to the screen.
    EXPECT_EQ(c.Timer_Label->getPosition(), eng::Vec2(130, c.Timer_Bg->getContentSize().height / 2));
    // The count belongs to the caller: countdownTick lowers it through the reference and rewrites
    // the label from it.
    int left = 11;
    const char* expected[] = {"0:10", "0:09"};
    for (const char* text : expected) {
        game::countdownTick(left, c.Timer_Label);
        EXPECT_EQ(c.Timer_Label->getString(), text);
    }
    left = 1;
    EXPECT_EQ(game::countdownTick(left, c.Timer_Label), 0);
    // A second tick at zero must neither go negative nor change the text, since a level may tick
    // once more after time runs out.
    EXPECT_EQ(game::countdownTick(left, c.Timer_Label), 0);
    EXPECT_EQ(c.Timer_Label->getString(), "0:00");
}

TEST_F(TimedLevelTest, CountUpLogsEachSecond) {
    eng::LogCapture log;
    int count = 1;
    EXPECT_EQ(game::countUpTick(count), 2);
    EXPECT_TRUE(log.contains("Time_Cnt 2"));
}

TEST_F(TimedLevelTest, BarStepsPastAHundredStayFull) {
    game::ProgressBar b = game::createProgressBar(level_, {512, 700}, {512, 700});
    ASSERT_NE(b.Progress_Bar, nullptr);
    // Together these two make the bar grow from its left edge, in width only.
    EXPECT_EQ(b.Progress_Bar->getMidpoint(), eng::Vec2(0, 0.5f));
    EXPECT_EQ(b.Progress_Bar->getBarChangeRate(), eng::Vec2(1, 0));
    EXPECT_FLOAT_EQ(b.Progress_Bar->getPercentage(), 0);
    // Drawn above the empty bar.
    const auto order = level_->sortedChildren();
    EXPECT_LT(std::find(order.begin(), order.end(), b.Progress_Bg),
              std::find(order.begin(), order.end(), b.Progress_Bar));

    // Thirty steps of 4 would add up to 120, so the last five have to be absorbed at 100.
    for (int i = 0; i < 30; ++i) game::stepProgress(b.Progress_Bar, 4);
    EXPECT_FLOAT_EQ(b.Progress_Bar->getPercentage(), 100);
    // The level-3 way: a short progress-to past the end.
    b.Progress_Bar->setPercentage(98);
    b.Progress_Bar->runAction(eng::ProgressTo::create(0.02f, 103));
    // Three frames are 0.05 s, enough for the 0.02 s action to finish and aim at 103.
    h().step(3);
    EXPECT_FLOAT_EQ(b.Progress_Bar->getPercentage(), 100);
}

TEST_F(TimedLevelTest, BuildersWithoutALayerLogAndBuildNothing) {
    eng::LogCapture log;
    EXPECT_EQ(game::createTimerClock(nullptr, {0, 0}, 60).Timer_Bg, nullptr);
    EXPECT_EQ(game::createProgressBar(nullptr, {0, 0}, {0, 0}).Progress_Bar, nullptr);
    game::ResultPopup p = game::createResultPopup(nullptr, game::mixPopupStyle());
    EXPECT_EQ(p.Popup_Bg, nullptr);
    // One line from each of the three builders that was refused a layer.
    EXPECT_EQ(log.lines().size(), 3u);
    // Driving an unbuilt popup does nothing.
    game::openSuccessPopup(p, 3);
    game::openFailurePopup(p);
    game::closePopup(p);
    EXPECT_EQ(game::popupButtonAt(p, {450, 140}), nullptr);
    EXPECT_EQ(game::stepProgress(nullptr, 4), 0);
}

class PopupTest : public TimedLevelTest {
  protected:
    // Steps until the popup is no longer busy, and fails if that takes over 3 s or leaves it in a
    // state other than open. Stars may still be growing at that point: the tasty popup is open by
    // 0.5 s, but its first star settles at 0.82 s. That is why callers step another 0.5 s before
    // reading star scales.
    bool busyUntilOpen(const game::ResultPopup& p) {
        return h().stepUntil([&] { return !game::popupBusy(p); }, 3.0f) && game::popupOpen(p);
    }
};

TEST_F(PopupTest, BuildsClosedWithNamedNodes) {
    game::ResultPopup p = game::createResultPopup(level_, game::mixPopupStyle());
    EXPECT_TRUE(game::popupClosed(p));
    EXPECT_FALSE(game::popupBusy(p));
    // A closed popup is scaled to nothing, not hidden, so the visibility of its parts can be set
    // before it opens.
    EXPECT_FLOAT_EQ(p.Popup_Layer->getScale(), 0);
    EXPECT_EQ(p.Popup_Layer->getPositionY(), 30);
    EXPECT_EQ(p.Popup_Bg->getLocalZOrder(), 8);
    EXPECT_EQ(p.Popup_Title->getPictureName(), "Mix_Pop_txt_1.png");
    EXPECT_EQ(p.Replay_Btn->getPosition(), eng::Vec2(450, 110));
    EXPECT_FALSE(p.Level_Btn->isVisible());
    EXPECT_FALSE(p.Failed_Text->isVisible());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(p.Star[i]->getPosition(), p.Star_Slot[i]->getPosition());
        EXPECT_FLOAT_EQ(p.Star[i]->getScale(), 0);
        EXPECT_TRUE(p.Star_Slot[i]->isVisible());
    }
    // Node names count from 1 while the arrays count from 0.
    EXPECT_EQ(h().findNode("Star_Slot_2"), p.Star_Slot[1]);
    EXPECT_EQ(h().findNode("Star_3"), p.Star[2]);
    h().stepSeconds(0.3f);
    EXPECT_FLOAT_EQ(p.Next_Btn->getScale(), 0.8f);

    game::ResultPopup t = game::createResultPopup(level_, game::tastyPopupStyle());
    // The tasty style leaves these two null, so code that serves both styles has to check them
    // before use.
    EXPECT_EQ(t.Next_Btn, nullptr);
    EXPECT_EQ(t.Failed_Text, nullptr);
    EXPECT_EQ(t.Popup_Title->getPictureName(), "Pop_tasty.png");
    EXPECT_EQ(t.Popup_Bg->getLocalZOrder(), 18);
    EXPECT_TRUE(t.Level_Btn->isVisible());
    EXPECT_EQ(t.Replay_Btn->getPosition(), eng::Vec2(460, 110));
    h().stepSeconds(0.3f);
    EXPECT_FLOAT_EQ(t.Level_Btn->getScale(), 0.8f);
}

TEST_F(PopupTest, SuccessPopsTheEarnedStarsInOrder) {
    game::ResultPopup p = game::createResultPopup(level_, game::mixPopupStyle());
    const double t0 = seconds();
    game::openSuccessPopup(p, 2);
    h().step();
    EXPECT_TRUE(game::popupBusy(p));
    // Star 1 grows from 0.5 s, star 2 from 0.7 s.
    h().stepSeconds(0.6f);
    EXPECT_GT(p.Star[0]->getScale(), 0);
    EXPECT_FLOAT_EQ(p.Star[1]->getScale(), 0);
    ASSERT_TRUE(busyUntilOpen(p));
    h().stepSeconds(0.5f);
    EXPECT_FLOAT_EQ(p.Star[0]->getScale(), 1);
    EXPECT_FLOAT_EQ(p.Star[1]->getScale(), 1);
    // The third star was not earned, so it keeps scale 0 above its empty slot.
    EXPECT_FLOAT_EQ(p.Star[2]->getScale(), 0);
    EXPECT_FLOAT_EQ(p.Popup_Layer->getScale(), 1);
    EXPECT_TRUE(p.Popup_Title->isVisible());
    EXPECT_TRUE(p.Next_Btn->isVisible());
    EXPECT_FALSE(p.Failed_Text->isVisible());
    EXPECT_FALSE(p.Level_Btn->isVisible());
    const auto ok = sound().events("play", "bakingok.mp3");
    ASSERT_EQ(ok.size(), 1u);
    EXPECT_NEAR(ok[0].t - t0, 0.2, 2.0 / 60);
    h().stepSeconds(0.3f);
    // The action cuts it at 1.44 s; the file itself is barely longer.
    EXPECT_FALSE(sound().isPlaying("bakingok.mp3"));
    // The cut and the natural end lie so close together that either may come first, so whichever
    // event was recorded is taken.
    auto over = sound().events("stop", "bakingok.mp3");
    if (over.empty()) over = sound().events("end", "bakingok.mp3");
    ASSERT_EQ(over.size(), 1u);
    EXPECT_NEAR(over[0].t - ok[0].t, 1.44, 1.0 / 60 + 1e-6);
}

TEST_F(PopupTest, EachPartOfTheSuccessPopupStartsAndEndsOnTime) {
    struct Case {
        bool mix;
        double bgFrom, bgTo, layerFrom, layerTo;
        double starFrom[3], starTo[3];
    };
    // Seconds from the moment of success. The back-out ease overshoots, so a
    // star's end is when it settles at 1.
    const Case cases[] = {
        {true, 0.4, 1.0, 0.2, 0.7, {0.5, 0.7, 0.9}, {0.8, 1.0, 1.2}},
        {false, 0.0, 0.45, 0.0, 0.32, {0.32, 0.42, 0.52}, {0.82, 0.92, 1.02}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mix ? "mix" : "tasty");
        // A new popup per case, so opacity and scales start from the closed state.
        game::ResultPopup p =
            game::createResultPopup(level_, c.mix ? game::mixPopupStyle() : game::tastyPopupStyle());
        const double t0 = seconds();
        game::openSuccessPopup(p, 3);
        double bgFrom = -1, bgTo = -1, layerFrom = -1, layerTo = -1;
        double starFrom[3] = {-1, -1, -1}, starTo[3] = {-1, -1, -1};
        // Keeps only the first time a condition holds, so later frames cannot move it. A condition
        // never met leaves -1, which fails the comparison below.
        auto mark = [&](double& at, bool now, double t) {
            if (at < 0 && now) at = t;
        };
        // Covers the latest moment in the table, 1.2 s for the third star of the mix style.
        while (seconds() - t0 < 1.5) {
            h().step();
            const double t = seconds() - t0;
            mark(bgFrom, p.Popup_Bg->getOpacity() > 0, t);
            mark(bgTo, p.Popup_Bg->getOpacity() == 255, t);
            mark(layerFrom, p.Popup_Layer->getScale() > 0, t);
            mark(layerTo, p.Popup_Layer->getScale() == 1, t);
            for (int i = 0; i < 3; ++i) {
                mark(starFrom[i], p.Star[i]->getScale() != 0, t);
                // Scale 1 alone is not enough, as an overshooting star passes 1 on its way up; it
                // must also have no action left.
                mark(starTo[i], p.Star[i]->getScale() == 1 && p.Star[i]->getNumberOfRunningActions() == 0, t);
            }
        }
        // A change shows on the first frame after its moment.
        auto near = [](double seen, double expected) {
            // For an expected 0.4 s this accepts times from 0.4 s to about 0.417 s, one frame
            // later. The small margins absorb rounding.
            return seen > expected - 1e-6 && seen <= expected + 1.0 / 60 + 1e-6;
        };
        EXPECT_PRED2(near, bgFrom, c.bgFrom);
        EXPECT_PRED2(near, bgTo, c.bgTo);
        EXPECT_PRED2(near, layerFrom, c.layerFrom);
        EXPECT_PRED2(near, layerTo, c.layerTo);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i + 1);
            EXPECT_PRED2(near, starFrom[i], c.starFrom[i]);
            EXPECT_PRED2(near, starTo[i], c.starTo[i]);
        }
        game::closePopup(p);
        // The mix style closes with an animation, so it gets time to finish before the next popup
        // is built on the same layer.
        h().stepSeconds(0.5f);
    }
}

TEST_F(PopupTest, FailureThenReplayThenSuccessShowsTheTitleNotTheFailure) {
    game::ResultPopup p = game::createResultPopup(level_, game::mixPopupStyle());
    game::openFailurePopup(p);
    // Checked before any step, so the failure sound has to start within the call itself.
    EXPECT_EQ(plays("nagative_2.mp3"), 1u);
    ASSERT_TRUE(busyUntilOpen(p));
    EXPECT_TRUE(p.Failed_Text->isVisible());
    EXPECT_TRUE(p.Level_Btn->isVisible());
    EXPECT_FALSE(p.Next_Btn->isVisible());
    EXPECT_FALSE(p.Popup_Title->isVisible());
    for (eng::Sprite* s : p.Star) EXPECT_FLOAT_EQ(s->getScale(), 0);

    game::closePopup(p);
    h().step();
    // Closing is animated in this style: the popup is still busy after one frame and closed about
    // 0.3 s later.
    EXPECT_TRUE(game::popupBusy(p));
    h().stepSeconds(0.3f);
    EXPECT_TRUE(game::popupClosed(p));
    EXPECT_FLOAT_EQ(p.Popup_Layer->getScale(), 0);

    // The same popup is used again, so success has to undo each visibility change that failure
    // made.
    game::openSuccessPopup(p, 3);
    ASSERT_TRUE(busyUntilOpen(p));
    h().stepSeconds(0.5f);
    EXPECT_TRUE(p.Popup_Title->isVisible());
    EXPECT_TRUE(p.Next_Btn->isVisible());
    EXPECT_FALSE(p.Failed_Text->isVisible());
    EXPECT_FALSE(p.Level_Btn->isVisible());
    for (eng::Sprite* s : p.Star) EXPECT_FLOAT_EQ(s->getScale(), 1);
}

TEST_F(PopupTest, TastyVariantOpensFasterAndClosesAtOnce) {
    game::ResultPopup p = game::createResultPopup(level_, game::tastyPopupStyle());
    const double t0 = seconds();
    game::openSuccessPopup(p, 1);
    h().stepSeconds(0.5f);
    EXPECT_TRUE(game::popupOpen(p)) << "fades in over 0.45 s";
    EXPECT_FLOAT_EQ(p.Popup_Layer->getScale(), 1);
    const auto ok = sound().events("play", "bakingok.mp3");
    ASSERT_EQ(ok.size(), 1u);
    EXPECT_NEAR(ok[0].t - t0, 0.32, 2.0 / 60);
    EXPECT_TRUE(p.Level_Btn->isVisible());
    h().stepSeconds(1.0f);
    EXPECT_FLOAT_EQ(p.Star[0]->getScale(), 1);
    EXPECT_FLOAT_EQ(p.Star[1]->getScale(), 0);

    game::closePopup(p);
    // No step comes in between, so closing has to take effect inside the call, unlike in the mix
    // style.
    EXPECT_TRUE(game::popupClosed(p));
    EXPECT_FLOAT_EQ(p.Popup_Layer->getScale(), 0);
}

TEST_F(PopupTest, ButtonsAreFoundInTheirOrderAndOnlyWhileVisible) {
    game::ResultPopup p = game::createResultPopup(level_, game::mixPopupStyle());
    game::openSuccessPopup(p, 1);
    ASSERT_TRUE(busyUntilOpen(p));
    h().stepSeconds(0.5f);
    // The layer sits 30 up, so a child at (x, y) is on screen at (x, y + 30).
    EXPECT_EQ(game::popupButtonAt(p, {450, 140}), p.Replay_Btn);
    EXPECT_EQ(game::popupButtonAt(p, {610, 140}), p.Next_Btn);
    EXPECT_EQ(game::popupButtonAt(p, {100, 600}), nullptr);
    p.Next_Btn->setVisible(false);
    // Next_Btn and Level_Btn share this spot, so hidden buttons have to be skipped for the lookup
    // to find the one on show.
    EXPECT_EQ(game::popupButtonAt(p, {610, 140}), nullptr) << "the level button is hidden too";
    p.Level_Btn->setVisible(true);
    EXPECT_EQ(game::popupButtonAt(p, {610, 140}), p.Level_Btn);

    game::pressPopupButton(p.Replay_Btn);
    EXPECT_EQ(plays("click.mp3"), 1u);
    // The hold keeps the popup busy for 0.9 s. The checks fall at about 0.02 s, still busy, and
    // 0.97 s, free again.
    game::holdPopup(p, 0.9f);
    h().step();
    EXPECT_TRUE(game::popupBusy(p));
    h().stepSeconds(0.45f);
    // About 0.47 s after the press the button stands at full size, before the hold has run out.
    EXPECT_FLOAT_EQ(p.Replay_Btn->getScale(), 1.0f);
    h().stepSeconds(0.5f);
    EXPECT_FALSE(game::popupBusy(p));
}

}  // namespace
}  // namespace shell
