/*
 * Supplies the clock, progress bar, star ratings and result popup of levels played against time.
 * The create functions return structs of node pointers, left without nodes if there is no parent,
 * and the level passes these back for later calls. The tick functions move the caller's counter by
 * one per call, so the caller sets the pace. The popup keeps its state in Popup_Bg: opacity 0 is
 * closed, 255 is open, and a running action means busy.
 */
#include "TimedLevel.h"

#include <algorithm>
#include <cstdio>

#include "SceneKit.h"
#include "SoundAction.h"
#include "engine/actions/actions.h"
#include "engine/base/log.h"
#include "engine/progress/progress_timer.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "engine/sound/sound_engine.h"
#include "engine/text/label.h"

namespace game {

namespace {
// `parent` must not be null; the create functions test theirs before they come here.
eng::Sprite* addSprite(eng::Node* parent, const char* picture, eng::Vec2 pos, const std::string& name,
                       int z = 0) {
    eng::Sprite* s = eng::Sprite::create(picture);
    s->setPosition(pos);
    s->setName(name);
    parent->addChild(s, z);
    return s;
}

constexpr eng::Vec2 kStarPoints[3] = {{310.33f, 398.48f}, {526.48f, 428.43f}, {740.62f, 394.98f}};

// The opening timings of the two variants (level 7's are shorter).
struct OpenTimings {
    // In seconds. Star i starts to grow at starDelay + i * starStep and takes starGrow: in
    // kMixOpen the third starts at 0.5 + 2 * 0.2 = 0.9 and is full at 1.2.
    float starDelay, starStep, starGrow;
    float bgDelay, bgFade;
    float layerDelay, layerGrow, soundDelay;
};
constexpr OpenTimings kMixOpen{0.5f, 0.2f, 0.3f, 0.4f, 0.6f, 0.2f, 0.5f, 0.2f};
constexpr OpenTimings kTastyOpen{0.32f, 0.1f, 0.5f, 0.0f, 0.45f, 0.0f, 0.32f, 0.32f};

// A wait of 0 would still cost a step inside a sequence; leave it out.
eng::FiniteTimeAction* after(float delay, eng::FiniteTimeAction* action) {
    if (delay <= 0) return action;
    return eng::Sequence::create(eng::DelayTime::create(delay), action, nullptr);
}
}  // namespace

// 75 gives "1:15", 5 gives "0:05" and a negative time "0:00". Minutes are not wrapped into hours.
std::string clockText(int timeLeft) {
    const int s = std::max(0, timeLeft);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d:%02d", s / 60, s % 60);
    return buf;
}

TimerClock createTimerClock(eng::Node* parent, eng::Vec2 pos, int timeLeft, int z) {
    TimerClock c;
    if (!parent) {
        eng::warn("createTimerClock: no layer to put the clock in");
        return c;
    }
    c.Timer_Bg = addSprite(parent, "Mix_timer.png", pos, "Timer_Bg", z);
    c.Timer_Label = eng::Label::createWithTTF(clockText(timeLeft), "timerfont.ttf", 30);
    // The label is a child of Timer_Bg, so this counts from the picture's corner and the text
    // moves with it.
    c.Timer_Label->setPosition(130, c.Timer_Bg->getContentSize().height / 2);
    c.Timer_Label->setName("Timer_Label");
    c.Timer_Bg->addChild(c.Timer_Label);
    return c;
}

// Stops at 0 and returns 0 on each further call, so a caller that ends the level on 0 must stop
// ticking or guard against doing it twice.
int countdownTick(int& timeLeft, eng::Label* label) {
    timeLeft = std::max(0, timeLeft - 1);
    if (label) label->setString(clockText(timeLeft));
    return timeLeft;
}

int countUpTick(int& timeCnt) {
    ++timeCnt;
    eng::log("Time_Cnt %d", timeCnt);
    return timeCnt;
}

ProgressBar createProgressBar(eng::Node* parent, eng::Vec2 bgPos, eng::Vec2 barPos, int z) {
    ProgressBar b;
    if (!parent) {
        eng::warn("createProgressBar: no layer to put the bar in");
        return b;
    }
    b.Progress_Bg = addSprite(parent, "Mix_progressbar_2.png", bgPos, "Progress_Bg", z);
    b.Progress_Bar = eng::ProgressTimer::create(eng::Sprite::create("Mix_progressbar_1.png"));
    b.Progress_Bar->setType(eng::ProgressTimer::Type::Bar);
    // The midpoint on the left edge and a change rate in X alone make the bar fill from left to
    // right.
    b.Progress_Bar->setMidpoint({0, 0.5f});
    b.Progress_Bar->setBarChangeRate({1, 0});
    b.Progress_Bar->setPercentage(0);
    b.Progress_Bar->setPosition(barPos);
    b.Progress_Bar->setName("Progress_Bar");
    parent->addChild(b.Progress_Bar, z);  // added later, so drawn over the empty bar
    return b;
}

float stepProgress(eng::ProgressTimer* bar, float step) {
    if (!bar) return 0;
    // Held to 0..100: 95 plus a step of 10 gives 100, and a negative step cannot take it below 0.
    bar->setPercentage(std::clamp(bar->getPercentage() + step, 0.0f, 100.0f));
    return bar->getPercentage();
}

int starsForTimeLeft(int timeLeft) {
    // Both ends of a range count: 45 gives three stars, 44 gives two and 29 gives one.
    if (timeLeft >= 45 && timeLeft <= 59) return 3;
    if (timeLeft >= 30 && timeLeft <= 44) return 2;
    return 1;
}

int starsForTimeCount(int timeCnt) {
    // 39 gives three stars, 40 and 70 both give two, and 71 gives one.
    if (timeCnt < 40) return 3;
    if (timeCnt <= 70) return 2;
    return 1;
}

PopupStyle mixPopupStyle() {
    return {PopupVariant::Mix, 8, 30, {450, 110}};
}

PopupStyle tastyPopupStyle() {
    return {PopupVariant::Tasty, 18, 30, {460, 110}};
}

ResultPopup createResultPopup(eng::Node* level, const PopupStyle& style) {
    ResultPopup p;
    p.variant = style.variant;
    if (!level) {
        eng::warn("createResultPopup: no layer to put the popup in");
        return p;
    }
    const bool mix = style.variant == PopupVariant::Mix;
    p.Popup_Bg = addSprite(level, "Mix_popup_bg.png", {512, 384}, "Popup_Bg", style.z);
    // popupClosed tests for this opacity, so a new popup counts as closed.
    p.Popup_Bg->setOpacity(0);

    p.Popup_Layer = eng::Layer::create();
    p.Popup_Layer->setPosition(0, style.layerY);
    // Scale 0 hides the panel, buttons and stars together; opening scales this one layer and
    // leaves the children's places alone.
    p.Popup_Layer->setScale(0);
    p.Popup_Layer->setName("Popup_Layer");
    level->addChild(p.Popup_Layer, style.z);

    eng::Layer* L = p.Popup_Layer;
    p.Popup_Panel = addSprite(L, "Mix_popup_panel.png", {512, 384}, "Popup_Panel");
    p.Popup_Title = addSprite(L, mix ? "Mix_Pop_txt_1.png" : "Pop_tasty.png", {512, 250}, "Popup_Title");
    // The mix popup holds a success and a failure face at once. Title and Failed_Text share one
    // spot, Next_Btn and Level_Btn another, and visibility decides which of each pair is seen.
    if (mix) {
        p.Failed_Text = addSprite(L, "Level_Failed_txt.png", {512, 250}, "Failed_Text");
        p.Failed_Text->setVisible(false);
        p.Next_Btn = addSprite(L, "Next_View.png", {610, 110}, "Next_Btn");
        // Runs while the layer is still at scale 0, so the button can reach its resting size
        // unseen.
        p.Next_Btn->runAction(eng::ScaleTo::create(0.2f, 0.8f));
    }
    p.Level_Btn = addSprite(L, "level.png", {610, 110}, "Level_Btn");
    if (mix) {
        p.Level_Btn->setVisible(false);
    } else {
        p.Level_Btn->runAction(eng::ScaleTo::create(0.2f, 0.8f));
    }
    p.Replay_Btn = addSprite(L, "Mix_replay.png", style.replayPos, "Replay_Btn");
    char pic[32];
    // A slot is added before its star at the same point, so the star grows on top of it.
    for (int i = 0; i < 3; ++i) {
        std::snprintf(pic, sizeof pic, "Mix_star%d_2.png", i + 1);
        p.Star_Slot[i] = addSprite(L, pic, kStarPoints[i], "Star_Slot_" + std::to_string(i + 1));
        std::snprintf(pic, sizeof pic, "Mix_star%d_1.png", i + 1);
        p.Star[i] = addSprite(L, pic, kStarPoints[i], "Star_" + std::to_string(i + 1));
        p.Star[i]->setScale(0);
    }
    return p;
}

// Without a background this and the two tests below answer false, so a popup that was not built is
// neither open nor closed.
bool popupBusy(const ResultPopup& p) {
    return p.Popup_Bg && p.Popup_Bg->getNumberOfRunningActions() > 0;
}
// In mid-fade neither popupOpen nor popupClosed holds. For the first 0.4 s of a mix opening the
// opacity is still 0, so popupClosed is true although the popup is on its way; popupBusy tells the
// two cases apart.
bool popupOpen(const ResultPopup& p) {
    return p.Popup_Bg && p.Popup_Bg->getOpacity() == 255;
}
bool popupClosed(const ResultPopup& p) {
    return p.Popup_Bg && p.Popup_Bg->getOpacity() == 0;
}

void openSuccessPopup(const ResultPopup& p, int stars) {
    if (!p.Popup_Bg || !p.Popup_Layer) return;
    const OpenTimings& t = p.variant == PopupVariant::Mix ? kMixOpen : kTastyOpen;
    // Keeps the loop below inside the three entries of Star.
    stars = std::clamp(stars, 0, 3);
    // Clears stars from an earlier round, including those beyond the new count.
    for (eng::Sprite* s : p.Star) s->setScale(0);
    for (int i = 0; i < stars; ++i) {
        p.Star[i]->runAction(
            eng::Sequence::create(eng::ScaleTo::create(0, 0),
                                  eng::DelayTime::create(t.starDelay + t.starStep * static_cast<float>(i)),
                                  eng::EaseBackOut::create(eng::ScaleTo::create(t.starGrow, 1.0f)), nullptr));
    }
    // Delay and fade form one action, so popupBusy is true from the start. In mix it ends at 0.4 +
    // 0.6 = 1.0 s, while the third star grows until 1.2 s.
    p.Popup_Bg->runAction(after(t.bgDelay, eng::FadeTo::create(t.bgFade, 255)));
    // SoundAction cuts its effect off when its 1.44 s are over, which in mix is 0.2 + 1.44 = 1.64
    // s after the opening.
    p.Popup_Layer->runAction(
        eng::Spawn::create(after(t.layerDelay, eng::ScaleTo::create(t.layerGrow, 1.0f)),
                           after(t.soundDelay, SoundAction::create("bakingok.mp3", 1.44f)), nullptr));
    if (p.Popup_Title) p.Popup_Title->setVisible(true);
    // An earlier failure may have left the other face showing, so the success face is set again.
    if (p.variant == PopupVariant::Mix) {
        if (p.Next_Btn) p.Next_Btn->setVisible(true);
        if (p.Failed_Text) p.Failed_Text->setVisible(false);
        if (p.Level_Btn) p.Level_Btn->setVisible(false);
    }
}

void openFailurePopup(const ResultPopup& p) {
    if (!p.Popup_Bg || !p.Popup_Layer) return;
    // The tasty popup is built without Failed_Text and Next_Btn, so there is nothing to switch to.
    if (p.variant != PopupVariant::Mix) {
        eng::warn("openFailurePopup: only the mix popup has a failure face");
        return;
    }
    p.Popup_Bg->runAction(eng::FadeTo::create(0.6f, 255));
    if (p.Failed_Text) p.Failed_Text->setVisible(true);
    if (p.Level_Btn) p.Level_Btn->setVisible(true);
    if (p.Next_Btn) p.Next_Btn->setVisible(false);
    if (p.Popup_Title) p.Popup_Title->setVisible(false);
    p.Popup_Layer->runAction(eng::ScaleTo::create(0.5f, 1.0f));
    eng::SoundEngine::getInstance().playEffect("nagative_2.mp3");
    for (eng::Sprite* s : p.Star) s->setScale(0);
}

// Tasty closes within the call, so popupClosed is true on return. Mix takes 0.2 s, during which
// popupBusy is true.
void closePopup(const ResultPopup& p) {
    if (!p.Popup_Bg || !p.Popup_Layer) return;
    if (p.variant == PopupVariant::Mix) {
        for (eng::Sprite* s : p.Star) s->setScale(0);
        p.Popup_Bg->runAction(eng::FadeTo::create(0.2f, 0));
        p.Popup_Layer->runAction(eng::ScaleTo::create(0.2f, 0));
    } else {
        p.Popup_Layer->setScale(0);
        p.Popup_Bg->setOpacity(0);
    }
}

// `down` and `up` are absolute scales, so `up` should be the button's resting size. The click
// sounds even without a button.
void pressPopupButton(eng::Sprite* button, float down, float up) {
    playClick();
    if (!button) return;
    button->runAction(
        eng::Sequence::create(eng::ScaleTo::create(0.2f, down), eng::ScaleTo::create(0.2f, up), nullptr));
}

void holdPopup(const ResultPopup& p, float seconds) {
    // The delay changes nothing on screen; it just keeps popupBusy true. Actions on one node run
    // side by side, so with a fade under way the longer of the two decides.
    if (p.Popup_Bg) p.Popup_Bg->runAction(eng::DelayTime::create(seconds));
}

eng::Sprite* popupButtonAt(const ResultPopup& p, eng::Vec2 layerPoint) {
    if (!p.Popup_Layer) return nullptr;
    // The point comes in the coordinates of the layer's parent and goes through world space into
    // the layer's own, where the buttons' boxes are measured. With the layer at scale 1, this
    // takes its offset off the point.
    const eng::Vec2 local = p.Popup_Layer->convertToNodeSpace(
        p.Popup_Layer->getParent() ? p.Popup_Layer->getParent()->convertToWorldSpace(layerPoint)
                                   : layerPoint);
    auto hit = [&](eng::Sprite* s) {
        // Next_Btn and Level_Btn share a spot in mix, so the visibility test is what picks the one
        // on show.
        return s && s->isVisible() && s->getBoundingBox().containsPoint(local);
    };
    if (hit(p.Replay_Btn)) return p.Replay_Btn;
    if (p.variant == PopupVariant::Mix && hit(p.Next_Btn)) return p.Next_Btn;
    if (hit(p.Level_Btn)) return p.Level_Btn;
    return nullptr;
}

}  // namespace game
