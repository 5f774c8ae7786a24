/*
 * Builds a draggable strip of level buttons and turns a tap on an open one into a scene change.
 * The touch handlers move the strip, and a touch that ends close to where it began goes through
 * levelAt() to PickLevel(), which starts a timer that ends in GotoPlay(). Running actions on
 * Level_Layer double as a busy flag: while there are any, no drag starts and the home button does
 * nothing. Level_Pos, LevelNo and isMainScreen are globals, so they carry the strip's place and
 * the choice across scenes.
 */
#include "LevelScreen.h"

#include <cmath>
#include <cstdio>

#include "GameState.h"
#include "SceneKit.h"
#include "Screens.h"
#include "engine/actions/actions.h"
#include "engine/base/log.h"
#include "engine/director/director.h"

using namespace eng;

namespace {

struct Slot {
    Vec2 button;
    Vec2 thumb;
};

// Strip coordinates of each level's button and thumbnail.
constexpr Slot kSlots[LevelScreen::kLevels] = {
    {{250, 190}, {250, 478}},   {{690, 190}, {690, 508}},   {{1120, 190}, {1120, 533}},
    {{1570, 190}, {1570, 460}}, {{2020, 190}, {2020, 525}}, {{2470, 190}, {2470, 530}},
    {{2860, 190}, {2860, 530}},
};

// The pattern must hold exactly one %d. A name longer than 63 characters would be cut off.
std::string numbered(const char* pattern, int n) {
    char name[64];
    std::snprintf(name, sizeof name, pattern, n);
    return name;
}

}  // namespace

Scene* LevelScreen::createScene() {
    return game::sceneWithLayer<LevelScreen>("LevelScreen");
}

bool LevelScreen::init() {
    if (!Layer::init()) return false;
    const Size win = Director::getInstance()->getWinSize();

    Home_Btn = Sprite::create("home.png");
    Home_Btn->setName("Home_Btn");
    Home_Btn->setPosition(55, 720);
    Home_Btn->setScale(0.8f);
    addChild(Home_Btn, 2);

    Level_Layer = Layer::create();
    Level_Layer->setName("Level_Layer");
    addChild(Level_Layer);

    Sprite* bg1 = Sprite::create("levelbg1.png");
    bg1->setPosition(win.width / 2, win.height / 2);
    Level_Layer->addChild(bg1, 0);
    // The first picture's width spaces all three, so they join without a gap only if they are
    // equally wide.
    const float bgWidth = bg1->getBoundingBox().size.width;
    Sprite* bg2 = Sprite::create("levelbg2.png");
    bg2->setPosition(bg1->getPositionX() + bgWidth, bg1->getPositionY());
    Level_Layer->addChild(bg2, 0);
    Sprite* bg3 = Sprite::create("levelbg3.png");
    bg3->setPosition(bg2->getPositionX() + bgWidth, bg1->getPositionY());
    Level_Layer->addChild(bg3, 0);

    for (int i = 0; i < kLevels; ++i) {
        const int n = i + 1;
        Level_Thumb[i] = Sprite::create(numbered("Level_Thumb_%d.png", n));
        Level_Thumb[i]->setName(numbered("Level_Thumb_%d", n));
        Level_Layer->addChild(Level_Thumb[i]);

        const bool open = game::isLevelOpen(n);
        Level_Icon[i] = Sprite::create(numbered(open ? "level_%d_done.png" : "level_%d.png", n));
        Level_Icon[i]->setName(numbered("Level_Icon_%d", n));
        // More than a look: levelAt() reads this opacity back to tell open levels from locked
        // ones, so fading a button would lock it.
        Level_Icon[i]->setOpacity(open ? kOpen : kLocked);
        // Anchored at the bottom edge, so the squash in PickLevel() presses the button down onto
        // its base instead of shrinking it around its middle.
        Level_Icon[i]->setAnchorPoint({0.5f, 0});
        Level_Layer->addChild(Level_Icon[i]);

        const Size box = Level_Icon[i]->getContentSize();
        Sprite* shadow = Sprite::create("level_button_shadow.png");
        shadow->setPosition(box.width / 2, box.height / 2);
        Level_Icon[i]->addChild(shadow, -1);
        Sprite* selected = Sprite::create("level_selected.png");
        selected->setTag(kSelectedTag);
        selected->setVisible(false);
        selected->setPosition(box.width / 2, box.height / 2);
        Level_Icon[i]->addChild(selected);
    }
    for (int i = 0; i < kLevels; ++i) {
        Level_Icon[i]->setPosition(kSlots[i].button);
        Level_Thumb[i]->setPosition(kSlots[i].thumb);
    }

    // On a return from a level the strip stands where it was when that level was picked.
    if (isMainScreen) {
        Level_Layer->setPositionX(Level_Pos);
    } else {
        // First visit since the title: slide in from the far end.
        Level_Layer->setPositionX(kStripMin);
        // Until this has run, 2.6 s in all, the strip counts as busy and cannot be dragged.
        Level_Layer->runAction(
            Sequence::create(DelayTime::create(0.1f), MoveTo::create(2.5f, {0, 0}), nullptr));
        isMainScreen = true;
    }

    Touch_Listener = game::listenToScreen(this);
    return true;
}

