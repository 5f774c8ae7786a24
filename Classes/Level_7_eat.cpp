// Level 7's picture work: the saved pizza into Eat_Canvas, the bites erased
// from it and the check points they meet.
#include <cstdint>
#include <string>

#include "ActionKit.h"
#include "GameState.h"
#include "Level_7.h"
#include "engine/actions/actions.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/director/director.h"
#include "engine/files/file_utils.h"
#include "engine/particles/particle_system.h"
#include "engine/picture/texture.h"
#include "engine/render/render_texture.h"
#include "engine/scene/sprite.h"
#include "engine/sound/sound_engine.h"

using namespace eng;

namespace {
constexpr Vec2 kCentre{512, 384};
constexpr int kPizzaPicZ = 2;
// Crumbs are emitted for 0.08 s and live about half a second.
constexpr float kCrumbSeconds = 2.0f;
// Dividing a 32-bit random number by 2^32 gives a fraction below 1, which suits an angle; dividing
// by 2^32 - 1 includes 1, so a range reaches its upper end.
constexpr double kTwoTo32 = 4294967296.0;
constexpr double kMax32 = 4294967295.0;
}  // namespace

// Takes the picture from memory first and from the file second, and accepts it only if it decodes
// and has exactly the canvas's size. Otherwise the fallback pizza is used, so Pizza_Pic is set on
// either path.
void Level_7::loadPizzaPicture() {
    const Size win = Director::getInstance()->getWinSize();
    const int width = static_cast<int>(win.width), height = static_cast<int>(win.height);
    Eat_Canvas = RenderTexture::create(width, height);
    Eat_Canvas->setPosition(kCentre);
    Eat_Canvas->setName("Eat_Canvas");

    const std::string file = getWritablePath() + "/" + kSavedPizza;
    const char* path = file.c_str();
    // The pizza baked in this run, else the file an earlier run left.
    TexturePtr saved = game::lastBakedPizza();
    // Kept apart from saved so that the log can tell a missing file from an unreadable one.
    const bool present = saved || fileExists(path);
    if (!saved && present) saved = loadPicture(path);
    const bool sized = saved && saved->width == width && saved->height == height;
    // Whole chunks can still hold data that is no picture: decoded now, as
    // the canvas is about to draw it anyway.
    const bool fits = sized && !saved->failedToDecode();
    if (fits) {
        // The saved picture covers the whole window with the pizza already in place inside it, so
        // it is centred on the screen. The fallback shows just a pizza and goes to kPizzaCentre
        // instead.
        Pizza_Pic = Sprite::createWithTexture(saved);
        Pizza_Pic->setPosition(kCentre);
    } else {
        // The order of these tests matters: the last branch reads saved->width, which is valid
        // only because a null saved was caught earlier.
        if (!present)
            log("Level_7: no saved pizza at %s; serving %s", path, kFallbackPizza);
        else if (!saved)
            warn("Level_7: the saved pizza %s is unreadable; serving %s", path, kFallbackPizza);
        else if (sized)
            warn("Level_7: the saved pizza %s cannot be decoded; serving %s", path, kFallbackPizza);
        else
            warn("Level_7: the saved pizza %s is %d x %d, not %d x %d; serving %s", path, saved->width,
                 saved->height, width, height, kFallbackPizza);
        Pizza_Pic = Sprite::create(kFallbackPizza);
        Pizza_Pic->setPosition(kPizzaCentre);
    }
    Saved_Pizza = fits;
    Pizza_Pic->setName("Pizza_Pic");
    // Stays hidden outside servePizza; at z 2 it would cover the canvas and its bites with a whole
    // pizza.
    Pizza_Pic->setVisible(false);
    addChild(Pizza_Pic, kPizzaPicZ);
    addChild(Eat_Canvas, 0);
}

void Level_7::servePizza() {
    Eat_Canvas->beginWithClear(0, 0, 0, 0);
    // Shown just for this drawing, as visit skips an invisible node.
    Pizza_Pic->setVisible(true);
    Pizza_Pic->visit(Eat_Canvas->renderer());
    Eat_Canvas->end();
    Eat_Canvas->renderer().flush();
    Pizza_Pic->setVisible(false);
}

// Erases one bite at the touch, wherever it lands; sound and crumbs come only when it lies within
// Bite_Area. Then the check points under the probe are counted.
void Level_7::bite() {
    // The clock starts with the first bite, not with the level, and later bites leave it running.
    if (!isScheduled("Star_Count")) schedule([this](float) { Star_Count(); }, 1.0f, "Star_Count");

    // Begun without clearing, so earlier bites stay in the picture.
    Eat_Canvas->begin();
    Sprite* mark = Sprite::create(random32() % 2 == 0 ? "Level7_eat.png" : "eatting_img.png");
    Bite_Probe->setPosition(Touch_Pos);
    mark->setPosition(Touch_Pos);
    mark->setRotation(static_cast<float>(360.0 * random32() / kTwoTo32));
    mark->setBlendFunc(BlendFunc::eraser());
    // Drawn into variables first because C++ leaves the evaluation order of function arguments
    // open. Width scales from 0.8 to 1.3, height from 0.9 to 1.2.
    const double r1 = random32(), r2 = random32();
    mark->setScale(static_cast<float>(0.8 + 0.5 * r1 / kMax32), static_cast<float>(0.9 + 0.3 * r2 / kMax32));
    mark->visit(Eat_Canvas->renderer());

    if (Bite_Area->getBoundingBox().containsPoint(Touch_Pos)) {
        SoundEngine::getInstance().playEffect("bite.mp3");
        ParticleSystem* crumbs = ParticleSystem::create("eatting.plist");
        crumbs->setPosition(Touch_Pos);
        crumbs->setName("Crumbs");
        crumbs->runAction(Sequence::create(game::wait(kCrumbSeconds), RemoveSelf::create(), nullptr));
        addChild(crumbs);
    }
    Eat_Canvas->end();

    Eaten_Cnt += markEatenPoints();
    // Eaten_Cnt starts at 1, so all 130 points met gives 131, the first value above kEatPoints.
    if (Eaten_Cnt > kEatPoints) finishEating();
}

// Marks each point at most once and returns how many are new. The probe's own box is tested, not
// the mark's, so a bite's random size and turn do not affect progress.
int Level_7::markEatenPoints() {
    const Rect probe = Bite_Probe->getBoundingBox();
    int eaten = 0;
    for (Sprite* point : Eat_Points) {
        if (point->getTag() == kEatenTag || !point->getBoundingBox().intersectsRect(probe)) continue;
        point->setTag(kEatenTag);
        ++eaten;
    }
    return eaten;
}
