// Particle systems: the designers' files (real ones from another tool, and
// damaged ones), and how a system emits, moves, ends and removes itself.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "RenderFixture.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/CompressedData.h"
#include "engine/render/ParticleFile.h"
#include "engine/render/ParticleSystemQuad.h"

namespace kk::testing {
namespace {

using namespace engine;

std::filesystem::path sharedParticles() {
    return std::filesystem::path(KK_SHARED_TESTDATA) / "particles";
}

struct RealFile {
    const char* name;
    ParticleSettings::Mode mode;
    BlendMode blend;
};

class RealParticleFileTest : public RenderTest, public ::testing::WithParamInterface<RealFile> {};

TEST_P(RealParticleFileTest, LoadsWithItsTextureAndRuns) {
    std::filesystem::path file = sharedParticles() / GetParam().name;
    if (!std::filesystem::exists(file)) GTEST_SKIP() << "no shared test data at " << file;
    RefPtr<ParticleSystemQuad> system = ParticleSystemQuad::create(file.string());
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getSettings().mode, GetParam().mode);
    EXPECT_EQ(system->getBlendMode(), GetParam().blend);
    ASSERT_NE(system->getTexture(), nullptr);
    EXPECT_GT(system->getTexture()->getPixelsWide(), 0);
    EXPECT_GT(system->getSettings().totalParticles, 0);
    Random::seed(7);
    // Shrunk so that effects made for a whole screen fit the small frame.
    RefPtr<Node> holder = Node::create();
    holder->setPosition(100, 100);
    holder->setScale(0.15f);
    system->setPosition(0, 0);
    holder->addChild(system);
    for (int i = 0; i < 30; ++i) system->update(1.0f / 60);
    EXPECT_GT(system->getParticleCount(), 0u);
    renderer_->renderNode(holder.get());
    PixelImage frame = renderer_->frame();
    size_t lit = 0;
    for (size_t i = 0; i < frame.rgba.size(); i += 4)
        lit += frame.rgba[i] + frame.rgba[i + 1] + frame.rgba[i + 2] > 30;
    EXPECT_GT(lit, 0u) << "nothing drawn";
}

INSTANTIATE_TEST_SUITE_P(
    SharedFiles, RealParticleFileTest,
    ::testing::Values(
        RealFile{"airStars.plist", ParticleSettings::Mode::Gravity, BlendMode::Alpha},
        RealFile{"comet.plist", ParticleSettings::Mode::Gravity, BlendMode::Additive},
        RealFile{"emit.plist", ParticleSettings::Mode::Radius, BlendMode::PremultipliedAlpha},
        RealFile{"fire.plist", ParticleSettings::Mode::Gravity, BlendMode::Additive},
        RealFile{"galaxy.plist", ParticleSettings::Mode::Gravity, BlendMode::Additive},
        RealFile{"pinkStream.plist", ParticleSettings::Mode::Gravity,
                 BlendMode::PremultipliedAlpha}),
    [](const auto& info) {
        std::string name = info.param.name;
        return name.substr(0, name.find('.'));
    });

TEST_F(RenderTest, EmbeddedTextureIsDecodedFromGzipBase64) {
    std::filesystem::path file = sharedParticles() / "airStars.plist";
    if (!std::filesystem::exists(file)) GTEST_SKIP() << "no shared test data";
    auto loaded = ParticleFile::load(file.string());
    ASSERT_TRUE(loaded);
    ASSERT_NE(loaded->texture, nullptr);
    EXPECT_GT(loaded->texture->getPixelsWide(), 0);
}

std::string particlePlist(const std::string& members) {
    return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" + members + "</dict></plist>";
}

TEST(ParticleFileTest, DamagedFilesAreRefusedOrHeldToLimits) {
    struct Case {
        const char* why;
        std::string members;
        bool accepted;
        int totalParticles;
    };
    const Case cases[] = {
        {"no maxParticles", "<key>duration</key><real>1</real>", false, 0},
        {"zero particles", "<key>maxParticles</key><real>0</real>", false, 0},
        {"negative particles", "<key>maxParticles</key><integer>-5</integer>", false, 0},
        {"not a number", "<key>maxParticles</key><string>many</string>", false, 0},
        {"unknown emitter type",
         "<key>maxParticles</key><real>5</real><key>emitterType</key><real>7</real>", false, 0},
        {"a billion particles", "<key>maxParticles</key><real>1e9</real>", true,
         ParticleFile::kMaxParticles},
        {"particles as a string", "<key>maxParticles</key><string>12</string>", true, 12},
        {"minimal", "<key>maxParticles</key><integer>3</integer>", true, 3},
    };
    for (const Case& c : cases) {
        auto root = PropertyList::parse(particlePlist(c.members));
        ASSERT_TRUE(root) << c.why;
        std::string error;
        auto settings = ParticleFile::readSettings(*root, &error);
        EXPECT_EQ(settings.has_value(), c.accepted) << c.why;
        if (settings) {
            EXPECT_EQ(settings->totalParticles, c.totalParticles) << c.why;
        } else {
            EXPECT_FALSE(error.empty()) << c.why;
        }
    }
}

TEST_F(RenderTest, DamagedEmbeddedTexturesLeaveTheSystemWithoutOne) {
    const char* images[] = {"!!!! not base64 !!!!", "H4sIAAAAAAAA",  // gzip header, no body
                            "aGVsbG8gd29ybGQ="};                     // "hello world"
    for (const char* image : images) {
        writeText("e.plist", particlePlist(std::string("<key>maxParticles</key><real>4</real>"
                                                       "<key>textureImageData</key><string>") +
                                           image + "</string>"));
        TextureCache::destroyInstance();
        auto loaded = ParticleFile::load("e.plist");
        ASSERT_TRUE(loaded) << image;
        EXPECT_EQ(loaded->texture, nullptr) << image;
    }
}

class ParticleRunTest : public RenderTest {
protected:
    ParticleSettings burst() {
        ParticleSettings s;
        s.totalParticles = 456;
        s.life = 0;
        s.lifeVar = 0.7776107f;
        s.emissionRate = std::numeric_limits<float>::infinity();
        s.duration = 0.7f;
        s.gravity = {0, -1539.47f};
        s.speed = 453.95f;
        s.speedVar = 30;
        s.angle = 90;
        s.angleVar = 7.4f;
        s.startSize = 12.35f;
        s.startSizeVar = 2.11f;
        s.startColor = s.endColor = {1.0f, 0.149f, 0, 1.0f};
        s.sourcePosition = {160, 240};
        s.positionVar = {7, 7};
        return s;
    }
    RefPtr<Texture2D> dot() {
        return Texture2D::createWithImage(solidImage(4, 4, {255, 255, 255, 255}));
    }
};

TEST_F(ParticleRunTest, AnInfiniteRateFillsThePoolAtOnceWhileItEmits) {
    Random::seed(1);
    RefPtr<ParticleSystemQuad> system = ParticleSystemQuad::createWithSettings(burst(), dot());
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getPosition(), Vec2(160, 240));
    system->update(1.0f / 60);
    // All 456 come out in the first update; those whose life (0 +- 0.78 s,
    // held at 0 or more) is under a frame die in it: about half.
    EXPECT_GT(system->getParticleCount(), 180u);
    EXPECT_LT(system->getParticleCount(), 270u);
    for (int i = 0; i < 60; ++i) system->update(1.0f / 60);  // past the 0.7 s of emission
    EXPECT_FALSE(system->isActive());
    size_t after = system->getParticleCount();
    system->update(1.0f / 60);
    EXPECT_LE(system->getParticleCount(), after);  // no more are added
}

