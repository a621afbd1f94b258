// ParticleSystemQuad: a particle effect drawn as one textured quad per
// particle, from a particle designer's file or from settings in code. It
// runs while it is in the running scene; when its emission ends (duration
// over, or stopSystem) and the last particle dies it can remove itself.
// Its variance comes from a generator of its own, seeded from the game's at
// each reset; while nothing is drawn (Director::isDrawing) it makes no
// particles at all and only runs its emission's time.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/DrawContext.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleSettings.h"
#include "engine/render/Texture2D.h"

namespace engine {

class ParticleSystemQuad : public Node {
public:
    // Null (with a message) when the file is missing or malformed.
    static RefPtr<ParticleSystemQuad> create(std::string_view plistFile);
    static RefPtr<ParticleSystemQuad> createWithSettings(const ParticleSettings& settings,
                                                         RefPtr<Texture2D> texture);
    bool init() override;
    // Applies the settings (the node moves to their source position) and
    // restarts the emission; false when they allow no particle at all.
    bool initWithSettings(const ParticleSettings& settings, RefPtr<Texture2D> texture);

    const ParticleSettings& getSettings() const { return settings_; }
    void setTexture(RefPtr<Texture2D> texture) { texture_ = std::move(texture); }
    Texture2D* getTexture() const { return texture_.get(); }
    void setDuration(float seconds) { settings_.duration = seconds; }
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }

    // Ends the emission; living particles fade out their lives.
    void stopSystem();
    // Kills every particle and starts emitting from the beginning.
    void resetSystem();
    bool isActive() const { return active_; }
    size_t getParticleCount() const { return particles_.size(); }
    // Particles emitted since the system was made or last reset: the work its
    // emission has cost.
    size_t getEmittedCount() const { return emitted_; }
    BlendMode getBlendMode() const;

    void update(float dt) override;
    void draw(DrawContext& context, const AffineTransform& nodeToWorld) override;

private:
    struct Particle {
        Vec2 position;   // node space (Free: relative to the emission origin)
        Vec2 origin;     // world point the node was at when emitted (Free mode)
        Vec2 direction;  // gravity mode: velocity
        float radialAccel = 0, tangentialAccel = 0;
        float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;  // radius mode
        Color4F color, deltaColor;
        float size = 0, deltaSize = 0;
        float rotation = 0, deltaRotation = 0;
        float timeToLive = 0;
    };
    // worldOrigin: where the node stands in the world (Free mode keeps it).
    void emitParticle(Vec2 worldOrigin);

    ParticleSettings settings_;
    RefPtr<Texture2D> texture_;
    EffectRandom random_;  // seeded from the game's generator at each reset
    std::vector<Particle> particles_;
    bool active_ = true;
    bool autoRemove_ = false;
    float elapsed_ = 0;
    float emitCounter_ = 0;
    size_t emitted_ = 0;
};

}  // namespace engine
