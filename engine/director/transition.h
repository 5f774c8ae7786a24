// A scene change through a colour (white by default): hand one to
// Director::replaceScene. For `duration` seconds the old scene fades to the
// colour in the first half and the new one fades in from it in the second.
#pragma once

#include "engine/scene/layer.h"

namespace eng {

class TransitionFade : public Scene {
  public:
    static TransitionFade* create(float duration, Scene* scene, Color3B color = Color3B::white());
    ~TransitionFade() override;
    const char* kind() const override { return "TransitionFade"; }

    Scene* getInScene() const { return in_; }
    float getDuration() const { return duration_; }
    Color3B getFadeColor() const { return fadeColor_; }

  private:
    TransitionFade() = default;
    Scene* in_ = nullptr;  // retained
    float duration_ = 0;
    Color3B fadeColor_;
};

}  // namespace eng