bool LevelScreen::onTouchBegan(Touch* touch, Event*) {
    Touch_Point = game::touchInNode(touch, this);
    // Busy with the opening slide or the wait after a pick.
    if (Level_Layer->getNumberOfRunningActions() > 0) return true;
    isDrag = true;
    Touch_Last = Touch_Point;
    Touch_Start = Touch_Point;
    Layer_Pos = Level_Layer->getPosition();
    return true;
}

void LevelScreen::onTouchMoved(Touch* touch, Event*) {
    Touch_Point = game::touchInNode(touch, this);
    if (!isDrag) return;
    // Only the travel since the last event is added, so the strip follows the finger without
    // jumping to it.
    Layer_Pos.x += Touch_Point.x - Touch_Last.x;
    Level_Layer->setPositionX(Layer_Pos.x);
    Touch_Last = Touch_Point;
    if (Level_Layer->getPositionX() > kStripMax) {
        Level_Layer->setPositionX(kStripMax);
        Layer_Pos = Level_Layer->getPosition();
    } else if (Level_Layer->getPositionX() < kStripMin) {
        Level_Layer->setPositionX(kStripMin);
        // The running position is pulled back along with the strip. From -2040, a move of 20 to
        // the left gives -2060, which becomes -2048 in both; otherwise the finger would have to
        // win back the extra 12 before the strip moved again.
        Layer_Pos = Level_Layer->getPosition();
    }
    log("Dist %f", static_cast<double>(Level_Layer->getPositionX()));
}

void LevelScreen::onTouchEnded(Touch* touch, Event*) {
    // Buttons and thumbnails are children of the strip, so they are tested in its coordinates,
    // while the home button below is tested in the screen layer's.
    const Vec2 stripPoint = game::touchInNode(touch, Level_Layer);
    Touch_Point = game::touchInNode(touch, this);
    isDrag = false;
    // Only sideways travel counts, so a purely vertical slide still ends as a tap.
    const float d = std::fabs(Touch_Start.x - Touch_Point.x);
    log("dis....%f", static_cast<double>(d));

    if (d < kTapSlop) {
        if (const int level = levelAt(stripPoint)) PickLevel(level);
    }
    if (Home_Btn->getBoundingBox().containsPoint(Touch_Point) &&
        Level_Layer->getNumberOfRunningActions() == 0) {
        // Moves nothing: two seconds of delay keep the strip busy, so a second press on home
        // during the 0.6 s fade is ignored.
        Level_Layer->runAction(Sequence::create(DelayTime::create(1), DelayTime::create(1), nullptr));
        game::playClick();
        Home_Btn->runAction(Sequence::create(ScaleTo::create(0.2f, 0.8f), ScaleTo::create(0.2f, 1), nullptr));
        game::changeScene(game::createTitleScene(), 0.6f);
    }
    log("Vec2(%0.2f,%0.2f)", Touch_Point.x, Touch_Point.y);
}

int LevelScreen::levelAt(Vec2 stripPoint) const {
    for (int i = 0; i < kLevels; ++i) {
        const bool hit = Level_Icon[i]->getBoundingBox().containsPoint(stripPoint) ||
                         Level_Thumb[i]->getBoundingBox().containsPoint(stripPoint);
        if (hit && Level_Icon[i]->getOpacity() == kOpen) return i + 1;
    }
    return 0;
}

void LevelScreen::PickLevel(int level) {
    Sprite* icon = Level_Icon[level - 1];
    Sprite* thumb = Level_Thumb[level - 1];
    const Size t = thumb->getContentSize();
    game::toolCompleteSparkle(thumb, {t.width / 2, t.height / 2}, 0);

    // Saved now because the strip goes away with this scene; init() reads it on the next visit.
    Level_Pos = Level_Layer->getPositionX();
    LevelNo = static_cast<uint32_t>(level);
    if (Node* ring = icon->getChildByTag(kSelectedTag)) ring->setVisible(true);
    icon->runAction(Sequence::create(ScaleTo::create(0.2f, 1, 0.8f), ScaleTo::create(0.2f, 1, 1), nullptr));
    // Covers the 0.5 s before GotoPlay() and its 0.3 s fade, so no new drag starts in that time.
    Level_Layer->runAction(DelayTime::create(0.8f));
    // The half second lets the 0.4 s squash of the button finish first.
    scheduleOnce([this](float dt) { GotoPlay(dt); }, 0.5f, "GotoPlay");
}

void LevelScreen::onKeyReleased(EventKeyboard::KeyCode code, Event*) {
    if (game::isBackKey(code)) game::levelSelectBackKey();
}

void LevelScreen::GotoPlay(float) {
    game::requestFullAd();
    // Levels not built yet are absent from the registry: the ad request stands, nothing else.
    if (Scene* next = game::createLevelScene(LevelNo)) game::changeScene(next, 0.3f);
}
