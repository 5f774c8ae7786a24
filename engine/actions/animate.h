// Frame animation: a sprite shows a list of pictures, `delay` seconds each,
// `loops` times over.
#pragma once

#include <string>
#include <vector>

#include "engine/actions/action_interval.h"

namespace eng {

class Animation : public Ref {
  public:
    static Animation* create(const std::vector<std::string>& pictures, float delayPerUnit,
                             unsigned loops = 1);
    // Pictures named by a printf pattern over [first, last]: ("mixing_ani%d.png", 1, 6, ...).
    static Animation* createWithPattern(const std::string& pattern, int first, int last, float delayPerUnit,
                                        unsigned loops = 1);
    void addSpriteFrameWithFile(const std::string& picture) { pictures_.push_back(picture); }

    const std::vector<std::string>& getFrames() const { return pictures_; }
    float getDelayPerUnit() const { return delay_; }
    void setDelayPerUnit(float d) { delay_ = d; }
    unsigned getLoops() const { return loops_; }
    void setLoops(unsigned loops) { loops_ = loops < 1 ? 1 : loops; }
    // One loop's length.
    float getDuration() const { return delay_ * static_cast<float>(pictures_.size()); }
    // Whether the sprite gets its picture from before the animation back when it stops.
    void setRestoreOriginalFrame(bool restore) { restore_ = restore; }
    bool getRestoreOriginalFrame() const { return restore_; }

  private:
    Animation() = default;
    std::vector<std::string> pictures_;
    float delay_ = 0;
    unsigned loops_ = 1;
    bool restore_ = false;
};

// Runs on a Sprite (on any other node it does nothing). Frame i of a loop
// shows from i * delay; the end shows the last frame.
class Animate : public ActionInterval {
  public:
    static Animate* create(Animation* animation);
    ~Animate() override;

    void startWithTarget(Node* target) override;
    void update(float t) override;
    bool onlyLooks() const override { return true; }
    void stop() override;
    Animate* clone() const override;
    Animate* reverse() const override;
    Animation* getAnimation() const { return animation_; }
    // The frame last shown, or -1 before the first.
    int getCurrentFrameIndex() const { return shown_; }

  private:
    Animate() = default;
    Animation* animation_ = nullptr;  // retained
    int shown_ = -1;
    std::string original_;
};

}  // namespace eng
