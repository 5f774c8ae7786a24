// A timed action that plays one effect when it starts and stops that effect
// when it ends, so inside a sequence it both places a sound and cuts it off.
// Stopped on a node that has left the stage (its scene going away), it leaves
// the effect to play out.
#pragma once

#include <string>

#include "engine/actions/action_interval.h"

class SoundAction : public eng::ActionInterval {
  public:
    static SoundAction* create(const std::string& fileName, float duration);

    void startWithTarget(eng::Node* target) override;
    void update(float t) override;
    void stop() override;
    SoundAction* clone() const override;
    SoundAction* reverse() const override;

    const std::string& getFileName() const { return fileName_; }
    // The playing effect's id; 0 before the action started.
    unsigned getID() const { return id_; }

  private:
    SoundAction() = default;
    std::string fileName_;
    unsigned id_ = 0;
    bool sounding_ = false;
};
