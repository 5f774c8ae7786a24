// The level select through the harness: unlocks, dragging, taps, picks,
// the saved strip position and the ways back to the title.
#include <algorithm>

#include "LevelScreen.h"
#include "MainScreen.h"
#include "Screens.h"
#include "engine/base/log.h"
#include "engine/particles/particle_system.h"
#include "menu_fixture.h"

namespace menus {
namespace {

// Each level's button and thumbnail in strip coordinates.
constexpr eng::Vec2 kButton[7] = {{250, 190},  {690, 190},  {1120, 190}, {1570, 190},
                                  {2020, 190}, {2470, 190}, {2860, 190}};
constexpr eng::Vec2 kThumb[7] = {{250, 478},  {690, 508},  {1120, 533}, {1570, 460},
                                 {2020, 525}, {2470, 530}, {2860, 530}};
// A point in the middle of a button (its anchor is the middle of its bottom edge).
eng::Vec2 buttonPoint(int level) {
    // y grows upwards, so adding 50 moves into the button: level 1's (250, 190) becomes (250,
    // 240).
    return kButton[level - 1] + eng::Vec2{0, 50};
}

// Builds the level select in a chosen state and reads it back. The screen takes its state from
// globals that outlive a scene (isMainScreen, Level_Pos, LevelNo) and from the stored unlocks, so
// tests set these before opening it and reset LevelNo between cases. Taps are given in strip
// coordinates and go through onScreen() after opening, because the conversion uses the strip's
// current position.
class LevelScreenTest : public MenuTest {
  protected:
    void unlock(std::initializer_list<int> levels) {
        for (int n : levels) game::setLevelUnlocked(n, true);
    }
    // Entered from the title: the slide from -2048 runs.
    void openFromTitle() { h().run(LevelScreen::createScene()); }
    // Entered back from a level, with the strip where it was left.
    void openAt(float stripX) {
        // Both globals must be set before the scene is created. With isMainScreen true the strip
        // appears at Level_Pos at once; with it false the slide runs and Level_Pos is passed over.
        isMainScreen = true;
        Level_Pos = stripX;
        h().run(LevelScreen::createScene());
    }
    // The strip position that shows a level's button near the middle of the screen.
    static float stripShowing(int level) { return std::clamp(512 - kButton[level - 1].x, -2048.0f, 0.0f); }
    eng::Node* strip() { return h().findNode("Level_Layer"); }
    // Valid just while the level select is showing: after a pick strip() returns null.
    float stripX() { return strip()->getPositionX(); }
    // The strip moves sideways only, so y is kept. With the strip at -300, level 2's button point
    // (690, 240) is tapped at (390, 240).
    eng::Vec2 onScreen(eng::Vec2 stripPoint) { return stripPoint + eng::Vec2{stripX(), 0}; }
    bool ringShown(int level) {
        eng::Node* ring =
            sprite("Level_Icon_" + std::to_string(level))->getChildByTag(LevelScreen::kSelectedTag);
        // An icon without a ring child counts the same as one whose ring is hidden.
        return ring && ring->isVisible();
    }
    size_t sparkles(int level) {
        size_t n = 0;
        for (eng::Node* c : sprite("Level_Thumb_" + std::to_string(level))->getChildren())
            if (dynamic_cast<eng::ParticleSystem*>(c)) ++n;
        // Counts particle systems that are direct children of the thumbnail, so 1 after a tap
        // means a single burst was added.
        return n;
    }
};

TEST_F(LevelScreenTest, FreshInstallOpensOnlyLevelOne) {
    unlock({1});  // what every launch stores
    openAt(0);
    for (int n = 1; n <= 7; ++n) {
        SCOPED_TRACE(n);
        const std::string name = "Level_Icon_" + std::to_string(n);
        const bool open = n == 1;
        // Level 1 shows level_1_done.png and level 2 shows level_2.png: the open state picks
        // another picture as well as another opacity.
        EXPECT_EQ(picture(name), "level_" + std::to_string(n) + (open ? "_done.png" : ".png"));
        EXPECT_EQ(sprite(name)->getOpacity(), open ? LevelScreen::kOpen : LevelScreen::kLocked);
        EXPECT_EQ(sprite(name)->getPosition(), kButton[n - 1]);
        EXPECT_EQ(sprite("Level_Thumb_" + std::to_string(n))->getPosition(), kThumb[n - 1]);
        EXPECT_FALSE(ringShown(n));
    }
    for (int n = 2; n <= 7; ++n) {
        SCOPED_TRACE(n);
        // Level 2 gives 512 - 690 = -178. Level 7 gives -2348, which is clamped to -2048 and
        // leaves its button at x 812, still on the screen.
        openAt(stripShowing(n));
        h().tap(onScreen(buttonPoint(n)));
        h().tap(onScreen(kThumb[n - 1]));
        // One second is longer than the half second between a pick and its ad call, so a delayed
        // reaction would show up too.
        h().stepSeconds(1.0f);
        EXPECT_EQ(LevelNo, 0u);
        EXPECT_FALSE(ringShown(n));
        EXPECT_EQ(sparkles(n), 0u);
        EXPECT_EQ(plays("object_tap_sparkle.mp3"), 0u);
        EXPECT_EQ(host().calls().size(), 0u);
    }
}

TEST_F(LevelScreenTest, OnlyUnlockedLevelsReact) {
    unlock({1, 2, 4});
    struct Case {
        int level;
        bool reacts;
    };
    for (const Case c : {Case{2, true}, Case{3, false}, Case{4, true}, Case{5, false}}) {
        SCOPED_TRACE(c.level);
        // LevelNo survives the scene change. Without the reset, level 3 would still read the 2
        // left by the case before it.
        LevelNo = 0;
        openAt(stripShowing(c.level));
        h().tap(onScreen(buttonPoint(c.level)));
        EXPECT_EQ(LevelNo, c.reacts ? static_cast<uint32_t>(c.level) : 0u);
        EXPECT_EQ(ringShown(c.level), c.reacts);
    }
}

TEST_F(LevelScreenTest, DragStaysWithinTheStrip) {
    struct Case {
        float from, by, expected;
    };
    // The expected value is from + by held within -2048 to 0: 0 - 5000 stops at -2048, while -2048
    // + 100 gives -1948.
    const Case cases[] = {
        {0, 300, 0}, {0, -300, -300}, {0, -5000, -2048}, {-2048, -100, -2048}, {-2048, 100, -1948},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from + c.by);
        openAt(c.from);
        // y 100 lies below the buttons, whose bottom edge is at 190, so the drag does not start on
        // one.
        h().drag({600, 100}, {600 + c.by, 100}, 20);
        EXPECT_FLOAT_EQ(stripX(), c.expected);
        EXPECT_EQ(LevelNo, 0u);
    }
}

TEST_F(LevelScreenTest, DraggingBackFromTheEdgeMovesAtOnce) {
    openAt(0);
    h().touchDown({600, 100});
    h().touchMove({900, 100});
    // The finger went 300 units past the right-hand limit and the strip stayed. That excess must
    // not be stored up.
    EXPECT_FLOAT_EQ(stripX(), 0);
    h().touchMove({800, 100});
    // Movement is taken from the previous touch point, 900 to 800, not from the start at 600.
    // Measured from the start it would be +200 and the strip would stay at 0.
    EXPECT_FLOAT_EQ(stripX(), -100);
    h().touchUp({800, 100});
    EXPECT_FLOAT_EQ(stripX(), -100);
}

TEST_F(LevelScreenTest, TenUnitsSidewaysMakeADrag) {
    unlock({1});
    struct Case {
        float dx;
        bool tap;
    };
    // The limit itself belongs to the drag: 9.9 units still pick the level and 10 do not, in
    // either direction.
    for (const Case c :
         {Case{9.9f, true}, Case{-9.9f, true}, Case{10, false}, Case{-10, false}, Case{40, false}}) {
        SCOPED_TRACE(c.dx);
        LevelNo = 0;
        openAt(0);
        const eng::Vec2 down = buttonPoint(1);
        h().touchDown(down);
        // No move event is sent in between, so the travel has to come from the points of touch
        // down and touch up alone.
        h().touchUp(down + eng::Vec2{c.dx, 0});  // still on the button
        EXPECT_EQ(LevelNo, c.tap ? 1u : 0u);
        EXPECT_EQ(plays("object_tap_sparkle.mp3"), c.tap ? 1u : 0u);
        // The timeline collects sounds across cases, so it is emptied to let the next one count
        // from zero.
        sound().clearTimeline();
    }
}

TEST_F(LevelScreenTest, ThumbnailIsAHitAreaToo) {
    unlock({1, 3});
    struct Case {
        int level;
        bool opens;
    };
    for (const Case c : {Case{1, true}, Case{2, false}, Case{3, true}}) {
        SCOPED_TRACE(c.level);
        LevelNo = 0;
        openAt(stripShowing(c.level));
        // For level 1 this is (130, 578), well away from the button at (250, 190), so a pick can
        // come only from the thumbnail.
        h().tap(onScreen(kThumb[c.level - 1] + eng::Vec2{-120, 100}));  // near a corner
        EXPECT_EQ(LevelNo, c.opens ? static_cast<uint32_t>(c.level) : 0u);
        EXPECT_EQ(sparkles(c.level), c.opens ? 1u : 0u);
    }
}

TEST_F(LevelScreenTest, PickSparklesRemembersAndAsksForTheAdHalfASecondLater) {
    unlock({1, 2});
    openAt(-300);
    // Kept to tell whether the scene has changed. It is compared by address below and not
    // dereferenced, since the scene may be gone by then.
    eng::Scene* levels = h().scene();
    h().tap(onScreen(buttonPoint(2)));
    const double tapped = seconds();

    EXPECT_EQ(LevelNo, 2u);
    EXPECT_FLOAT_EQ(Level_Pos, -300);
    EXPECT_EQ(plays("object_tap_sparkle.mp3"), 1u);
    ASSERT_EQ(sparkles(2), 1u);
    auto* thumb = sprite("Level_Thumb_2");
    for (eng::Node* c : thumb->getChildren()) {
        if (auto* p = dynamic_cast<eng::ParticleSystem*>(c)) {
            EXPECT_TRUE(p->isLoaded());
            EXPECT_EQ(p->getPosition(), (eng::Vec2{150, 130}));
        }
    }
    EXPECT_TRUE(ringShown(2));
    h().stepSeconds(0.1f);
    // A tenth of a second after the tap the button is squeezed in height, so its press animation
    // is running.
    EXPECT_LT(sprite("Level_Icon_2")->getScaleY(), 1.0f);

    // Busy until the 0.8 s wait is over: no drag, no home button.
    h().drag({600, 100}, {900, 100});
    EXPECT_FLOAT_EQ(stripX(), -300);
    h().tap({55, 720});
    // A home button that reacted would have played its click, so zero clicks shows the tap was
    // ignored.
    EXPECT_EQ(plays("click.mp3"), 0u);

    ASSERT_TRUE(h().stepUntil([&] { return host().calls().size() == 1; }, 1.0f));
    EXPECT_EQ(host().calls()[0].name, "showFullAd");
    // The allowance is one and a half steps, because the call can land only on a step and the tap
    // itself may take one.
    EXPECT_NEAR(host().calls()[0].t - tapped, 0.5, 1.5 / 60);
    // The next scene is already in place when the ad is asked for.
    EXPECT_NE(h().scene(), levels);
    EXPECT_EQ(fadeSteps(), 18);  // 0.3 s
}

TEST_F(LevelScreenTest, EveryUnlockedLevelOpensItsScene) {
    for (int n = 1; n <= 7; ++n) game::setLevelUnlocked(n, true);
    for (int n = 1; n <= 7; ++n) {
        SCOPED_TRACE(n);
        // Clears the ad call of the previous level; otherwise the wait below would end before this
        // level had opened.
        host().clear();
        openAt(stripShowing(n));
        eng::Scene* levels = h().scene();
        h().tap(onScreen(buttonPoint(n)));
        ASSERT_TRUE(h().stepUntil([&] { return host().count("showFullAd") == 1; }, 1.0f));
        EXPECT_EQ(LevelNo, static_cast<uint32_t>(n));
        EXPECT_NE(h().scene(), levels);
        EXPECT_TRUE(h().director().isInTransition());
        EXPECT_EQ(fadeSteps(), 18);  // 0.3 s
        // During the fade the search no longer finds the strip, so the incoming scene is the one
        // being looked at.
        EXPECT_EQ(h().findNode("Level_Layer"), nullptr);
    }
}

TEST_F(LevelScreenTest, ReturnFromALevelRestoresTheStripWithoutTheSlide) {
    unlock({1, 2});
    openAt(-500);
    EXPECT_FLOAT_EQ(stripX(), -500);
    // No running action on the strip means that it was placed directly and is not sliding.
    EXPECT_EQ(strip()->getNumberOfRunningActions(), 0u);
    h().drag({600, 100}, {700, 100});
    EXPECT_FLOAT_EQ(stripX(), -400);
    h().tap(onScreen(buttonPoint(2)));
    // The dragged position is what a pick remembers, -500 + 100 = -400, not the one the screen was
    // opened with.
    EXPECT_FLOAT_EQ(Level_Pos, -400);

    // A level's back key builds a new level select.
    h().run(LevelScreen::createScene());
    EXPECT_FLOAT_EQ(stripX(), -400);
    EXPECT_EQ(strip()->getNumberOfRunningActions(), 0u);
    // Three seconds would cover the whole slide seen when coming from the title, so a slide that
    // started late would be caught.
    h().stepSeconds(3.0f);
    EXPECT_FLOAT_EQ(stripX(), -400);
}

TEST_F(LevelScreenTest, FromTheTitleTheStripSlidesInFromTheFarEnd) {
    // A leftover position that must have no effect here: the strip starts at -2048 and ends at 0.
    Level_Pos = -700;
    // Showing the title first makes this a real entry from the title, without setting isMainScreen
    // by hand.
    h().run(MainScreen::createScene());
    h().run(LevelScreen::createScene());
    EXPECT_TRUE(isMainScreen);  // set at once, not at the end of the slide
    EXPECT_FLOAT_EQ(stripX(), -2048);
    h().stepSeconds(0.1f);
    // The strip is still at the far end after 0.1 s, so the slide begins with a short pause.
    EXPECT_FLOAT_EQ(stripX(), -2048);
    h().stepSeconds(1.25f);
    // 1.35 s after opening, the strip is half way from -2048 to 0, give or take 15 units.
    EXPECT_NEAR(stripX(), -1024, 15);

    // Busy while sliding: no drag, no home button.
    h().drag({600, 100}, {900, 100});
    h().tap({55, 720});
    EXPECT_EQ(plays("click.mp3"), 0u);
    EXPECT_FALSE(h().director().isInTransition());

    h().stepSeconds(1.5f);
    EXPECT_FLOAT_EQ(stripX(), 0);
    EXPECT_EQ(strip()->getNumberOfRunningActions(), 0u);
}

TEST_F(LevelScreenTest, HomeButtonWorksAtTheEndOfADragToo) {
    struct Case {
        eng::Vec2 from;
        bool home;
    };
    // Ending on the home button counts however far the finger travelled.
    for (const Case c :
         {Case{{400, 720}, true}, Case{{55, 300}, true}, Case{{55, 720}, true}, Case{{400, 300}, false}}) {
        SCOPED_TRACE(std::to_string(c.from.x) + "," + std::to_string(c.from.y));
        sound().clearTimeline();
        openAt(-600);
        h().drag(c.from, c.home ? eng::Vec2{55, 720} : eng::Vec2{700, 300}, 10);
        EXPECT_EQ(h().director().isInTransition(), c.home);
        EXPECT_EQ(plays("click.mp3"), c.home ? 1u : 0u);
        if (c.home) {
            EXPECT_NE(h().findNode("Main_Title"), nullptr);
            EXPECT_EQ(fadeSteps(), 36);  // 0.6 s
        }
    }
}

TEST_F(LevelScreenTest, ATouchThatBeganWhileBusyIsMeasuredFromTheLastIdleStart) {
    unlock({1});
    openAt(0);
    h().touchDown(buttonPoint(1) + eng::Vec2{30, 0});  // idle: this becomes the start
    h().touchUp(buttonPoint(1) + eng::Vec2{30, 0});
    ASSERT_EQ(LevelNo, 1u);
    LevelNo = 0;
    // Within the 0.8 s after the pick: began does not move the start.
    h().stepSeconds(0.1f);
    // The start is still x 280 from the first touch, so this touch at 250 counts as 30 units of
    // travel although the finger did not move.
    h().touchDown(buttonPoint(1));
    h().touchUp(buttonPoint(1));
    EXPECT_EQ(LevelNo, 0u) << "30 units from the last idle start: a drag";
    h().stepSeconds(0.1f);
    h().touchDown(buttonPoint(1) + eng::Vec2{25, 0});
    h().touchUp(buttonPoint(1) + eng::Vec2{25, 0});
    // The touch at 275 is 5 units from 280 and picks the level, even though it falls within the
    // 0.8 s: the wait stops a new start from being recorded, not the pick on touch up.
    EXPECT_EQ(LevelNo, 1u) << "5 units from it: a tap";
}

TEST_F(LevelScreenTest, LogsTheStripTheTravelAndThePoint) {
    openAt(-100);
    eng::LogCapture log;
    h().touchDown({600, 100});
    h().touchMove({650, 100});
    // The logged value is the strip's new position, -100 + 50 = -50. The next move would bring it
    // to 100, so 0 is logged after the limit is applied.
    EXPECT_TRUE(log.contains("Dist -50.000000"));
    h().touchMove({800, 100});
    EXPECT_TRUE(log.contains("Dist 0.000000"));
    h().touchUp({800, 120});
    // Travel is sideways only: 800 - 600 = 200 exactly. Counting the 20 units upwards would give
    // about 201.
    EXPECT_TRUE(log.contains("dis....200.000000"));
    EXPECT_TRUE(log.contains("Vec2(800.00,120.00)"));
}

TEST_F(LevelScreenTest, APortraitWindowKeepsTheLandscapeStrip) {
    // Replaces the landscape harness before the screen is opened, so the strip is built for the
    // portrait window from the start.
    makeHarness({768, 1024});
    openAt(0);
    std::vector<eng::Sprite*> backgrounds;
    for (eng::Node* c : strip()->getChildren()) {
        auto* s = dynamic_cast<eng::Sprite*>(c);
        if (s && s->getPictureName().rfind("levelbg", 0) == 0) backgrounds.push_back(s);
    }
    // The loop below indexes three entries, so any other number has to end the test here.
    ASSERT_EQ(backgrounds.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(backgrounds[i]->getScaleX(), 1) << i;
        EXPECT_FLOAT_EQ(backgrounds[i]->getScaleY(), 1) << i;
        // Background i lies i picture widths to the right of the first, so the three join without
        // a gap or an overlap.
        EXPECT_FLOAT_EQ(backgrounds[i]->getPositionX() - backgrounds[0]->getPositionX(),
                        backgrounds[0]->getContentSize().width * static_cast<float>(i))
            << i;
    }
    for (int n = 1; n <= 7; ++n)
        EXPECT_EQ(sprite("Level_Icon_" + std::to_string(n))->getPosition(), kButton[n - 1]);
    EXPECT_EQ(sprite("Home_Btn")->getPosition(), eng::Vec2(55, 720));
}

TEST_F(LevelScreenTest, HomeButtonAndBackKeyReturnToTheTitle) {
    struct Case {
        bool home;
        int fadeSteps;
        size_t clicks;
    };
    // At 60 steps a second the home button's 36 steps are 0.6 s and the back key's 6 are 0.1 s.
    // The back key makes no click.
    for (const Case c : {Case{true, 36, 1}, Case{false, 6, 0}}) {
        SCOPED_TRACE(c.home ? "home" : "back key");
        sound().clearTimeline();
        openAt(-100);
        if (c.home) {
            h().tap({55, 720});
        } else {
            h().keyRelease(7);  // other keys do nothing
            // Checked before the back key is released, so the transition asserted below can come
            // from that key alone.
            EXPECT_FALSE(h().director().isInTransition());
            h().keyRelease(eng::testing::Harness::kBackKey);
        }
        ASSERT_TRUE(h().director().isInTransition());
        EXPECT_NE(h().findNode("Main_Title"), nullptr);
        EXPECT_EQ(fadeSteps(), c.fadeSteps);
        EXPECT_EQ(plays("click.mp3"), c.clicks);
        EXPECT_EQ(plays("tapbutton.mp3"), 0u);
        // openAt() had set this to true. Going back to the title clears it, so the next level
        // select slides in again.
        EXPECT_FALSE(isMainScreen);
    }
}

}  // namespace
}  // namespace menus
