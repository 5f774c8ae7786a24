/*
 * Builds the title screen and turns touches into actions. init places the props, starts their
 * entrance animations and applies the remembered mute settings to icons and volumes. Touch
 * handlers keep Touch_Pos current, and the release decides what was pressed. Running actions
 * double as a lock on the three buttons, while the title, which never stops wobbling, uses its
 * opacity for that purpose.
 */
#include "MainScreen.h"

#include "GameState.h"
#include "SceneKit.h"
#include "Screens.h"
#include "SoundAction.h"
#include "engine/actions/actions.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/director/director.h"
#include "engine/sound/sound_engine.h"

using namespace eng;

namespace {

// The squash-and-stretch every prop loops through.
RepeatForever* wobble(float stepSeconds) {
    // The scales are absolute and the last step returns to 1, so a node may enter at another
    // scale: the title starts flat at height 0 and the first step raises it. One round takes three
    // steps, 0.6 s for a step of 0.2.
    return RepeatForever::create(Sequence::create(ScaleTo::create(stepSeconds, 0.9f, 1.0f),
                                                  ScaleTo::create(stepSeconds, 1.0f, 0.9f),
                                                  ScaleTo::create(stepSeconds, 1.0f, 1.0f), nullptr));
}

// A wait, then an endless wobble (a sequence cannot hold an endless action).
Sequence* wobbleAfter(float delay, float stepSeconds) {
    // The wait ends by handing the node a new action, so this sequence itself finishes while the
    // wobble goes on.
    return Sequence::create(DelayTime::create(delay),
                            CallFuncN::create([stepSeconds](Node* n) { n->runAction(wobble(stepSeconds)); }),
                            nullptr);
}

CallFuncN* opacityTo(uint8_t opacity) {
    return CallFuncN::create([opacity](Node* n) { n->setOpacity(opacity); });
}

// 0.7 + 0.3 r / (2^32 - 1) and the like.
float randomWait(float base, float spread) {
    // Both ends are included: a base of 0.7 and a spread of 0.3 give 0.7 to 1.0 s.
    return base + spread * static_cast<float>(static_cast<double>(random32()) / 4294967295.0);
}

}  // namespace

Scene* MainScreen::createScene() {
    return game::sceneWithLayer<MainScreen>("MainScreen");
}

