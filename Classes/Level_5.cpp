/*
 * Lets the player choose a topping on a scrolling panel and lay it on a pizza, keeping a record of
 * each one for level 6. Select turns a thumbnail's tag into the chosen kind. touchBegan tests the
 * tap against the bare Hit_Pizza, then placeTopping adds the picture to Deco_Pizza and appends
 * kind, rotation and position to three lists, which init empties first. checkNext then decides
 * whether Next appears, and pressNext fades to white before SetLevel6 changes the scene.
 */
#include "Level_5.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "ActionKit.h"
#include "GameState.h"
#include "HitDetectHelper.h"
#include "SceneKit.h"
#include "Screens.h"
#include "StepMarks.h"
#include "engine/actions/actions.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/director/director.h"
#include "engine/scene/sprite.h"
#include "engine/sound/sound_engine.h"
#include "engine/widgets/ui_button.h"
#include "engine/widgets/ui_scroll_view.h"

using namespace eng;

Level_5::SceneMaker Level_5::Level6_Maker = nullptr;

namespace {

constexpr const char* kPizzaPicture = "Dec_pizza_for_decoration.png";
constexpr float kSlideSeconds = 0.5f;
constexpr Vec2 kScrollOrigin{0, 175};
constexpr Size kScrollView{150, 445};
constexpr Size kScrollInner{130, 880};
constexpr float kTopThumbY = 810;
constexpr float kThumbStep = 120;

std::string numbered(const char* pattern, int kind) {
    char name[32];
    std::snprintf(name, sizeof name, pattern, kind);
    return name;
}
std::string thumbPicture(int kind) {
    return numbered("Dec_Thumb_%d.png", kind);
}
std::string usePicture(int kind) {
    return numbered("Dec_Use_%d.png", kind);
}

// 10 to 360 degrees from one uniform 32-bit number, in float as drawn.
float drawRotation() {
    const float u = static_cast<float>(random32());
    // A draw of 2147483648, half the range, gives 10 + 175 = 185 degrees. The largest draws round
    // up to 4294967296 as floats, so 360 itself can occur.
    return 10.0f + 350.0f * u * (1.0f / 4294967296.0f);
}

}  // namespace

Scene* Level_5::createScene() {
    return game::sceneWithLayer<Level_5>("Level_5");
}

bool Level_5::init() {
    if (!initLevel()) return false;
    // Each visit decorates a fresh pizza: level 6 bakes only what is on this one.
    Topings.clear();
    Top_Rotation.clear();
    Top_Pos.clear();

    game::addSprite(this, "level4_bg.png", {512, 384}, "Background", 0);
    Side_Panel = game::addSprite(this, "Dec_side_panel.png", {80, 384}, "Side_Panel", 0);
    buildPizza();

    Thumb_Scroll = ui::ScrollView::create();
    Thumb_Scroll->setName("Thumb_Scroll");
    Thumb_Scroll->setClippingEnabled(true);
    Thumb_Scroll->setScrollBarEnabled(false);
    Thumb_Scroll->setSwallowTouches(false);
    Thumb_Scroll->setContentSize(kScrollView);
    Thumb_Scroll->setPosition(kScrollOrigin);
    Thumb_Scroll->setDirection(ui::ScrollView::Direction::VERTICAL);
    Thumb_Scroll->setInnerContainerSize(kScrollInner);
    addChild(Thumb_Scroll, 20);
    // The panel starts at its bottom, and Scroll_Up glides it to the top 0.05 s later, running the
    // thumbnails past the player.
    Thumb_Scroll->scrollToBottom(0.02f, false);

    Next_Btn = game::createNextButton(this, 0);

    Hint_Hand = game::createHintHand(this, 10);
    Hint_Hand->setPosition(kHandPos);
    Hint_Hand->runAction(RepeatForever::create(
        Sequence::create(ScaleTo::create(0.3f, 1, 0.9f), ScaleTo::create(0.3f, 1, 1), nullptr)));

    buildThumbs();

    // At z 100 it lies over the pizza and the panel (z 20), and stays transparent until pressNext
    // fades it in.
    White_Bg = game::addSprite(this, "white_Bg.png", {512, 384}, "White_Bg", 100);
    White_Bg->setOpacity(0);

    scheduleOnce([this](float) { Scroll_Up(); }, 0.05f, "Scroll_Up");
    return true;
}

void Level_5::buildPizza() {
    Deco_Board = game::addSprite(this, "Dec_board_level5.png", kBoardStart, "Deco_Board", 0);
    Deco_Pizza = game::addSprite(this, kPizzaPicture, kPizzaStart, "Deco_Pizza", 0);
    // The bare pizza at its resting place, under the opaque background: the
    // pixel test looks at it, never at the sliding, decorated one.
    Hit_Pizza = game::addSprite(this, kPizzaPicture, {kPizzaStart.x, kPizzaRest.y}, "Hit_Pizza", -1);
    Hit_Pizza->setPositionX(Deco_Pizza->getPositionX());

    Deco_Board->runAction(EaseBackOut::create(MoveTo::create(kSlideSeconds, kBoardRest)));
    Deco_Pizza->runAction(EaseBackOut::create(MoveTo::create(kSlideSeconds, kPizzaRest)));
}

