#include "SoundAction.h"

#include "engine/sound/sound_engine.h"

SoundAction* SoundAction::create(const std::string& fileName, float duration) {
    auto* a = new SoundAction();
    a->fileName_ = fileName;
    a->initWithDuration(duration);
    return eng::autoreleased(a);
}

void SoundAction::startWithTarget(eng::Node* target) {
    eng::ActionInterval::startWithTarget(target);
    id_ = eng::SoundEngine::getInstance().playEffect(fileName_, false, 1.0f, 0.0f, 1.0f);
    sounding_ = true;
}

void SoundAction::update(float) {}

void SoundAction::stop() {
    // A node off the stage is being torn down with its scene; effects outlive
    // scenes, so the sound plays out.
    const bool onStage = target_ && target_->isRunning();
    eng::ActionInterval::stop();
    // Only the effect this run started, and only once.
    if (sounding_) {
        sounding_ = false;
        if (onStage) eng::SoundEngine::getInstance().stopEffect(id_);
    }
}

SoundAction* SoundAction::clone() const {
    return create(fileName_, getDuration());
}

SoundAction* SoundAction::reverse() const {
    return create(fileName_, getDuration());
}
