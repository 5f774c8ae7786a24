// The settings panel over a plain level: unfold and fold, the toggles and
// their flags, touch routing, the level button and the screenshot.
#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "MainScreen.h"
#include "SceneKit.h"
#include "Setting_panel.h"
#include "engine/base/log.h"
#include "engine/files/file_utils.h"
#include "engine/picture/picture.h"
#include "engine/render/pixman_renderer.h"
#include "engine/scene/sprite.h"
#include "engine/widgets/menu.h"
#include "shell_fixture.h"

namespace shell {
namespace {

// Points on the 1024x768 design area, measured from its bottom left corner.
constexpr eng::Vec2 kSettings{40, 722};
// The unfolded buttons stand to the right of the settings button at x = 40, each at four times its
// hop width: 40 + 4 * 22 = 128 for level, 40 + 4 * 44 = 216 for sound, 40 + 4 * 66 = 304 for music
// and 40 + 4 * 87 = 388 for share.
constexpr eng::Vec2 kShare{388, 722}, kMusic{304, 722}, kSound{216, 722}, kLevel{128, 722};

class SettingsPanelTest : public ShellTest {
  protected:
    // The base set-up runs first because runPlainScene() needs the harness. Each test then starts
    // with a folded panel that has already had one step.
    void SetUp() override {
        ShellTest::SetUp();
        level_ = runPlainScene();
        panel_ = game::addSettingsPanel(level_);
        ASSERT_NE(panel_, nullptr);
        h().step();
    }
    eng::Vec2 onScreen(eng::Node* item) {
        // An item's position is relative to its menu, so it has to be converted through the
        // parent. With the menu at (512, 384), an item at (-472, 338) is on screen at (40, 722).
        return item->getParent()->convertToWorldSpace(item->getPosition());
    }
    std::string picture(eng::MenuItemImage* item) {
        // An item without a picture gives an empty string, so the comparison fails instead of the
        // test crashing.
        return item->getNormalImage() ? item->getNormalImage()->getPictureName() : std::string();
    }
    void unfold() {
        h().tap(kSettings);
        // The last button sets off 0.2 s after the tap, and the timeline test finds the whole row
        // settled after 1.05 s, so 1.1 s outlasts the animation. A shorter wait would make the
        // next tap on the settings button be ignored.
        h().stepSeconds(1.1f);
        ASSERT_EQ(panel_->Panel_Open, 1);
    }
    std::vector<eng::MenuItemImage*> row() {
        // The order is right to left on screen; arrays compared with this row by index must keep
        // to it.
        return {panel_->Share_Item, panel_->Music_Item, panel_->Sound_Item, panel_->Level_Item};
    }
    // Both pointers belong to the scene made in SetUp. A test that runs another scene or makes
    // another harness has to use the pointers it gets from that one.
    PlainLayer* level_ = nullptr;
    Setting_panel* panel_ = nullptr;
};

void expectNear(eng::Vec2 a, eng::Vec2 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 0.5f) << what;
    EXPECT_NEAR(a.y, b.y, 0.5f) << what;
}

TEST_F(SettingsPanelTest, StartsFoldedWithOnlyTheSettingsButton) {
    EXPECT_EQ(panel_->getLocalZOrder(), 100);
    EXPECT_EQ(panel_->Panel_Open, 0);
    EXPECT_TRUE(panel_->isLandscape);
    EXPECT_TRUE(panel_->Setting_Item->isVisible());
    expectNear(onScreen(panel_->Setting_Item), kSettings, "settings");
    EXPECT_FLOAT_EQ(panel_->Setting_Item->getScale(), 0.8f);
    for (eng::MenuItemImage* item : row()) {
        EXPECT_FALSE(item->isVisible()) << item->getName();
        // Hidden and disabled are checked separately, because the folded buttons lie exactly on
        // top of the settings button's place and must not take its touches.
        EXPECT_FALSE(item->isEnabled()) << item->getName();
        expectNear(onScreen(item), kSettings, item->getName().c_str());
    }
    EXPECT_EQ(picture(panel_->Sound_Item), "sound.png");
    EXPECT_EQ(picture(panel_->Music_Item), "musicon.png");
    // Adding a panel also applies the volumes that match the mute flags; full music volume is 0.2,
    // not 1.
    EXPECT_FLOAT_EQ(eng::SoundEngine::getInstance().getEffectsVolume(), 1);
    EXPECT_FLOAT_EQ(eng::SoundEngine::getInstance().getBackgroundMusicVolume(), 0.2f);
}

TEST_F(SettingsPanelTest, APortraitWindowPutsTheButtonTopLeftOfIt) {
    // The window has to be replaced before the panel is made, as the panel's layout follows the
    // window's shape.
    makeHarness({768, 1024});
    PlainLayer* level = runPlainScene();
    Setting_panel* panel = game::addSettingsPanel(level);
    EXPECT_FALSE(panel->isLandscape);
    // In a window 1024 high this is 44 from the left edge and 45 from the top.
    expectNear(onScreen(panel->Setting_Item), {44, 979}, "settings");
}

// The plate behind the row: hidden while folded, growing out with the share
// button from the screen's left edge, and reaching past it once unfolded.
TEST_F(SettingsPanelTest, ThePlateGrowsOutBehindTheRowAndGoesWithIt) {
    eng::Sprite* plate = panel_->Panel_Plate;
    ASSERT_NE(plate, nullptr);
    EXPECT_FALSE(plate->isVisible());
    const auto& children = panel_->getChildren();
    // Children are drawn in list order, so the plate must come before the menu or it would cover
    // the buttons. A plate missing from the list would get the highest index and fail here too.
    EXPECT_LT(std::find(children.begin(), children.end(), plate) - children.begin(),
              std::find(children.begin(), children.end(), panel_->Panel_Menu) - children.begin());

    h().tap(kSettings);
    h().stepSeconds(0.45f);  // half way
    EXPECT_TRUE(plate->isVisible());
    const eng::Rect half = plate->getBoundingBox();
    // The bounding box includes the item's scale, so this is the button's right edge as it is
    // drawn.
    const float shareRight =
        onScreen(panel_->Share_Item).x + panel_->Share_Item->getBoundingBox().size.width / 2;
    EXPECT_NEAR(half.getMaxX(), shareRight, 25) << "the plate keeps up with the share button";
    h().stepSeconds(0.7f);
    const eng::Rect open = plate->getBoundingBox();
    EXPECT_FLOAT_EQ(open.getMinX(), 0);
    // The content size is unscaled, so the button's scale of 0.8 is applied by hand before its
    // half width is added to the centre.
    EXPECT_GE(open.getMaxX(), kShare.x + 0.8f * panel_->Share_Item->getContentSize().width / 2);
    EXPECT_LE(open.getMinY(), kSettings.y - 0.8f * panel_->Setting_Item->getContentSize().height / 2);
    EXPECT_GE(open.getMaxY(), kSettings.y + 0.8f * panel_->Setting_Item->getContentSize().height / 2);

    h().tap(kSettings);
    h().stepSeconds(1.1f);
    EXPECT_FALSE(plate->isVisible());
    // A leftover action could go on resizing the plate after it was hidden.
    EXPECT_EQ(plate->getNumberOfRunningActions(), 0u);
}

TEST_F(SettingsPanelTest, AMutedRunShowsTheMutedIconsAndVolumes) {
    // The flags have to be set before the panel is added, because a panel picks its icons and
    // volumes when it is created; the one from SetUp was made with sound on.
    isSoundOnOff = true;
    isMusicOnOff = true;
    Setting_panel* muted = game::addSettingsPanel(level_);
    EXPECT_EQ(picture(muted->Sound_Item), "mute.png");
    EXPECT_EQ(picture(muted->Music_Item), "musicoff.png");
    EXPECT_FLOAT_EQ(eng::SoundEngine::getInstance().getEffectsVolume(), 0);
    EXPECT_FLOAT_EQ(eng::SoundEngine::getInstance().getBackgroundMusicVolume(), 0);
}

TEST_F(SettingsPanelTest, UnfoldsThenFoldsAndIgnoresATapDuringTheAnimation) {
    h().tap(kSettings);
    // The state changes as soon as the tap is accepted, not when the row has arrived, so
    // Panel_Open alone does not tell whether the animation is over.
    EXPECT_EQ(panel_->Panel_Open, 1);
    EXPECT_EQ(plays("click.mp3"), 1u);
    h().stepSeconds(0.3f);
    h().tap(kSettings);  // still unfolding: ignored, not even a click
    EXPECT_EQ(panel_->Panel_Open, 1);
    // The unchanged click count shows that the whole handler was skipped, not merely the change of
    // state.
    EXPECT_EQ(plays("click.mp3"), 1u);
    h().stepSeconds(0.8f);
    const eng::Vec2 finals[] = {kShare, kMusic, kSound, kLevel};
    for (size_t i = 0; i < 4; ++i) {
        eng::MenuItemImage* item = row()[i];
        expectNear(onScreen(item), finals[i], item->getName().c_str());
        EXPECT_TRUE(item->isVisible());
        EXPECT_TRUE(item->isEnabled());
        EXPECT_EQ(item->getNumberOfRunningActions(), 0u);
    }

    h().tap(kSettings);
    EXPECT_EQ(panel_->Panel_Open, 0);
    // Folding disables the row at once, while the buttons are still visible and moving; they are
    // hidden only at the end.
    for (eng::MenuItemImage* item : row()) EXPECT_FALSE(item->isEnabled());
    h().stepSeconds(0.3f);
    h().tap(kSettings);  // folding: ignored
    EXPECT_EQ(panel_->Panel_Open, 0);
    h().stepSeconds(0.8f);
    for (eng::MenuItemImage* item : row()) {
        expectNear(onScreen(item), kSettings, item->getName().c_str());
        EXPECT_FALSE(item->isVisible());
    }
    // Four taps were made, but only the unfold and the fold were accepted.
    EXPECT_EQ(plays("click.mp3"), 2u);
}

TEST_F(SettingsPanelTest, TouchesOnItsButtonsDoNotReachTheLevel) {
    h().tap(kSettings);
    EXPECT_EQ(level_->touches, 0);
    h().stepSeconds(1.1f);
    for (eng::Vec2 p : {kShare, kMusic, kSound, kLevel}) {
        h().tap(p);
        // The pause gives each button's press animation time to finish before the next tap.
        h().stepSeconds(0.5f);
    }
    EXPECT_EQ(level_->touches, 0);
    h().tap({600, 300});
    EXPECT_EQ(level_->touches, 1);
    // Folded, the row's places are the level's again.
    h().tap(kSettings);
    h().stepSeconds(1.1f);
    h().tap(kShare);
    // One touch from the empty spot at (600, 300) and one from the share button's old place. The
    // taps on the settings button are not among them.
    EXPECT_EQ(level_->touches, 2);
}

TEST_F(SettingsPanelTest, TogglesFlipTheFlagsIconsAndVolumes) {
    unfold();
    auto& s = eng::SoundEngine::getInstance();
    h().tap(kSound);
    // True means muted, as the mute icon and the zero volume that follow show.
    EXPECT_TRUE(isSoundOnOff);
    EXPECT_EQ(picture(panel_->Sound_Item), "mute.png");
    EXPECT_FLOAT_EQ(s.getEffectsVolume(), 0);
    // Waits for the press to end before another button is tapped.
    h().stepSeconds(0.5f);
    h().tap(kMusic);
    EXPECT_TRUE(isMusicOnOff);
    EXPECT_EQ(picture(panel_->Music_Item), "musicoff.png");
    EXPECT_FLOAT_EQ(s.getBackgroundMusicVolume(), 0);
    h().stepSeconds(0.5f);
    h().tap(kSound);
    h().stepSeconds(0.5f);
    h().tap(kMusic);
    EXPECT_FALSE(isSoundOnOff);
    EXPECT_FALSE(isMusicOnOff);
    EXPECT_EQ(picture(panel_->Sound_Item), "sound.png");
    EXPECT_EQ(picture(panel_->Music_Item), "musicon.png");
    EXPECT_FLOAT_EQ(s.getEffectsVolume(), 1);
    // Unmuting brings the music back to its own level of 0.2, while effects return to 1.
    EXPECT_FLOAT_EQ(s.getBackgroundMusicVolume(), 0.2f);
}

TEST_F(SettingsPanelTest, MutingHereShowsOnTheTitleScreenAndBack) {
    unfold();
    h().tap(kSound);
    h().stepSeconds(0.5f);
    h().tap(kMusic);
    // Running a new scene drops the level and its panel, so the two mute settings can reach the
    // title only through the global flags.
    h().run(MainScreen::createScene());
    h().step();
    auto* icon = h().find<eng::Sprite>("Sound_Btn");
    auto* music = h().find<eng::Sprite>("Music_Btn");
    ASSERT_TRUE(icon && music);
    EXPECT_EQ(icon->getPictureName(), "mute.png");
    EXPECT_EQ(music->getPictureName(), "musicoff.png");
    EXPECT_FLOAT_EQ(eng::SoundEngine::getInstance().getEffectsVolume(), 0);

    // Unmute effects on the title screen; a level's new panel follows.
    h().stepSeconds(1.0f);
    h().tap(icon->getPosition());
    EXPECT_FALSE(isSoundOnOff);
    PlainLayer* next = runPlainScene();
    Setting_panel* panel = game::addSettingsPanel(next);
    EXPECT_EQ(picture(panel->Sound_Item), "sound.png");
    // The title screen unmuted effects alone; the music flag stays as it was set in the level.
    EXPECT_EQ(picture(panel->Music_Item), "musicoff.png");
}

TEST_F(SettingsPanelTest, LevelButtonSilencesEffectsAndAsksForTheBackKeyDialog) {
    unfold();
    eng::SoundEngine::getInstance().playEffect("nagative_2.mp3");
    // Taken after unfolding, whose own click would otherwise be counted with the level button's.
    const size_t clicks = plays("click.mp3");
    h().tap(kLevel);
    EXPECT_FALSE(sound().isPlaying("nagative_2.mp3"));
    // A tap on the level button starts the click sound twice, where the settings button starts it
    // once.
    EXPECT_EQ(plays("click.mp3"), clicks + 2);
    EXPECT_EQ(host().count("OpenKeyBackDialog"), 1u);
    h().stepSeconds(0.5f);
    // The press animation has to end at the resting scale of 0.8, not at 1.
    EXPECT_FLOAT_EQ(panel_->Level_Item->getScale(), 0.8f);
}

TEST_F(SettingsPanelTest, EachButtonShowsAfterItsDelayAndHopsUpThenDown) {
    struct Case {
        // Pointers to members let one table serve every button; panel_->*item picks the button on
        // the current panel.
        eng::MenuItemImage* Setting_panel::*item;
        // delay is the wait in seconds after the tap, and d is a quarter of the way the button
        // travels: 4 * 87 = 348 takes share from x = 40 to 388.
        float delay, d;
    };
    const Case cases[] = {{&Setting_panel::Share_Item, 0.05f, 87},
                          {&Setting_panel::Music_Item, 0.1f, 66},
                          {&Setting_panel::Sound_Item, 0.15f, 44},
                          {&Setting_panel::Level_Item, 0.2f, 22}};
    // The second round folds what the first unfolded, so the order of the two cannot be swapped.
    for (const bool folding : {false, true}) {
        SCOPED_TRACE(folding ? "fold" : "unfold");
        h().tap(kSettings);
        const double t0 = seconds();
        // Wait, hops and hiding must run as one action per button, which lets a later stop remove
        // them together.
        for (const Case& c : cases) EXPECT_EQ((panel_->*c.item)->getNumberOfRunningActions(), 1u);
        // Walk the timeline once, frame by frame, and check each item's path.
        std::vector<float> topY(4, 722), bottomY(4, 722);
        // -1 marks a button that has not been seen yet.
        std::vector<double> shown(4, -1);
        while (seconds() - t0 < 1.05) {
            h().step();
            const double t = seconds() - t0;
            for (size_t i = 0; i < 4; ++i) {
                eng::MenuItemImage* item = panel_->*cases[i].item;
                if (!folding && shown[i] < 0 && item->isVisible()) shown[i] = t;
                // Time since this button's own start; it is negative while the button still waits.
                const float rel = static_cast<float>(t) - cases[i].delay;
                const eng::Vec2 p = onScreen(item);
                // The highest point is looked for in the first 0.2 s of the button's own time and
                // the lowest in the next 0.2 s. Frames outside both windows count for neither.
                if (rel > 0 && rel < 0.2f) topY[i] = std::max(topY[i], p.y);
                if (rel > 0.2f && rel < 0.4f) bottomY[i] = std::min(bottomY[i], p.y);
            }
        }
        for (size_t i = 0; i < 4; ++i) {
            eng::MenuItemImage* item = panel_->*cases[i].item;
            SCOPED_TRACE(item->getName());
            if (!folding) {
                // Visibility can change only on a step, so one step either way is allowed. Share's
                // 0.05 s is three steps, and being seen on the fourth still passes.
                EXPECT_NEAR(shown[i], cases[i].delay, 1.0 / 60 + 1e-6);
            }
            EXPECT_NEAR(topY[i], 722 + 25, 1.0f) << "first hop goes up 25";
            EXPECT_NEAR(bottomY[i], 722 - 25, 1.0f) << "second hop dips 25";
            // Folding brings every button back to x = 40, whatever its hop width.
            const float endX = folding ? kSettings.x : kSettings.x + 4 * cases[i].d;
            expectNear(onScreen(item), {endX, 722}, "end");
            EXPECT_EQ(item->isVisible(), !folding);
        }
    }
}

TEST_F(SettingsPanelTest, FoldingStopsTheLevelButtonsPressAndResetsItsSize) {
    unfold();
    h().tap(kLevel);
    h().stepSeconds(0.1f);
    // Makes sure the press has really started; otherwise the scale checks after folding would
    // prove nothing.
    ASSERT_GT(panel_->Level_Item->getScale(), 0.8f) << "pressing";
    // Together with the 0.1 s before, this gives the first press 0.45 s to finish, so the second
    // tap starts a fresh one.
    h().stepSeconds(0.35f);  // the level button's press is over, the sound button is idle
    h().tap(kLevel);
    h().stepSeconds(0.1f);
    ASSERT_GT(panel_->Level_Item->getScale(), 0.81f);
    // This tap lands in the middle of the second press, when the button is larger than its resting
    // size.
    h().tap(kSettings);
    EXPECT_EQ(panel_->Panel_Open, 0);
    // The scale is put back at the moment of folding. Stopping the press alone would leave the
    // button at whatever size it had reached.
    EXPECT_FLOAT_EQ(panel_->Level_Item->getScale(), 0.8f);
    EXPECT_EQ(panel_->Level_Item->getNumberOfRunningActions(), 1u) << "only its fold";
    h().stepSeconds(1.1f);
    EXPECT_FLOAT_EQ(panel_->Level_Item->getScale(), 0.8f);
    EXPECT_FALSE(panel_->Level_Item->isVisible());
}

TEST_F(SettingsPanelTest, ButtonsCarryTheirTagsAndSitUnderTheSettingsButton) {
    struct Case {
        eng::MenuItemImage* Setting_panel::*item;
        int tag;
        const char* picture;
    };
    const Case cases[] = {{&Setting_panel::Setting_Item, 1001, "setting.png"},
                          {&Setting_panel::Level_Item, 1002, "level.png"},
                          {&Setting_panel::Sound_Item, 1003, "sound.png"},
                          {&Setting_panel::Share_Item, 1004, "share.png"},
                          {&Setting_panel::Music_Item, 1005, "musicon.png"}};
    for (const Case& c : cases) {
        eng::MenuItemImage* item = panel_->*c.item;
        EXPECT_EQ(item->getTag(), c.tag) << c.picture;
        EXPECT_EQ(picture(item), c.picture);
        // Normal and selected pictures are the same, so a press shows through the change of scale
        // and not through another image.
        EXPECT_EQ(item->getSelectedImage() ? item->getSelectedImage()->getPictureName() : "", c.picture);
        // Relative to the menu at (512, 384), this is (40, 722) on screen, the same for all five
        // buttons while folded.
        EXPECT_EQ(item->getPosition(), eng::Vec2(-472, 338)) << c.picture;
        EXPECT_FLOAT_EQ(item->getScale(), 0.8f) << c.picture;
        EXPECT_EQ(item->getParent(), panel_->Panel_Menu);
    }
    // Menu order: level, sound, music, share, then settings on top.
    const auto& items = panel_->Panel_Menu->getChildren();
    // Later items are drawn over earlier ones, so the settings button covers the row as it slides
    // out from under it.
    const std::vector<eng::Node*> order = {panel_->Level_Item, panel_->Sound_Item, panel_->Music_Item,
                                           panel_->Share_Item, panel_->Setting_Item};
    EXPECT_EQ(std::vector<eng::Node*>(items.begin(), items.end()), order);
    EXPECT_EQ(panel_->Panel_Menu->getPosition(), eng::Vec2(512, 384));
}

// Straight RGBA of one design point of a saved picture (origin bottom left).
std::array<uint8_t, 4> pixelAt(const eng::Texture& t, eng::Vec2 p) {
    // Rows are stored from the top, so y is turned round: in a picture 768 high, y = 722 lies in
    // row 768 - 1 - 722 = 45. One design point has to equal one pixel for this to hold.
    const int x = static_cast<int>(p.x), row = t.height - 1 - static_cast<int>(p.y);
    // The texture holds premultiplied colour, which is converted back so that it can be compared
    // with the plain values a test names.
    const auto rgba = eng::toStraightRgba(&t.pixels()[row * t.width + x], 1);
    return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

TEST_F(SettingsPanelTest, ScreenshotLeavesThePanelsButtonsOut) {
    // A plain blue level filling the window.
    std::vector<uint32_t> blue(16 * 16, eng::premultiply(20, 60, 200, 255));
    ASSERT_TRUE(eng::savePng(dir_.file("blue.png"), 16, 16, blue.data()));
    eng::Sprite* bg = eng::Sprite::create(dir_.file("blue.png"));
    bg->setPosition(512, 384);
    // Stretches the 16x16 picture by 64 and 48 to cover 1024x768.
    bg->setScale(1024 / 16.0f, 768 / 16.0f);
    // The negative order keeps the blue behind the level's other children, the panel among them.
    level_->addChild(bg, -1);
    unfold();

    // On screen the buttons are drawn over the blue.
    eng::PixmanRenderer& r = eng::PixmanRenderer::shared();
    r.drawScene(h().scene());
    const auto onScreen = pixelAt(r.framebuffer(), kSettings);
    // Shows that the buttons really are drawn at this moment. Without it, the blue pixels in the
    // screenshot could come from a panel that was never visible.
    EXPECT_NE(onScreen, (std::array<uint8_t, 4>{20, 60, 200, 255}));

    eng::LogCapture log;
    h().tap(kShare);
    EXPECT_TRUE(log.contains("Path is => " + eng::getWritablePath()));
    const std::string file = dir_.file("Image_Save.png");
    ASSERT_TRUE(eng::fileExists(file));
    const auto bytes = eng::readFile(file);
    ASSERT_TRUE(bytes);
    eng::TexturePtr shot = eng::decodePng(bytes->data(), bytes->size(), "Image_Save.png");
    ASSERT_TRUE(shot);
    // The picture has the design size, which pixelAt() relies on when it takes design points as
    // pixels.
    EXPECT_EQ(shot->width, 1024);
    EXPECT_EQ(shot->height, 768);
    // Neither the buttons nor the plate between them (at 172, 722).
    for (eng::Vec2 p : {kSettings, kShare, kMusic, kSound, kLevel, eng::Vec2{172, 722}, eng::Vec2{600, 300}})
        EXPECT_EQ(pixelAt(*shot, p), (std::array<uint8_t, 4>{20, 60, 200, 255})) << p.x << "," << p.y;
    // The menu and the plate are left out for the shot only and must be visible again by the time
    // the tap has been handled.
    EXPECT_TRUE(panel_->Panel_Menu->isVisible());
    EXPECT_TRUE(panel_->Panel_Plate->isVisible());
}

}  // namespace
}  // namespace shell
