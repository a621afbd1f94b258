/*
 * Turns a designer's property list into a ParticleSettings and a texture. load finds and reads the
 * file, has PropertyList parse it, passes the root to readSettings and, only if that succeeds,
 * passes the same root to readTexture. A file whose settings cannot be used yields no result at
 * all, while a picture that cannot be found or decoded only leaves the texture null. Textures go
 * through the shared TextureCache, so an embedded picture already in the cache is not decoded
 * again.
 */
#include "engine/render/ParticleFile.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/io/FileUtils.h"
#include "engine/render/CompressedData.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

Color4F color(const PropertyList& root, const std::string& prefix) {
    return {root[prefix + "Red"].asFloat(), root[prefix + "Green"].asFloat(),
            root[prefix + "Blue"].asFloat(), root[prefix + "Alpha"].asFloat()};
}

}  // namespace

std::optional<ParticleSettings> ParticleFile::readSettings(const PropertyList& root,
                                                           std::string* error) {
    // Every refusal goes through here, so a caller that passes no error pointer is still served.
    auto fail = [&](const char* why) -> std::optional<ParticleSettings> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (!root.isDict()) return fail("the root is not a dict");
    if (!root.has("maxParticles")) return fail("no \"maxParticles\"");
    ParticleSettings s;
    double total = root["maxParticles"].asNumber();
    // Written as a negated comparison so that a NaN would be refused as well. A count of 0.5 is
    // refused too, while 1.9 passes and is cut to 1 below.
    if (!(total >= 1)) return fail("\"maxParticles\" below 1");
    // The cap is applied while the count is still a double: converting a value beyond the range of
    // int would be undefined. A file asking for 5000 gets 2000 and a message, not a failure.
    if (total > kMaxParticles) {
        std::fprintf(stderr, "ParticleFile: %g particles asked for, %d drawn\n", total,
                     kMaxParticles);
        total = kMaxParticles;
    }
    s.totalParticles = int(total);
    s.duration = root["duration"].asFloat();
    int type = root["emitterType"].asInt();
    if (type != 0 && type != 1) return fail("unknown \"emitterType\"");
    s.mode = type == 1 ? ParticleSettings::Mode::Radius : ParticleSettings::Mode::Gravity;
    // Unlike the emitter type, an unknown position type is not an error: anything but 1 or 2
    // becomes Free.
    int position = root["positionType"].asInt();
    s.positionType = position == 1   ? ParticleSettings::PositionType::Relative
                     : position == 2 ? ParticleSettings::PositionType::Grouped
                                     : ParticleSettings::PositionType::Free;
    s.angle = root["angle"].asFloat();
    s.angleVar = root["angleVariance"].asFloat();
    // The lifespan also sets the emission rate below: 100 particles living 2 seconds give 50 per
    // second. A lifespan of 0 or less gives an infinite rate, which the particle system takes as
    // filling the pool at once.
    s.life = root["particleLifespan"].asFloat();
    s.lifeVar = root["particleLifespanVariance"].asFloat();
    // As the designers' players do: the whole pool is spread over one lifetime.
    s.emissionRate =
        s.life > 0 ? float(s.totalParticles) / s.life : std::numeric_limits<float>::infinity();
    s.startSize = root["startParticleSize"].asFloat();
    s.startSizeVar = root["startParticleSizeVariance"].asFloat();
    s.endSize = root["finishParticleSize"].asFloat();
    s.endSizeVar = root["finishParticleSizeVariance"].asFloat();
    s.startColor = color(root, "startColor");
    s.startColorVar = color(root, "startColorVariance");
    s.endColor = color(root, "finishColor");
    s.endColorVar = color(root, "finishColorVariance");
    s.startSpin = root["rotationStart"].asFloat();
    s.startSpinVar = root["rotationStartVariance"].asFloat();
    s.endSpin = root["rotationEnd"].asFloat();
    s.endSpinVar = root["rotationEndVariance"].asFloat();
    s.sourcePosition = {root["sourcePositionx"].asFloat(), root["sourcePositiony"].asFloat()};
    s.positionVar = {root["sourcePositionVariancex"].asFloat(),
                     root["sourcePositionVariancey"].asFloat()};
    s.gravity = {root["gravityx"].asFloat(), root["gravityy"].asFloat()};
    s.speed = root["speed"].asFloat();
    s.speedVar = root["speedVariance"].asFloat();
    s.radialAccel = root["radialAcceleration"].asFloat();
    s.radialAccelVar = root["radialAccelVariance"].asFloat();
    s.tangentialAccel = root["tangentialAcceleration"].asFloat();
    s.tangentialAccelVar = root["tangentialAccelVariance"].asFloat();
    s.rotationIsDir = root["rotationIsDir"].asBool();
    // In radius mode a particle travels from the maximum radius to the minimum, so the file's
    // "max" is the start and its "min" the end.
    s.startRadius = root["maxRadius"].asFloat();
    s.startRadiusVar = root["maxRadiusVariance"].asFloat();
    s.endRadius = root["minRadius"].asFloat();
    s.endRadiusVar = root["minRadiusVariance"].asFloat();
    s.rotatePerSecond = root["rotatePerSecond"].asFloat();
    s.rotatePerSecondVar = root["rotatePerSecondVariance"].asFloat();
    // Zero is a valid blend factor, so presence is tested rather than the value; an absent key
    // keeps the default of ParticleSettings.
    if (root.has("blendFuncSource")) s.blendSource = root["blendFuncSource"].asInt();
    if (root.has("blendFuncDestination")) s.blendDestination = root["blendFuncDestination"].asInt();
    return s;
}

