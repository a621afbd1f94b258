// The particle files load through the engine as gravity emitters with their pictures, and run:
// within a few frames they emit and draw.
#include <gtest/gtest.h>

#include "ContentFiles.h"
#include "GameResources.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleSystemQuad.h"

namespace {

class ParticleFile : public testing::TestWithParam<std::string> {};

TEST_P(ParticleFile, IsAGravityEmitterThatDrawsItsPicture) {
    // Stderr is captured around create only, so a loader warning fails the test even when a system
    // comes back.
    testing::internal::CaptureStderr();
    auto system = engine::ParticleSystemQuad::create(GetParam());
    const std::string complaints = testing::internal::GetCapturedStderr();
    ASSERT_NE(system, nullptr) << complaints;
    EXPECT_EQ(complaints, "");
    const engine::ParticleSettings& s = system->getSettings();
    EXPECT_EQ(s.mode, engine::ParticleSettings::Mode::Gravity);
    EXPECT_GT(s.totalParticles, 0);
    // The sum is checked, so a base life of 0 passes as long as the variance is positive.
    EXPECT_GT(s.life + s.lifeVar, 0.0f);
    ASSERT_NE(system->getTexture(), nullptr) << "its picture did not load";
    EXPECT_NE(system->getTexture()->handle(), 0u);

    // A fixed seed before the first update keeps the random numbers the same from run to run.
    engine::Random::seed(1);
    system->setPosition(320, 568);
    // Six steps of 1/60 s make 0.1 s, the time an effect has to show its first particles.
    for (int frame = 0; frame < 6; ++frame) system->update(1.0f / 60);
    EXPECT_GT(system->getParticleCount(), 0u);
    EXPECT_GT(content::GameResources::inkedPixels(system.get()), 0u) << "nothing drawn";
}

INSTANTIATE_TEST_SUITE_P(Effects, ParticleFile, testing::ValuesIn(content::particleNames()),
                         [](const auto& info) {
                             // gtest allows only letters, digits and underscores in a test name,
                             // so the name is cut at its first dot.
                             return info.param.substr(0, info.param.find('.'));
                         });

}  // namespace
