// The particle files parse as property lists with the settings a gravity-mode emitter needs,
// and their textures are shipped.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "ContentFiles.h"
#include "PlistDict.h"

namespace {

const char* const kNumberKeys[] = {"maxParticles",
                                   "duration",
                                   "emitterType",
                                   "angle",
                                   "angleVariance",
                                   "speed",
                                   "speedVariance",
                                   "gravityx",
                                   "gravityy",
                                   "particleLifespan",
                                   "particleLifespanVariance",
                                   "startParticleSize",
                                   "startParticleSizeVariance",
                                   "finishParticleSize",
                                   "startColorRed",
                                   "startColorGreen",
                                   "startColorBlue",
                                   "startColorAlpha",
                                   "finishColorRed",
                                   "finishColorGreen",
                                   "finishColorBlue",
                                   "finishColorAlpha",
                                   "sourcePositionVariancex",
                                   "sourcePositionVariancey",
                                   "radialAcceleration",
                                   "tangentialAcceleration",
                                   "blendFuncSource",
                                   "blendFuncDestination"};

class ParticleFile : public testing::TestWithParam<std::string> {};

TEST_P(ParticleFile, IsAGravityEmitterWithItsTexture) {
    const auto path = content::locate(GetParam());
    ASSERT_TRUE(path) << GetParam();
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(path->c_str()));
    auto settings = content::plistDict(doc.child("plist").child("dict"));
    for (const char* key : kNumberKeys) {
        ASSERT_TRUE(settings.count(key)) << key;
        EXPECT_TRUE(content::plistNumber(settings[key]).has_value()) << key;
    }
    EXPECT_EQ(content::plistNumber(settings["emitterType"]), 0.0);
    EXPECT_GT(*content::plistNumber(settings["maxParticles"]), 0.0);
    EXPECT_GT(*content::plistNumber(settings["particleLifespan"]), 0.0);
    ASSERT_TRUE(settings.count("textureFileName"));
    const std::string texture = settings["textureFileName"].text().get();
    const auto texturePath = content::locate(texture);
    ASSERT_TRUE(texturePath) << texture;
    SDL_Surface* image = IMG_Load(texturePath->c_str());
    EXPECT_TRUE(image) << IMG_GetError();
    SDL_FreeSurface(image);
}

INSTANTIATE_TEST_SUITE_P(Effects, ParticleFile, testing::ValuesIn(content::particleNames()),
                         [](const auto& info) {
                             return info.param.substr(0, info.param.find('.'));
                         });

}  // namespace
