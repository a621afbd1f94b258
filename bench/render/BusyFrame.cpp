/*
 * Assembles a repeatable scene for drawing benchmarks and moves it a little each frame. Resources
 * have to be prepared first, because building takes its sprite names from the sheet loaded into
 * the frame cache. Positions, turns and mirroring follow from each sprite's index, while the fixed
 * seed covers what draws on the random generator. The update then touches only the sprites; labels
 * and particles keep still.
 */
#include "BusyFrame.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Label.h"
#include "engine/render/ParticleSystemQuad.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace kk::bench {

using namespace engine;

namespace {
constexpr const char* kSheet = "charas0.plist";
constexpr const char* kFont = "font/main.ttf";
}  // namespace

// Sets the root and search paths before looking anything up. The sheet is loaded only if both
// files exist.
bool BusyFrame::prepareResources() {
    FileUtils& files = FileUtils::instance();
    files.setResourceRoot(KK_RESOURCE_ROOT);
    files.setSearchPaths({"res", "res/font"});
    return files.isFileExist(kSheet) && files.isFileExist(kFont) &&
           SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
}

BusyFrame BusyFrame::build(int spriteCount, bool withLabels, bool withParticles) {
    Random::seed(2024);
    BusyFrame frame;
    frame.root = Node::create();
    frame.sprites = Node::create();
    frame.root->addChild(frame.sprites);
    frame.spriteCount = spriteCount;
    std::vector<std::string> names = SpriteFrameCache::getInstance()->getSpriteFrameNames(kSheet);
    // With no frame names the loop is skipped, which also avoids a modulo by zero; otherwise the
    // names repeat in turn.
    for (int i = 0; i < spriteCount && !names.empty(); ++i) {
        RefPtr<Sprite> sprite = Sprite::createWithSpriteFrameName(names[size_t(i) % names.size()]);
        // Scatters sprites over x 40 to 599 and y 60 to 1059 without random numbers: sprite 1 sits
        // at (93, 157), sprite 11 wraps round to x = 63.
        sprite->setPosition(float(40 + (i * 53) % 560), float(60 + (i * 97) % 1000));
        sprite->setScale(0.6f);
        // Sprite 3 is turned by 111 degrees; sprite 0 passes the test too, but its angle is 0.
        if (i % 3 == 0) sprite->setRotation(float((i * 37) % 360));
        sprite->setFlippedX(i % 4 == 1);
        frame.sprites->addChild(sprite);
    }
    if (withLabels)
        for (int i = 0; i < 10; ++i) {
            RefPtr<Label> label =
                Label::createWithTTF("首级 " + std::to_string(i * 1111), kFont, 28);
            label->setPosition(float(120 + (i % 2) * 400), float(100 + i * 100));
            label->enableOutline({0, 0, 0, 255}, 2);
            frame.root->addChild(label, 10);
        }
    if (withParticles) {
        ParticleSettings s;
        s.totalParticles = 456;
        s.life = 30;  // all of them stay alive for the measurement
        // An infinite rate lets the single update below fill the pool at once.
        s.emissionRate = std::numeric_limits<float>::infinity();
        s.gravity = {0, -50};
        s.speed = 200;
        s.speedVar = 120;
        s.angle = 90;
        s.angleVar = 60;
        s.startSize = 12;
        s.startSizeVar = 2;
        s.endSize = 12;
        s.startColor = s.endColor = {1.0f, 0.15f, 0, 1.0f};
        s.positionVar = {200, 300};
        s.positionType = ParticleSettings::PositionType::Grouped;
        // A soft 16 x 16 dot, made here so the frame needs no extra file.
        PixelImage dotImage(16, 16);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                // The centre lies between pixels 7 and 8. Alpha falls with the squared distance,
                // from 253 beside the centre to 0 in the corners, where the value would be
                // negative without the max.
                float dx = (x - 7.5f) / 8, dy = (y - 7.5f) / 8;
                uint8_t* p = dotImage.pixel(x, y);
                p[0] = p[1] = p[2] = 255;
                p[3] = uint8_t(std::max(0.0f, 1 - (dx * dx + dy * dy)) * 255);
            }
        RefPtr<Texture2D> dot = Texture2D::createWithImage(dotImage);
        RefPtr<ParticleSystemQuad> particles = ParticleSystemQuad::createWithSettings(s, dot);
        particles->setPosition(320, 568);
        particles->update(1.0f / 60);  // emits the whole pool
        frame.root->addChild(particles, 5);
    }
    return frame;
}

void BusyFrame::update(float dt) {
    // Drift only: the mix of turned and upright sprites (which the software
    // renderer fills at different speeds) stays the same from frame to frame.
    for (const RefPtr<Node>& child : sprites->getChildren()) {
        Vec2 p = child->getPosition();
        // Wraps at the right edge: at 1/60 s a frame, x = 639.8 moves by 0.5 to 640.3 and becomes
        // 0.3.
        child->setPosition(std::fmod(p.x + 30 * dt, 640.0f), p.y);
    }
}

}  // namespace kk::bench
