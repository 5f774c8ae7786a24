// The settings of a particle emitter, as particle-editor plist files store them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/scene/renderer.h"

namespace eng {

struct ParticleConfig {
    enum class Mode { Gravity = 0, Radius = 1 };
    // Free: particles stay where they were born when the emitter moves.
    // Relative/Grouped: they move with the emitter.
    enum class PositionType { Free = 0, Relative = 1, Grouped = 2 };

    Mode mode = Mode::Gravity;
    PositionType positionType = PositionType::Free;
    int maxParticles = 0;
    float duration = -1;     // seconds; -1 emits for ever
    float emissionRate = 0;  // particles per second
    float life = 0, lifeVar = 0;
    float startSize = 0, startSizeVar = 0;
    float endSize = -1, endSizeVar = 0;  // -1: keeps the start size
    Color4F startColor, startColorVar, endColor, endColorVar;
    float startSpin = 0, startSpinVar = 0, endSpin = 0, endSpinVar = 0;  // degrees
    float angle = 0, angleVar = 0;  // degrees, 0 points right, counter-clockwise
    Vec2 sourcePosition;            // where the file puts the emitter
    Vec2 posVar;

    // Gravity mode.
    Vec2 gravity;
    float speed = 0, speedVar = 0;
    float radialAccel = 0, radialAccelVar = 0;
    float tangentialAccel = 0, tangentialAccelVar = 0;
    bool rotationIsDir = false;

    // Radius mode.
    float startRadius = 0, startRadiusVar = 0;
    float endRadius = -1, endRadiusVar = 0;             // -1: keeps the start radius
    float rotatePerSecond = 0, rotatePerSecondVar = 0;  // degrees

    BlendFunc blend = BlendFunc::normal();
    std::string textureFile;
};

// Parses plist XML. On failure returns nullopt and, if given, a short reason.
std::optional<ParticleConfig> parseParticlePlist(const std::vector<uint8_t>& bytes, std::string* error);

}  // namespace eng
