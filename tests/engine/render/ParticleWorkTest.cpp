// A particle file may ask for any number of particles; it gets at most
// ParticleFile::kMaxParticles, and the work of every step (particles emitted
// and particles moved) is held to what it got, not to what it asked for.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "RenderFixture.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleFile.h"
#include "engine/render/ParticleSystemQuad.h"

namespace kk::testing {
namespace {

using namespace engine;

struct Work {
    size_t emitted = 0;      // over the whole run
    size_t mostEmitted = 0;  // in one step
    size_t mostAlive = 0;    // after one step: the particles the next step moves
};

class ParticleWorkTest : public RenderTest {
protected:
    Work run(const std::string& maxParticles, const std::string& lifespan, int steps) {
        writeText("asked.plist",
                  "<plist version=\"1.0\"><dict><key>maxParticles</key><real>" + maxParticles +
                      "</real><key>particleLifespan</key><real>" + lifespan +
                      "</real><key>duration</key><real>-1</real><key>speed</key><real>50</real>"
                      "<key>startParticleSize</key><real>4</real></dict></plist>");
        Random::seed(11);
        RefPtr<ParticleSystemQuad> system = ParticleSystemQuad::create("asked.plist");
        EXPECT_NE(system, nullptr);
        Work work;
        if (!system) return work;
        for (int i = 0; i < steps; ++i) {
            const size_t before = system->getEmittedCount();
            system->update(1.0f / 60);
            work.mostEmitted = std::max(work.mostEmitted, system->getEmittedCount() - before);
            work.mostAlive = std::max(work.mostAlive, system->getParticleCount());
        }
        work.emitted = system->getEmittedCount();
        return work;
    }
};

TEST_F(ParticleWorkTest, AskingBeyondTheCapCostsNoMoreThanAskingForTheCap) {
    const std::string cap = std::to_string(ParticleFile::kMaxParticles);
    for (const char* lifespan : {"0.8", "0"}) {
        const Work atCap = run(cap, lifespan, 20);
        for (const char* asked : {"1e12", "1e300"}) {
            const Work beyond = run(asked, lifespan, 20);
            EXPECT_EQ(beyond.emitted, atCap.emitted) << asked << " for " << lifespan << " s";
            EXPECT_LE(beyond.mostEmitted, size_t(ParticleFile::kMaxParticles)) << asked;
            EXPECT_LE(beyond.mostAlive, size_t(ParticleFile::kMaxParticles)) << asked;
        }
    }
}

TEST_F(ParticleWorkTest, EmissionSpreadsThePoolOverOneLifetime) {
    // The capped pool over 0.8 s: cap / 0.8 a second, spread evenly over the
    // steps of 1/60 s, and the pool full after 0.8 s.
    const double perSecond = ParticleFile::kMaxParticles / 0.8;
    const Work work = run("1e12", "0.8", 30);
    EXPECT_NEAR(double(work.emitted), perSecond * 30 / 60, perSecond / 40);
    EXPECT_LE(double(work.mostEmitted), perSecond / 60 + 2);
}

// A spray takes one number from the game's generator when it starts and the
// rest from its own, so however many droplets it makes (or none, when
// nothing is drawn) the game's next draws are the same; and while nothing
// is drawn it makes no droplets at all and still ends when its emission does.
class SprayWorkTest : public ParticleWorkTest {
protected:
    void TearDown() override {
        Director::setDrawing(true);
        ParticleWorkTest::TearDown();
    }
    static ParticleSettings spray() {
        ParticleSettings s;
        s.totalParticles = 300;
        s.duration = 0.5f;
        s.emissionRate = 1e9f;
        s.life = 0.4f;
        s.lifeVar = 0.3f;
        s.speed = 200;
        s.speedVar = 50;
        s.startSize = 8;
        s.startSizeVar = 2;
        return s;
    }
    // Runs a spray for a second and a half inside a parent; gives back the game's next
    // draw after it, the droplets it made and whether it has removed itself.
    struct Outcome {
        uint32_t nextGameDraw;
        size_t emitted;
        bool removed;
    };
    Outcome runSpray(bool drawing) {
        Director::setDrawing(drawing);
        Random::seed(5);
        RefPtr<Node> parent = Node::create();
        RefPtr<ParticleSystemQuad> system = ParticleSystemQuad::createWithSettings(spray(), {});
        system->setAutoRemoveOnFinish(true);
        parent->addChild(system);
        size_t emitted = 0;
        for (int i = 0; i < 90; ++i) {
            const size_t before = system->getEmittedCount();
            system->update(1.0f / 60);
            emitted += system->getEmittedCount() - before;
        }
        return {Random::next(), emitted, system->getParent() == nullptr};
    }
};

TEST_F(SprayWorkTest, TheGamesDrawsAreTheSameWhetherTheSprayIsDrawnOrNot) {
    Random::seed(5);
    Random::next();  // the spray's one number
    const uint32_t expected = Random::next();

    const Outcome drawn = runSpray(true);
    EXPECT_EQ(drawn.nextGameDraw, expected);
    EXPECT_GE(drawn.emitted, 300u);
    EXPECT_TRUE(drawn.removed);

    const Outcome undrawn = runSpray(false);
    EXPECT_EQ(undrawn.nextGameDraw, expected);
    EXPECT_EQ(undrawn.emitted, 0u) << "no droplet work while nothing is drawn";
    EXPECT_TRUE(undrawn.removed);
}

}  // namespace
}  // namespace kk::testing