bool MainScreen::init() {
    if (!Layer::init()) return false;
    isMainScreen = false;

    const Size win = Director::getInstance()->getWinSize();

    Main_Bg = Sprite::create("main_screenbg.png");
    Main_Bg->setName("Main_Bg");
    Main_Bg->setPosition(512, 384);
    addChild(Main_Bg, 0);

    Main_Title = Sprite::create("Main_title.png");
    Main_Title->setName("Main_Title");
    Main_Title->setAnchorPoint({0.5f, 0.2f});
    Main_Title->setPosition(win.width / 2, win.height / 2 + 80);
    Main_Title->setScale(1, 0);
    // 254 and 255 look alike, so the opacity can carry the busy state unnoticed. The title becomes
    // tappable after 0.2 + 2.05 = 2.25 s.
    Main_Title->setOpacity(kTitleBusy);
    addChild(Main_Title, 0);
    Main_Title->runAction(Sequence::create(DelayTime::create(0.2f),
                                           SoundAction::create("Title_Snd.mp3", 2.05f),
                                           opacityTo(kTitleReady), nullptr));
    Main_Title->runAction(wobble(0.2f));

    Sound_Btn = Sprite::create("sound.png");
    Sound_Btn->setName("Sound_Btn");
    Sound_Btn->setPosition(857.5f, 710);
    addChild(Sound_Btn, 0);

    Music_Btn = Sprite::create("musicon.png");
    Music_Btn->setName("Music_Btn");
    Music_Btn->setPosition(969, 710);
    addChild(Music_Btn, 0);

    Main_Salt = Sprite::create("Main_salt.png");
    Main_Salt->setName("Main_Salt");
    Main_Salt->setPosition(-60, 470);
    addChild(Main_Salt, 0);

    Pizza_Plate = Sprite::create("Main_pizza_plate.png");
    Pizza_Plate->setName("Pizza_Plate");
    Pizza_Plate->setPosition(170, 300);
    addChild(Pizza_Plate, 0);
    Pizza_Plate->runAction(wobbleAfter(randomWait(0.7f, 0.3f), 0.3f));

    Play_Btn = Sprite::create("Main_play_btn.png");
    Play_Btn->setName("Play_Btn");
    Play_Btn->setPosition(512, 300);
    Play_Btn->setScale(0);
    addChild(Play_Btn, 0);
    const Size btn = Play_Btn->getContentSize();
    Play_Icon = Sprite::create("Main_play.png");
    Play_Icon->setName("Play_Icon");
    // Positions of a child count from the parent's corner, hence half the button's size, with 10
    // added to the right. As a child the icon also follows the button's scale.
    Play_Icon->setPosition(btn.width / 2 + 10, btn.height / 2);
    Play_Btn->addChild(Play_Icon);
    Play_Icon->runAction(Sequence::create(ScaleTo::create(0, 0), ScaleTo::create(0.7f, 1), nullptr));
    // Until this ends at 0.55 s the button has a running action, so idleHit refuses taps on it.
    // The icon's own actions do not count.
    Play_Btn->runAction(
        Sequence::create(DelayTime::create(0.1f), EaseBackOut::create(ScaleTo::create(0.45f, 1)), nullptr));
    Play_Icon->runAction(Sequence::create(DelayTime::create(0.1f), RotateBy::create(0.5f, 360), nullptr));

    Chilli_Sauce = Sprite::create("Main_red_chilli_sause.png");
    Chilli_Sauce->setName("Chilli_Sauce");
    Chilli_Sauce->setPosition(1300, 420);
    addChild(Chilli_Sauce, 0);
    // Slides in from beyond the 1024-wide scene in 1 s; the wobble is delayed by the same second
    // so that it starts on arrival.
    Chilli_Sauce->runAction(EaseBackOut::create(MoveTo::create(1, {900, 420})));
    Chilli_Sauce->runAction(wobbleAfter(1, 0.3f));

    Main_Mustard = Sprite::create("Main_mustard.png");
    Main_Mustard->setName("Main_Mustard");
    Main_Mustard->setPosition(1300, 220);
    addChild(Main_Mustard, 0);
    // Enters half a second after the sauce and settles at 1.5 s.
    Main_Mustard->runAction(Sequence::create(DelayTime::create(0.5f),
                                             EaseBackOut::create(MoveTo::create(1, {900, 220})), nullptr));

    Pizza_Plate->runAction(wobbleAfter(randomWait(0.6f, 0.4f), 0.3f));

    // Two hops of height 150 carry the salt in from beyond the left edge, landing at 0.8 + 0.5 =
    // 1.3 s.
    Main_Salt->runAction(Sequence::create(
        DelayTime::create(0.8f), EaseBackOut::create(JumpTo::create(0.5f, {90, 470}, 150, 2)), nullptr));

    SoundEngine& sound = SoundEngine::getInstance();
    // Despite its name, isSoundOnOff is true when effects are muted, and isMusicOnOff likewise for
    // music. Icons and volumes are set from these flags here because the sprites above are created
    // with the unmuted pictures.
    Sound_Btn->setTexture(isSoundOnOff ? "mute.png" : "sound.png");
    sound.setEffectsVolume(isSoundOnOff ? 0.0f : 1.0f);
    Music_Btn->setTexture(isMusicOnOff ? "musicoff.png" : "musicon.png");
    sound.setBackgroundMusicVolume(isMusicOnOff ? 0.0f : game::kMusicVolume);

    Touch_Listener = game::listenToScreen(this);
    return true;
}

// Returning true claims the touch, without which its moves and release would not arrive.
bool MainScreen::onTouchBegan(Touch* touch, Event*) {
    Touch_Pos = game::touchInNode(touch, this);
    return true;
}

void MainScreen::onTouchMoved(Touch* touch, Event*) {
    Touch_Pos = game::touchInNode(touch, this);
}