TEST_F(ParticleRunTest, EndsAfterItsDurationAndRemovesItselfWhenEmpty) {
    Random::seed(2);
    RefPtr<Scene> scene = Scene::create();
    RefPtr<ParticleSystemQuad> system = ParticleSystemQuad::createWithSettings(burst(), dot());
    system->setAutoRemoveOnFinish(true);
    scene->addChild(system);
    Director* director = Director::getInstance();
    director->runWithScene(scene);
    for (int i = 0; i < 30; ++i) director->mainLoop(1.0f / 60);
    EXPECT_TRUE(system->isActive());
    EXPECT_EQ(system->getParent(), scene.get());
    for (int i = 0; i < 60; ++i) director->mainLoop(1.0f / 60);  // 1.5 s in: all lives over
    EXPECT_FALSE(system->isActive());
    EXPECT_EQ(system->getParent(), nullptr);
}

TEST_F(ParticleRunTest, StopLetsParticlesDieAndResetStartsAfresh) {
    Random::seed(3);
    ParticleSettings s = burst();
    s.duration = ParticleSettings::kDurationInfinite;
    s.life = 1;
    s.lifeVar = 0;
    s.emissionRate = 100;
    RefPtr<ParticleSystemQuad> system = ParticleSystemQuad::createWithSettings(s, dot());
    for (int i = 0; i < 30; ++i) system->update(1.0f / 60);
    size_t running = system->getParticleCount();
    EXPECT_NEAR(double(running), 50, 2);  // 100 a second for half a second
    system->stopSystem();
    system->update(1.0f / 60);
    EXPECT_LE(system->getParticleCount(), running);
    for (int i = 0; i < 70; ++i) system->update(1.0f / 60);
    EXPECT_EQ(system->getParticleCount(), 0u);
    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    system->update(0.1f);
    EXPECT_NEAR(double(system->getParticleCount()), 10, 1);
}

