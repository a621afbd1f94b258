// ParticleSettings: everything that describes a quad particle effect, as a
// particle designer's file or the game's code gives it. Each "...Var" is the
// spread around its value: a particle draws value + var * r, r in [-1, 1].
#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {

struct ParticleSettings {
    enum class Mode { Gravity, Radius };
    // Free: particles stay where they were emitted in the world when the
    // emitter moves; Grouped: they move with it.
    enum class PositionType { Free, Relative, Grouped };
    static constexpr float kDurationInfinite = -1;
    // An end size of this value means "keep the start size".
    static constexpr float kStartSizeEqualToEndSize = -1;

    int totalParticles = 0;
    float duration = kDurationInfinite;  // seconds of emission
    float emissionRate = 0;              // particles per second (may be infinite)
    Mode mode = Mode::Gravity;
    PositionType positionType = PositionType::Free;

    float angle = 0, angleVar = 0;  // degrees, counter-clockwise from +x
    float life = 0, lifeVar = 0;    // seconds
    float startSize = 0, startSizeVar = 0, endSize = 0, endSizeVar = 0;
    Color4F startColor, startColorVar{0, 0, 0, 0}, endColor, endColorVar{0, 0, 0, 0};
    float startSpin = 0, startSpinVar = 0, endSpin = 0, endSpinVar = 0;  // degrees
    Vec2 sourcePosition, positionVar;

    // Gravity mode.
    Vec2 gravity;
    float speed = 0, speedVar = 0;
    float tangentialAccel = 0, tangentialAccelVar = 0;
    float radialAccel = 0, radialAccelVar = 0;
    bool rotationIsDir = false;

    // Radius mode.
    float startRadius = 0, startRadiusVar = 0, endRadius = 0, endRadiusVar = 0;
    float rotatePerSecond = 0, rotatePerSecondVar = 0;  // degrees

    // OpenGL blend factors as the files store them (770 / 771: normal alpha,
    // 770 / 1: additive).
    int blendSource = 770, blendDestination = 771;
};

}  // namespace engine