// Acts on the place of release, so sliding off a button before letting go does not press it. The
// tests run in order and at most one target reacts.
void MainScreen::onTouchEnded(Touch* touch, Event*) {
    Touch_Pos = game::touchInNode(touch, this);
    log("Vec2(%0.2f,%0.2f)", Touch_Pos.x, Touch_Pos.y);
    // Refusing a sprite with running actions keeps a second tap from counting while the first
    // one's bounce still plays.
    auto idleHit = [this](Sprite* s) {
        return s->getBoundingBox().containsPoint(Touch_Pos) && s->getNumberOfRunningActions() == 0;
    };

    if (idleHit(Play_Btn)) {
        game::playClick();
        Play_Btn->runAction(Sequence::create(ScaleTo::create(0.2f, 0.9f), ScaleTo::create(0.2f, 1), nullptr));
        Play_Icon->runAction(RotateBy::create(0.3f, 360));
        // The delay matches the button's bounce of 0.2 + 0.2 s, so the press is seen in full
        // before the scene changes.
        scheduleOnce([this](float dt) { GotoPlay(dt); }, 0.4f, "GotoPlay");
    } else if (idleHit(Sound_Btn)) {
        game::playClick();
        pressBounce(Sound_Btn);
        ToggleSound();
    } else if (idleHit(Music_Btn)) {
        game::playClick();
        pressBounce(Music_Btn);
        ToggleMusic();
    } else if (Main_Title->getBoundingBox().containsPoint(Touch_Pos) &&
               Main_Title->getOpacity() == kTitleReady && Main_Title->isVisible()) {
        // The wobble never stops, so the opacity says whether the jingle runs.
        SoundEngine::getInstance().stopAllEffects();
        // Set before the actions start, so further taps are ignored until one of them restores
        // kTitleReady. The skew takes 4 x 0.5 = 2.0 s and the jingle 2.05 s, and whichever
        // finishes first makes the title tappable again.
        Main_Title->setOpacity(kTitleBusy);
        Main_Title->runAction(Sequence::create(SkewTo::create(0.5f, 10, 0), SkewTo::create(0.5f, 0, 0),
                                               SkewTo::create(0.5f, -10, 0), SkewTo::create(0.5f, 0, 0),
                                               opacityTo(kTitleReady), nullptr));
        Main_Title->runAction(
            Sequence::create(SoundAction::create("Title_Snd.mp3", 2.05f), opacityTo(kTitleReady), nullptr));
    }
}

// The 0.4 s this runs is also the time during which idleHit ignores the icon, so quick double taps
// flip a setting once.
void MainScreen::pressBounce(Sprite* icon) {
    icon->runAction(Sequence::create(ScaleTo::create(0.2f, 0.8f), ScaleTo::create(0.2f, 1), nullptr));
}

// Picture, volume and flag must change together: init rebuilds the first two from the flag the
// next time this screen opens.
void MainScreen::ToggleSound() {
    SoundEngine& sound = SoundEngine::getInstance();
    if (isSoundOnOff) {
        Sound_Btn->setTexture("sound.png");
        sound.setEffectsVolume(1);
        isSoundOnOff = false;
    } else {
        Sound_Btn->setTexture("mute.png");
        sound.setEffectsVolume(0);
        isSoundOnOff = true;
    }
}

// Muting sets the volume to 0 and does not stop the music. Unmuting returns to game::kMusicVolume,
// the same level init uses, whereas effects return to full volume.
void MainScreen::ToggleMusic() {
    SoundEngine& sound = SoundEngine::getInstance();
    if (isMusicOnOff) {
        Music_Btn->setTexture("musicon.png");
        sound.setBackgroundMusicVolume(game::kMusicVolume);
        isMusicOnOff = false;
    } else {
        Music_Btn->setTexture("musicoff.png");
        sound.setBackgroundMusicVolume(0);
        isMusicOnOff = true;
    }
}

void MainScreen::onKeyReleased(EventKeyboard::KeyCode code, Event*) {
    // Handled on release of the key; other keys are ignored.
    if (game::isBackKey(code)) game::titleBackKey();
}

void MainScreen::GotoPlay(float) {
    game::changeScene(game::createLevelSelectScene(), 0.2f);
}