TEST_F(ParticleRunTest, GravityPullsAndRadiusModeCircles) {
    Random::seed(4);
    ParticleSettings s;
    s.totalParticles = 1;
    s.life = 10;
    s.emissionRate = 1000;
    s.gravity = {0, -100};
    s.startSize = s.endSize = 6;
    s.positionType = ParticleSettings::PositionType::Grouped;
    RefPtr<ParticleSystemQuad> falling = ParticleSystemQuad::createWithSettings(s, dot());
    falling->setPosition(100, 150);
    for (int i = 0; i < 60; ++i) falling->update(1.0f / 60);
    // One second of fall from rest: about 50 units down.
    renderer_->renderNode(falling.get());
    EXPECT_PRED2(near, renderer_->pixelAt(100, 99.5f), (Color4B{255, 255, 255, 255}));
    EXPECT_PRED2(near, renderer_->pixelAt(100, 150), (Color4B{0, 0, 0, 255}));

    ParticleSettings r;
    r.totalParticles = 1;
    r.life = 10;
    r.emissionRate = 1000;
    r.mode = ParticleSettings::Mode::Radius;
    r.startRadius = r.endRadius = 40;
    r.rotatePerSecond = 90;
    r.startSize = r.endSize = 8;
    r.positionType = ParticleSettings::PositionType::Grouped;
    RefPtr<ParticleSystemQuad> circling = ParticleSystemQuad::createWithSettings(r, dot());
    circling->setPosition(100, 100);
    circling->update(1.0f / 100);  // emitted at angle 0: at (-40, 0)
    renderer_->renderNode(circling.get());
    EXPECT_PRED2(near, renderer_->pixelAt(60, 100), (Color4B{255, 255, 255, 255}));
    circling->update(0.99f);  // a quarter turn on: at (0, -40)
    renderer_->renderNode(circling.get());
    EXPECT_PRED2(near, renderer_->pixelAt(100, 60), (Color4B{255, 255, 255, 255}));
    EXPECT_PRED2(near, renderer_->pixelAt(60, 100), (Color4B{0, 0, 0, 255}));
}

TEST_F(ParticleRunTest, AFreeParticleStaysBehindWhenTheEmitterMoves) {
    Random::seed(5);
    ParticleSettings s;
    s.totalParticles = 1;
    s.life = 10;
    s.emissionRate = 1000;
    s.startSize = s.endSize = 8;
    s.positionType = ParticleSettings::PositionType::Free;
    RefPtr<ParticleSystemQuad> system = ParticleSystemQuad::createWithSettings(s, dot());
    system->setPosition(50, 50);
    system->update(1.0f / 100);
    system->setPosition(150, 150);
    renderer_->renderNode(system.get());
    EXPECT_PRED2(near, renderer_->pixelAt(50, 50), (Color4B{255, 255, 255, 255}));
    EXPECT_PRED2(near, renderer_->pixelAt(150, 150), (Color4B{0, 0, 0, 255}));
}

}  // namespace
}  // namespace kk::testing
