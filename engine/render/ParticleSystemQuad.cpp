#include "engine/render/ParticleSystemQuad.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Action.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleFile.h"

namespace engine {

namespace {

constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;

float clampUnit(float value) { return std::clamp(value, 0.0f, 1.0f); }

Color4F varied(const Color4F& base, const Color4F& var, EffectRandom& random) {
    float r = random.spread(), g = random.spread(), b = random.spread(), a = random.spread();
    return {clampUnit(base.r + var.r * r), clampUnit(base.g + var.g * g),
            clampUnit(base.b + var.b * b), clampUnit(base.a + var.a * a)};
}

uint8_t toByte(float unit) { return uint8_t(std::lround(clampUnit(unit) * 255.0f)); }

}  // namespace

RefPtr<ParticleSystemQuad> ParticleSystemQuad::create(std::string_view plistFile) {
    auto loaded = ParticleFile::load(plistFile);
    if (!loaded) return nullptr;
    return createWithSettings(loaded->settings, loaded->texture);
}

RefPtr<ParticleSystemQuad> ParticleSystemQuad::createWithSettings(const ParticleSettings& settings,
                                                                  RefPtr<Texture2D> texture) {
    RefPtr<ParticleSystemQuad> system = makeRef<ParticleSystemQuad>();
    if (!system->initWithSettings(settings, std::move(texture))) return nullptr;
    return system;
}

bool ParticleSystemQuad::init() {
    scheduleUpdate();
    return true;
}

bool ParticleSystemQuad::initWithSettings(const ParticleSettings& settings,
                                          RefPtr<Texture2D> texture) {
    if (settings.totalParticles <= 0 || settings.totalParticles > ParticleFile::kMaxParticles)
        return false;
    settings_ = settings;
    texture_ = std::move(texture);
    setPosition(settings.sourcePosition);
    particles_.reserve(size_t(settings.totalParticles));
    resetSystem();
    return true;
}

void ParticleSystemQuad::stopSystem() {
    active_ = false;
    elapsed_ = settings_.duration;
    emitCounter_ = 0;
}

void ParticleSystemQuad::resetSystem() {
    random_ = EffectRandom(Random::next());
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    emitted_ = 0;
    particles_.clear();
}

BlendMode ParticleSystemQuad::getBlendMode() const {
    const int src = settings_.blendSource, dst = settings_.blendDestination;
    if (dst == 1) return BlendMode::Additive;                          // x + ONE
    if (src == 1 && dst == 771) return BlendMode::PremultipliedAlpha;  // ONE, 1 - SRC_ALPHA
    if (src == 1 && dst == 0) return BlendMode::None;
    return BlendMode::Alpha;
}

void ParticleSystemQuad::emitParticle(Vec2 worldOrigin) {
    const ParticleSettings& s = settings_;
    auto spread = [this] { return random_.spread(); };
    Particle p;
    p.timeToLive = std::max(0.0f, s.life + s.lifeVar * spread());
    p.position = {s.positionVar.x * spread(), s.positionVar.y * spread()};
    Color4F start = varied(s.startColor, s.startColorVar, random_);
    Color4F end = varied(s.endColor, s.endColorVar, random_);
    p.color = start;
    float life = p.timeToLive > 0 ? p.timeToLive : 1.0f;
    p.deltaColor = {(end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                    (end.a - start.a) / life};
    p.size = std::max(0.0f, s.startSize + s.startSizeVar * spread());
    if (s.endSize == ParticleSettings::kStartSizeEqualToEndSize) {
        p.deltaSize = 0;
    } else {
        float endSize = std::max(0.0f, s.endSize + s.endSizeVar * spread());
        p.deltaSize = (endSize - p.size) / life;
    }
    float startSpin = s.startSpin + s.startSpinVar * spread();
    float endSpin = s.endSpin + s.endSpinVar * spread();
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) / life;
    if (s.positionType == ParticleSettings::PositionType::Free) p.origin = worldOrigin;

    float angle = (s.angle + s.angleVar * spread()) * kDegreesToRadians;
    if (s.mode == ParticleSettings::Mode::Gravity) {
        float speed = s.speed + s.speedVar * spread();
        p.direction = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.radialAccel = s.radialAccel + s.radialAccelVar * spread();
        p.tangentialAccel = s.tangentialAccel + s.tangentialAccelVar * spread();
        if (s.rotationIsDir)
            p.rotation = -std::atan2(p.direction.y, p.direction.x) / kDegreesToRadians;
    } else {
        p.radius = s.startRadius + s.startRadiusVar * spread();
        float endRadius = s.endRadius + s.endRadiusVar * spread();
        p.deltaRadius = (endRadius - p.radius) / life;
        p.angle = angle;
        p.degreesPerSecond =
            (s.rotatePerSecond + s.rotatePerSecondVar * spread()) * kDegreesToRadians;
    }
    particles_.push_back(p);
    ++emitted_;
}

void ParticleSystemQuad::update(float dt) {
    const ParticleSettings& s = settings_;
    if (!Director::isDrawing()) {
        // Nobody sees the particles: the emission only runs its time.
        particles_.clear();
        if (active_) {
            elapsed_ += dt;
            if (s.duration != ParticleSettings::kDurationInfinite && s.duration < elapsed_)
                stopSystem();
        }
        if (!active_ && autoRemove_ && getParent()) removeFromParent();
        return;
    }
    if (active_ && s.emissionRate > 0) {
        const float interval = 1.0f / s.emissionRate;  // 0 for an infinite rate
        const size_t total = size_t(s.totalParticles);
        if (particles_.size() < total) emitCounter_ += dt;
        // Where the node stands in the world, worked out once for all the
        // particles this frame emits (a spray emits hundreds at once).
        Vec2 worldOrigin;
        if (s.positionType == ParticleSettings::PositionType::Free && particles_.size() < total &&
            emitCounter_ > interval)
            worldOrigin = getNodeToWorldTransform().apply({});
        while (particles_.size() < total && emitCounter_ > interval) {
            emitParticle(worldOrigin);
            emitCounter_ -= interval;
        }
        if (particles_.size() >= total) emitCounter_ = 0;
        elapsed_ += dt;
        if (s.duration != ParticleSettings::kDurationInfinite && s.duration < elapsed_)
            stopSystem();
    }
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            p = particles_.back();  // order among particles does not matter
            particles_.pop_back();
            continue;
        }
        if (s.mode == ParticleSettings::Mode::Gravity) {
            // Without radial or tangential pull (blood, most sprays) the sum
            // below is gravity alone, to the bit: the square root is spared.
            Vec2 accel = s.gravity;
            if (p.radialAccel != 0 || p.tangentialAccel != 0) {
                Vec2 radial;
                float length = p.position.length();
                if (length > 0) radial = p.position * (1.0f / length);
                Vec2 tangential{-radial.y, radial.x};
                accel = radial * p.radialAccel + tangential * p.tangentialAccel + s.gravity;
            }
            p.direction += accel * dt;
            p.position += p.direction * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            p.position = {-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius};
        }
        p.color = {p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt,
                   p.color.b + p.deltaColor.b * dt, p.color.a + p.deltaColor.a * dt};
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }
    if (!active_ && particles_.empty() && autoRemove_ && getParent()) removeFromParent();
}

