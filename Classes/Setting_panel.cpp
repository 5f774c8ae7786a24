/*
 * Builds a settings button with a fold-out row of four more and answers their presses. init stacks
 * the five items on one spot with the row hidden and disabled, and a press on the settings button
 * then runs Unfold or Fold, depending on Panel_Open. Presses arrive in menuItemFunction, which
 * picks the action by the button's tag and drops input while Sound_Item is still animating. The
 * sound and music flags live outside the class, so a new panel starts in the state the last one
 * left.
 */
#include "Setting_panel.h"

#include "ButtonSounds.h"
#include "GameState.h"
#include "HostRequests.h"
#include "engine/actions/actions.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/files/file_utils.h"
#include "engine/render/render_texture.h"
#include "engine/scene/sprite.h"
#include "engine/sound/sound_engine.h"
#include "engine/widgets/menu.h"

namespace {
// `delay` is the wait in seconds before a button starts, `d` the length of one of its four hops.
// The full trips are 4 x 87 = 348, 264, 176 and 88 units, which leaves the buttons 88 apart.
struct Hop {
    float delay;
    float d;
};
// Share goes furthest and first, the level button last and nearest.
constexpr Hop kShareHop{0.05f, 87};
constexpr Hop kMusicHop{0.1f, 66};
constexpr Hop kSoundHop{0.15f, 44};
constexpr Hop kLevelHop{0.2f, 22};
constexpr float kItemScale = 0.8f;
// The plate's width while folded: out to the settings button's right edge.
constexpr float kPlateFolded = 0.18f;
// It grows with the share button, which starts first and goes furthest.
constexpr float kPlateDelay = kShareHop.delay, kPlateGrow = 0.8f;

// Two pairs of hops, up then down, `d` each: 4d in 0.8 s.
eng::FiniteTimeAction* hops(float d) {
    // The moves are relative, so hops(-d) brings a button home only if the hops(d) before it ran
    // to its end.
    return eng::Sequence::create(
        eng::JumpBy::create(0.2f, {d, 0}, 25, 1), eng::JumpBy::create(0.2f, {d, 0}, -25, 1),
        eng::JumpBy::create(0.2f, {d, 0}, 25, 1), eng::JumpBy::create(0.2f, {d, 0}, -25, 1), nullptr);
}

// The item has one picture at rest and one while pressed; changing both keeps the old icon from
// showing up under the finger.
void showPicture(eng::MenuItemImage* item, const char* file) {
    item->setNormalImage(file);
    item->setSelectedImage(file);
}
}  // namespace

Setting_panel* Setting_panel::create() {
    return eng::createLayer<Setting_panel>();
}

