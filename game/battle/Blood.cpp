#include "game/battle/Blood.h"

#include <limits>

#include "art/generated/BloodDroplet.h"
#include "engine/core/Action.h"
#include "engine/render/CompressedData.h"
#include "engine/render/TextureCache.h"

using engine::ParticleSettings;
using engine::RefPtr;

RefPtr<blood> blood::create() { return engine::makeRef<blood>(); }

bool blood::init() {
    if (!ParticleSystemQuad::init()) return false;
    setName("blood");
    return initWithSettings(spraySettings(), dropletTexture());
}

ParticleSettings blood::spraySettings() {
    ParticleSettings s;
    s.totalParticles = 456;
    s.duration = 0.7f;
    // The rate is the particle count over a life of 0: every droplet leaves at once.
    s.emissionRate = std::numeric_limits<float>::infinity();
    s.mode = ParticleSettings::Mode::Gravity;
    s.gravity = {0, -1539.47f};
    s.speed = 453.95f;
    s.speedVar = 30;
    s.tangentialAccel = s.tangentialAccelVar = 0;
    s.radialAccel = s.radialAccelVar = 0;
    s.angle = 90;
    s.angleVar = 7.4f;
    s.life = 0;
    s.lifeVar = 0.7776107f;
    s.startSize = 12.347826f;
    s.startSizeVar = 2.11f;
    s.endSize = 0;
    s.endSizeVar = 0;
    s.startColor = {1.0f, 0.14913142f, 0, 1.0f};
    s.startColorVar = {0, 0, 0, 0};
    s.endColor = s.startColor;
    s.endColorVar = {0, 0, 0, 0};
    s.startSpin = s.startSpinVar = s.endSpin = s.endSpinVar = 0;
    s.sourcePosition = {160, 240};
    s.positionVar = {7, 7};
    s.blendSource = 770;       // source alpha
    s.blendDestination = 771;  // one minus source alpha
    return s;
}

RefPtr<engine::Texture2D> blood::dropletTexture() {
    auto* cache = engine::TextureCache::getInstance();
    if (engine::Texture2D* cached = cache->getTextureForKey(kTextureKey)) return cached;
    auto bytes = engine::CompressedData::decodeEmbeddedImage(art::kBloodDropletGzipBase64);
    if (!bytes) return nullptr;
    RefPtr<engine::Texture2D> texture = engine::Texture2D::createWithFileData(*bytes);
    if (texture) cache->addTexture(kTextureKey, texture);
    return texture;
}