void ParticleSystemQuad::draw(DrawContext& context, const AffineTransform& nodeToWorld) {
    if (!texture_ || particles_.empty()) return;
    const BlendMode blend = getBlendMode();
    const Color3B tint = getDisplayedColor();
    const float opacity = getDisplayedOpacity() / 255.0f;
    const bool free = settings_.positionType == ParticleSettings::PositionType::Free;
    const AffineTransform worldToNode = free ? nodeToWorld.inverted() : AffineTransform{};
    const Vec2 here = free ? nodeToWorld.apply({}) : Vec2{};
    const Vec2 uv[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    Vertex2D quad[4];
    for (const Particle& p : particles_) {
        Vec2 centre = p.position;
        // A free particle stays where it left the world: undo the emitter's move since then.
        if (free && !(p.origin == here)) {
            Vec2 originInNode = worldToNode.apply(p.origin);
            centre = centre + originInNode;
        }
        const float half = p.size / 2;
        const float radians = -p.rotation * kDegreesToRadians;  // clockwise degrees
        const float cs = std::cos(radians), sn = std::sin(radians);
        const Vec2 corners[4] = {{-half, -half}, {half, -half}, {-half, half}, {half, half}};
        Color4B color{toByte(p.color.r * tint.r / 255.0f), toByte(p.color.g * tint.g / 255.0f),
                      toByte(p.color.b * tint.b / 255.0f), toByte(p.color.a * opacity)};
        for (int k = 0; k < 4; ++k) {
            Vec2 local{centre.x + corners[k].x * cs - corners[k].y * sn,
                       centre.y + corners[k].x * sn + corners[k].y * cs};
            quad[k] = {nodeToWorld.apply(local), uv[k], color};
        }
        context.drawQuad(texture_.get(), quad, blend);
    }
}

}  // namespace engine