void Level_5::buildThumbs() {
    for (int k = 1; k <= kKinds; ++k) {
        auto* b = ui::Button::create(thumbPicture(k), thumbPicture(k));
        b->setName("Thumb_Btn_" + std::to_string(k));
        b->setScale9Enabled(false);
        b->setTag(kThumbTag + k);
        b->setPressedActionEnabled(false);
        b->setEnabled(true);
        b->addTouchEventListener(
            [this](Ref* sender, ui::Widget::TouchEventType phase) { Select(sender, phase); });
        // Kind 1 sits at y 810 and kind 7 at 810 - 120 * 6 = 90, so all the thumbnails' centres
        // fall inside the 880 high inner container.
        b->setPosition({b->getContentSize().width / 2, kTopThumbY - kThumbStep * static_cast<float>(k - 1)});
        Thumb_Scroll->addChild(b);
        Thumb_Btn[k - 1] = b;
    }
}

void Level_5::Scroll_Up() {
    Thumb_Scroll->scrollToTop(1.0f, true);
}

int Level_5::kindsUsed() const {
    return static_cast<int>(std::count(Used_Kind.begin(), Used_Kind.end(), true));
}

// The opacity doubles as state: the chosen thumbnail is dimmed to 150, so tapping it again is
// ignored. Choosing kind 3 after kind 5 reads tag 103, restores Thumb_Btn[4] and dims button 3.
// The range check on kind protects the array indexes here and in placeTopping.
void Level_5::Select(Ref* sender, ui::Widget::TouchEventType phase) {
    auto* b = dynamic_cast<ui::Button*>(sender);
    if (phase != ui::Widget::TouchEventType::ENDED || !b || b->getOpacity() != game::kEnabled) return;
    const int kind = b->getTag() - kThumbTag;
    if (kind < 1 || kind > kKinds) return;
    const int before = Sel_Topping;
    Sel_Topping = kind;
    SoundEngine::getInstance().playEffect("selection.mp3");
    if (before >= 1 && before <= kKinds) Thumb_Btn[before - 1]->setOpacity(game::kEnabled);
    b->setOpacity(kSelectedThumb);
    // The tag lets the hand appear only at the first choice; once placeTopping hides it, later
    // choices leave it hidden.
    if (Hint_Hand && Hint_Hand->getTag() != kShownTag) {
        Hint_Hand->setTag(kShownTag);
        Hint_Hand->setVisible(true);
    }
    b->runAction(Sequence::create(ScaleTo::create(0.2f, 0.8f), ScaleTo::create(0.2f, 1.0f), nullptr));
}

bool Level_5::touchBegan() {
    // 0 means nothing has been chosen yet, so taps before the first selection lay nothing.
    if (Sel_Topping == 0) return true;
    if (!HitDetectHelper::hitTest(Hit_Pizza, touchIn(Hit_Pizza))) return true;
    placeTopping();
    return true;
}

void Level_5::placeTopping() {
    const std::string file = usePicture(Sel_Topping);
    Sprite* top = Sprite::create(file);
    // A topping that cannot be drawn is neither shown nor handed to level 6.
    if (!top->getTexture()) {
        warn("Level_5: no topping picture %s; nothing placed", file.c_str());
        return;
    }
    SoundEngine::getInstance().playEffect("Pimple_Rem.mp3");
    Hint_Hand->setVisible(false);

    // The point the pixel test found on the bare pizza: the same spot of the
    // picture once the pizza rests, and on the pizza while it still slides.
    const Vec2 local = touchIn(Hit_Pizza);
    const float r = drawRotation();
    top->setName("Topping_" + std::to_string(Top_Count + 1));
    top->setRotation(r);
    top->setPosition(local);
    Deco_Pizza->addChild(top);

    // The three lists grow together, so entry n of each describes the same topping. Any new early
    // return belongs above the first push, or the lists would fall out of step.
    Topings.push_back(Sel_Topping);
    Top_Rotation.push_back(r);
    Top_Pos.push_back(local);
    Used_Kind[Sel_Topping - 1] = true;
    ++Top_Count;
    checkNext();
}

// Runs after each placed topping. Seven toppings of three kinds pass; seven of two kinds wait
// until a third kind is laid. Used_Kind is never cleared, so a fourth kind laid before Next
// appears keeps it away for this visit. Once Next is shown, its tag ends the checking and further
// kinds do no harm.
void Level_5::checkNext() {
    if (Next_Btn->getTag() == kShownTag) return;
    if (kindsUsed() != kKindsForNext || Top_Count < kToppingsForNext) return;
    Next_Btn->setTag(kShownTag);
    game::setLevelUnlocked(6, true);
    Next_Btn->runAction(ScaleTo::create(0.2f, 0.8f));
}

void Level_5::touchEnded() {
    if (nextButtonHit(Next_Btn, Touch_Pos)) pressNext();
}

// The scene change is called at 0.45 s, when the sheet is fully white, so the switch itself is
// covered. The fade back to 0 starts 0.4 s after that.
void Level_5::pressNext() {
    pressNextButton(Next_Btn, 0.6f, 0.8f);
    // Every tap runs its own fade; SetLevel6 opens level 6 only once.
    White_Bg->runAction(Sequence::create(FadeTo::create(0.45f, 255), game::call([this] { SetLevel6(); }),
                                         game::wait(0.4f), FadeTo::create(0.1f, 0), nullptr));
}

void Level_5::SetLevel6() {
    if (Level6_Called) return;
    Level6_Called = true;
    Scene* next = Level6_Maker ? Level6_Maker() : game::createLevelScene(6);
    // With a null scene this level stays on screen, and the rest of the fade uncovers it again.
    if (next) game::changeScene(next, 0);
}