// Tries the named file first and falls back to the embedded picture, also when the named file
// exists but gives no texture.
RefPtr<Texture2D> ParticleFile::readTexture(const PropertyList& root,
                                            const std::string& plistPath) {
    FileUtils& files = FileUtils::instance();
    TextureCache* cache = TextureCache::getInstance();
    std::string name = root["textureFileName"].asString();
    if (!name.empty()) {
        size_t slash = plistPath.find_last_of('/');
        // For "effects/spray.plist" and the name "dot.png" this is "effects/dot.png"; a path
        // without a slash leaves the name as it is.
        std::string beside =
            slash == std::string::npos ? name : plistPath.substr(0, slash + 1) + name;
        for (const std::string& candidate : {beside, name})
            if (files.isFileExist(candidate))
                if (Texture2D* texture = cache->addImage(candidate)) return texture;
    }
    const std::string& embedded = root["textureImageData"].asString();
    if (embedded.empty()) return nullptr;
    // The suffix keeps the embedded picture apart from anything cached under the plain path. The
    // lookup comes before the decoding, which is the costly part.
    std::string key = plistPath + "#textureImageData";
    if (Texture2D* cached = cache->getTextureForKey(key)) return cached;
    auto bytes = CompressedData::decodeEmbeddedImage(embedded);
    RefPtr<Texture2D> texture = bytes ? Texture2D::createWithFileData(*bytes) : nullptr;
    if (!texture) {
        std::fprintf(stderr, "ParticleFile: \"%s\": the embedded picture cannot be read\n",
                     plistPath.c_str());
        return nullptr;
    }
    cache->addTexture(key, texture);
    return texture;
}

std::optional<ParticleFile::Loaded> ParticleFile::load(std::string_view plistFile) {
    FileUtils& files = FileUtils::instance();
    std::string path = files.fullPathForFilename(plistFile);
    auto text = path.empty() ? std::nullopt : files.getStringFromFile(path);
    if (!text) {
        std::fprintf(stderr, "ParticleFile: \"%.*s\" not found\n", int(plistFile.size()),
                     plistFile.data());
        return std::nullopt;
    }
    std::string error;
    auto root = PropertyList::parse(*text, &error);
    std::optional<ParticleSettings> settings;
    // Both steps write to the same error string, so the message below gives the reason of
    // whichever one failed.
    if (root) settings = readSettings(*root, &error);
    if (!settings) {
        std::fprintf(stderr, "ParticleFile: \"%s\" is not a particle file: %s\n", path.c_str(),
                     error.c_str());
        return std::nullopt;
    }
    return Loaded{*settings, readTexture(*root, path)};
}

}  // namespace engine
