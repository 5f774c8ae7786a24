// A node that runs a particle emitter read from a particle-editor plist and
// draws its particles. It has no content size. A file that is missing or
// malformed gives one log line and an empty system that never draws.
#pragma once

#include <memory>
#include <string>

#include "engine/particles/particle_emitter.h"
#include "engine/picture/texture.h"
#include "engine/scene/node.h"

namespace eng {

class ParticleSystem : public Node {
  public:
    static ParticleSystem* create(const std::string& plistFile);
    static ParticleSystem* createWithConfig(const ParticleConfig& config, TexturePtr texture);
    const char* kind() const override { return "ParticleSystem"; }

    // Advances the simulation; called every frame by the node's own timer.
    void update(float dt);

    // False for a system whose file could not be read.
    bool isLoaded() const { return emitter_ != nullptr; }
    bool isActive() const { return emitter_ && emitter_->isActive(); }
    size_t getParticleCount() const { return emitter_ ? emitter_->count() : 0; }
    int getTotalParticles() const { return emitter_ ? emitter_->config().maxParticles : 0; }
    float getDuration() const { return emitter_ ? emitter_->config().duration : 0; }
    float getEmissionRate() const { return emitter_ ? emitter_->config().emissionRate : 0; }
    const ParticleEmitter* emitter() const { return emitter_.get(); }
    const TexturePtr& getTexture() const { return texture_; }
    BlendFunc getBlendFunc() const { return blend_; }
    void setBlendFunc(BlendFunc b) { blend_ = b; }

    void stopSystem();
    void resetSystem();

    void draw(Renderer& r, const AffineTransform& transform) override;

  protected:
    ParticleSystem() = default;

  private:
    void start(const ParticleConfig& config, TexturePtr texture);

    std::unique_ptr<ParticleEmitter> emitter_;
    TexturePtr texture_;
    BlendFunc blend_ = BlendFunc::normal();
};

}  // namespace eng