bool Setting_panel::init() {
    if (!eng::Layer::init()) return false;
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    isLandscape = win.width > win.height;

    auto handler = [this](eng::Ref* sender) { menuItemFunction(sender); };
    auto make = [&](const char* picture, int tag, const char* name) {
        eng::MenuItemImage* item = eng::MenuItemImage::create(picture, picture, handler);
        item->setTag(tag);
        item->setName(name);
        // The items share one spot, and the row comes from the hops alone. Item positions count
        // from the menu's own position, which is why the plate below adds the two heights.
        item->setPosition(isLandscape ? eng::Vec2{-472, 338} : eng::Vec2{-340, 467});
        item->setScale(kItemScale);
        return item;
    };
    Setting_Item = make("setting.png", kSettingTag, "Setting_Item");
    Level_Item = make("level.png", kLevelTag, "Level_Item");
    // The flags are true when the channel is silent, so the picture shows the present state and
    // not what a press would do.
    Sound_Item = make(isSoundOnOff ? "mute.png" : "sound.png", kSoundTag, "Sound_Item");
    Share_Item = make("share.png", kShareTag, "Share_Item");
    Music_Item = make(isMusicOnOff ? "musicoff.png" : "musicon.png", kMusicTag, "Music_Item");

    // Settings last, so it is drawn over the folded row.
    Panel_Menu = eng::Menu::create(Level_Item, Sound_Item, Music_Item, Share_Item, Setting_Item);
    Panel_Menu->setName("Panel_Menu");

    // Under the menu, from the screen's left edge at the buttons' height.
    Panel_Plate = eng::Sprite::create("setting_plate.png");
    Panel_Plate->setName("Panel_Plate");
    // With the anchor on the left edge, scaling in X stretches the plate to the right and keeps
    // its left end still.
    Panel_Plate->setAnchorPoint({0, 0.5f});
    Panel_Plate->setPosition(0, Panel_Menu->getPositionY() + Setting_Item->getPositionY());
    Panel_Plate->setScaleX(kPlateFolded);
    Panel_Plate->setVisible(false);
    addChild(Panel_Plate);
    addChild(Panel_Menu);

    // Brings the shared engine in line with the flags, so that what is heard agrees with the
    // pictures chosen above.
    auto& sound = eng::SoundEngine::getInstance();
    sound.setEffectsVolume(isSoundOnOff ? 0.0f : 1.0f);
    sound.setBackgroundMusicVolume(isMusicOnOff ? 0.0f : game::kMusicVolume);

    for (eng::MenuItemImage* item : {Level_Item, Sound_Item, Share_Item, Music_Item}) {
        // The folded items lie on the settings button's spot, so they are disabled as well as
        // hidden to keep them from taking its presses.
        item->setEnabled(false);
        item->setVisible(false);
    }
    Panel_Open = 0;
    return true;
}

// Sound_Item stands in for the row here: its hops end 0.15 + 0.8 = 0.95 s after the start. The
// check counts actions of whatever kind, so the sound button's own 0.4 s press animation also
// blocks the five buttons.
void Setting_panel::menuItemFunction(eng::Ref* sender) {
    // The row is still unfolding or folding.
    if (Sound_Item->getNumberOfRunningActions() > 0) return;
    // Sounds before the sender is looked at, so a settings press turned away below still clicks.
    game::playClick();
    auto* item = dynamic_cast<eng::Node*>(sender);
    if (!item) return;
    switch (item->getTag()) {
        case kSettingTag:
            // The share button's hops are over by 0.85 s, before those of the sound button, so
            // what this still catches is its 0.4 s press animation.
            if (Share_Item->getNumberOfRunningActions() > 0) return;
            PressAnimation(Setting_Item);
            if (Panel_Open == 0) {
                Unfold();
            } else {
                Fold();
            }
            break;
        case kLevelTag:
            eng::SoundEngine::getInstance().stopAllEffects();
            // The stop above also silenced the click from the start of this method, so it is
            // played again.
            game::playClick();
            // Ends an earlier press animation, so that two scale sequences do not run on the
            // button together.
            Level_Item->stopAllActions();
            PressAnimation(Level_Item);
            game::requestBackKeyDialog();
            break;
        case kSoundTag:
            PressAnimation(Sound_Item);
            ToggleSound();
            break;
        case kShareTag:
            PressAnimation(Share_Item);
            TakeScreenshot();
            break;
        case kMusicTag:
            PressAnimation(Music_Item);
            ToggleMusic();
            break;
        default:
            eng::warn("Setting_panel: no button with tag %d", item->getTag());
            break;
    }
}

// Both targets are absolute scales, so however often a button is pressed it settles at kItemScale,
// the size init gave it.
void Setting_panel::PressAnimation(eng::MenuItemImage* item) {
    item->runAction(eng::Sequence::create(eng::ScaleTo::create(0.2f, 1.0f),
                                          eng::ScaleTo::create(0.2f, kItemScale), nullptr));
}

