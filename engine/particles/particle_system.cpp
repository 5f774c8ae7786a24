/*
 * Puts a ParticleEmitter into the scene as a node. The factories get a config and a texture and
 * hand them to start(), which builds the emitter and schedules update(). For every frame update()
 * chooses the origin that new particles record, and draw() turns that origin back into node space.
 * Both choose by positionType and must agree on what startPos means, so change them together. A
 * system whose file failed has no emitter, and its methods then do nothing.
 */
#include "engine/particles/particle_system.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>

#include "engine/base/log.h"
#include "engine/files/file_utils.h"
#include "engine/scene/renderer.h"

namespace eng {
namespace {

uint8_t toByte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Particle tints in steps of 1/63: colours that drift every frame then share
// the renderer's tinted copies instead of making one per particle per frame.
// (A step is under 2% and does not show on a moving dot.)
uint8_t tintByte(float v) {
    // Rounds to one of 64 levels, then spreads these over 0 to 255; the 31 makes the division
    // round to nearest. 0.5 becomes level 32 and byte 130, and 1.0 gives exactly 255.
    int level = int(std::clamp(v, 0.0f, 1.0f) * 63.0f + 0.5f);
    return static_cast<uint8_t>((level * 255 + 31) / 63);
}

TexturePtr particleTexture(const std::string& plistPath, const std::string& name) {
    if (name.empty()) return nullptr;
    // Beside the plist first, then through the search list.
    std::string dir = std::filesystem::path(plistPath).parent_path().string();
    // For "fx/fire.plist" naming "spark.png" this is "fx/spark.png". If no such file exists, the
    // bare name goes to loadPicture(), which searches for it and logs when it is missing.
    std::string beside = dir.empty() ? name : dir + "/" + name;
    if (!name.starts_with('/') && fileExists(beside)) return loadPicture(beside);
    return loadPicture(name);
}

}  // namespace

// Returns a node even when loading fails, so callers tell the cases apart with isLoaded() and not
// by a null pointer.
ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    auto* ps = new ParticleSystem();
    ps->autorelease();
    std::string path = fullPathForFilename(plistFile);
    if (path.empty()) {
        warn("particles: missing %s", plistFile.c_str());
        return ps;
    }
    auto bytes = readFile(path);
    // Stands when there are no bytes to parse; a failing parser puts its own reason in its place.
    std::string why = "cannot read the file";
    std::optional<ParticleConfig> config;
    if (bytes) config = parseParticlePlist(*bytes, &why);
    if (!config) {
        warn("particles: cannot load %s: %s", plistFile.c_str(), why.c_str());
        return ps;
    }
    ps->start(*config, particleTexture(path, config->textureFile));
    // Only this factory applies the file's position; createWithConfig() leaves placing the node to
    // its caller.
    ps->setPosition(config->sourcePosition);
    return ps;
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config, TexturePtr texture) {
    auto* ps = new ParticleSystem();
    ps->autorelease();
    ps->start(config, std::move(texture));
    return ps;
}

void ParticleSystem::start(const ParticleConfig& config, TexturePtr texture) {
    emitter_ = std::make_unique<ParticleEmitter>(config);
    texture_ = std::move(texture);
    blend_ = config.blend;
    // The callback holds a bare `this`, so the timer must not outlive the node.
    schedule([this](float dt) { update(dt); }, 0, "ParticleSystem::update");
}

void ParticleSystem::update(float dt) {
    if (!emitter_) return;
    Vec2 origin;
    // Free particles record a place in the world, Relative ones a place in the parent's space.
    // Grouped ones need none, as draw() ignores their startPos.
    switch (emitter_->config().positionType) {
        case ParticleConfig::PositionType::Free:
            origin = convertToWorldSpace(Vec2());
            break;
        case ParticleConfig::PositionType::Relative:
            origin = getPosition();
            break;
        case ParticleConfig::PositionType::Grouped:
            break;
    }
    emitter_->update(dt, origin);
}

void ParticleSystem::stopSystem() {
    if (emitter_) emitter_->stop();
}

void ParticleSystem::resetSystem() {
    if (emitter_) emitter_->reset();
}

void ParticleSystem::draw(Renderer& r, const AffineTransform& transform) {
    if (!emitter_ || !texture_ || texture_->empty() || emitter_->count() == 0) return;
    const auto type = emitter_->config().positionType;
    AffineTransform toNode = getWorldToNodeTransform();
    float w = float(texture_->width), h = float(texture_->height);
    QuadDraw q;
    q.texture = texture_.get();
    q.src = Rect(0, 0, w, h);
    q.blend = blend_;
    Color3B tint = getColor();
    for (const Particle& p : emitter_->particles()) {
        if (p.size <= 0) continue;
        Vec2 at = p.pos;
        if (type == ParticleConfig::PositionType::Free) {
            // Born with the node at world x 100 and drawn with it at 130, an unscaled, unrotated
            // node gets -30 here, so the particle stays put in the world.
            at += toNode.apply(p.startPos);
        } else if (type == ParticleConfig::PositionType::Relative) {
            // The same sum in the parent's space: moving this node leaves the particle behind,
            // while moving the parent carries it along.
            at += p.startPos - getPosition();
        }
        // A square of side `size`, turned clockwise by the particle's rotation.
        float rad = -p.rotation * std::numbers::pi_v<float> / 180.0f;
        float cs = std::cos(rad), sn = std::sin(rad);
        AffineTransform local{cs, sn, -sn, cs, at.x, at.y};
        q.transform = transform * local;
        // Centred on zero, so that the rotation in `local` turns the square about its middle
        // before it is moved to `at`.
        q.dst = Rect(-p.size / 2, -p.size / 2, p.size, p.size);
        // The node's colour and opacity scale the particle's own. Alpha goes through toByte() and
        // keeps all 256 levels; only the colours use the coarse steps.
        q.color = Color4B{tintByte(p.color.r * tint.r / 255.0f), tintByte(p.color.g * tint.g / 255.0f),
                          tintByte(p.color.b * tint.b / 255.0f), toByte(p.color.a * getOpacity() / 255.0f)};
        r.drawQuad(q);
    }
}

}  // namespace eng