void Setting_panel::Unfold() {
    const std::pair<eng::MenuItemImage*, Hop> row[] = {
        {Share_Item, kShareHop}, {Music_Item, kMusicHop}, {Sound_Item, kSoundHop}, {Level_Item, kLevelHop}};
    for (const auto& [item, hop] : row) {
        item->runAction(eng::Sequence::create(eng::DelayTime::create(hop.delay), eng::Show::create(),
                                              hops(hop.d), nullptr));
        // Enabled before the button has appeared; the first check in menuItemFunction drops
        // presses in the meantime.
        item->setEnabled(true);
    }
    Panel_Plate->runAction(eng::Sequence::create(eng::DelayTime::create(kPlateDelay), eng::Show::create(),
                                                 eng::ScaleTo::create(kPlateGrow, 1.0f, 1.0f), nullptr));
    // Set as the motion starts, so it tells where the row is heading and not where it is.
    Panel_Open = 1;
}

void Setting_panel::Fold() {
    for (eng::MenuItemImage* item : {Level_Item, Sound_Item, Share_Item, Music_Item}) item->setEnabled(false);
    // Neither check in menuItemFunction looks at Level_Item, so its press animation may still be
    // running. Cut short, it would leave a scale between 0.8 and 1.0, which the next line puts
    // right.
    Level_Item->stopAllActions();
    Level_Item->setScale(kItemScale);
    const std::pair<eng::MenuItemImage*, Hop> row[] = {
        {Share_Item, kShareHop}, {Music_Item, kMusicHop}, {Sound_Item, kSoundHop}, {Level_Item, kLevelHop}};
    for (const auto& [item, hop] : row) {
        // The negated length retraces the way out, 348 units back for the share button, and Hide
        // comes last so that the trip is seen.
        item->runAction(eng::Sequence::create(eng::DelayTime::create(hop.delay), hops(-hop.d),
                                              eng::Hide::create(), nullptr));
    }
    Panel_Plate->runAction(eng::Sequence::create(eng::DelayTime::create(kPlateDelay),
                                                 eng::ScaleTo::create(kPlateGrow, kPlateFolded, 1.0f),
                                                 eng::Hide::create(), nullptr));
    Panel_Open = 0;
}

// Picture, volume and flag have to change together, because init rebuilds the first two from the
// flag for the next panel.
void Setting_panel::ToggleSound() {
    auto& sound = eng::SoundEngine::getInstance();
    if (isSoundOnOff) {
        showPicture(Sound_Item, "sound.png");
        sound.setEffectsVolume(1);
        isSoundOnOff = false;
    } else {
        showPicture(Sound_Item, "mute.png");
        sound.setEffectsVolume(0);
        isSoundOnOff = true;
    }
}

void Setting_panel::ToggleMusic() {
    auto& sound = eng::SoundEngine::getInstance();
    if (isMusicOnOff) {
        showPicture(Music_Item, "musicon.png");
        sound.setBackgroundMusicVolume(game::kMusicVolume);
        isMusicOnOff = false;
    } else {
        showPicture(Music_Item, "musicoff.png");
        sound.setBackgroundMusicVolume(0);
        isMusicOnOff = true;
    }
}

void Setting_panel::TakeScreenshot() {
    eng::Node* level = getParent();
    if (!level) {
        eng::warn("Setting_panel: no level under the panel to take a picture of");
        return;
    }
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    eng::RenderTexture* shot =
        eng::RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height));
    shot->setPosition(win.width / 2, win.height / 2);
    shot->begin();
    // The picture is of the level, not of the panel's own buttons.
    Panel_Menu->setVisible(false);
    // The plate is visible only while the row is out or moving, so its state is remembered; the
    // menu is simply shown again.
    const bool plateShown = Panel_Plate->isVisible();
    Panel_Plate->setVisible(false);
    // Draws the level with its children into the texture. This panel is one of them, hence the
    // hiding before and the restoring after.
    level->visit(shot->renderer());
    Panel_Plate->setVisible(plateShown);
    Panel_Menu->setVisible(true);
    shot->end();
    eng::log("Path is => %s", eng::getWritablePath().c_str());
    // Saved after end(), when the drawing into the texture is closed.
    shot->saveToFile(kScreenshotFile);
}
