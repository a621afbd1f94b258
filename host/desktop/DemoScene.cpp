/*
 * Builds a scene that exercises sprites, labels, particles, widgets and touch input; sprites and
 * particles fall back to pictures made in memory, and labels are left out without a font. init
 * adds the parts and schedules update, which counts its calls and shows the number. Z orders
 * decide the stacking, from the backdrop at -10 to the labels at 5. The counter and the particle
 * system are remembered in fields that update and the touch callbacks test before use, since
 * either may not have been made.
 */
#include "host/desktop/DemoScene.h"

#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Animation.h"
#include "engine/core/Director.h"
#include "engine/core/IntervalActions.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "host/desktop/DemoPictures.h"

namespace kk::desktop {

using namespace engine;

namespace {

// Horizontal bands of colour behind everything.
class Backdrop : public Node {
public:
    void draw(DrawContext& context, const AffineTransform& nodeToWorld) override {
        const Color4B bands[] = {
            {28, 32, 52, 255}, {44, 52, 78, 255}, {70, 62, 60, 255}, {96, 80, 60, 255}};
        const float height = Director::kDesignSize.height / 4;
        for (int i = 0; i < 4; ++i) {
            // Each band is moved along the node's own y axis through c and d, so the stack keeps
            // together when the node is turned or scaled. The first colour goes three band heights
            // along it, the last stays at the origin.
            AffineTransform band = nodeToWorld;
            band.tx += band.c * height * float(3 - i);
            band.ty += band.d * height * float(3 - i);
            context.drawSolidRect(band, {Director::kDesignSize.width, height}, bands[i]);
        }
    }
};

}  // namespace

RefPtr<DemoScene> DemoScene::create() { return makeRef<DemoScene>(); }

std::string DemoScene::findFont() {
    FileUtils& files = FileUtils::instance();
    // The scene's own font wins over the system ones, which are tried in the order listed.
    if (files.isFileExist(kFont)) return kFont;
    for (const char* system : {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
                               "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
                               "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
                               "/usr/share/fonts/truetype/arphic/uming.ttc"})
        if (files.isFileExist(system)) return system;
    return "";
}

bool DemoScene::init() {
    if (!Scene::init()) return false;
    addBackdrop();
    addSprites();
    std::string font = findFont();
    if (font.empty())
        std::fprintf(stderr, "demo: no font with Chinese glyphs found, labels left out\n");
    else
        addLabels(font);
    addParticles();
    addWidgets(font);
    listenForTouches();
    scheduleUpdate();
    return true;
}

void DemoScene::addBackdrop() { addChild(makeRef<Backdrop>(), -10); }

void DemoScene::addSprites() {
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    std::vector<std::string> names;
    // The sheet is loaded only when it exists; a missing or failing one leaves names empty for the
    // fallback below.
    if (FileUtils::instance().isFileExist(kSheet) && cache->addSpriteFramesWithFile(kSheet))
        names = cache->getSpriteFrameNames(kSheet);
    // After this block names is never empty, which the modulo and names[0] below rely on.
    if (names.empty()) {
        DemoPictures::registerFrames();
        for (int i = 0; i < DemoPictures::kFrameCount; ++i)
            names.push_back("demo_" + std::to_string(i));
    }
    constexpr int kColumns = 4, kRows = 3;
    // Twelve slots share however many names there are: with four, slot 5 shows names[1] at column
    // 1, row 1, that is (247, 550).
    for (int i = 0; i < kColumns * kRows; ++i) {
        RefPtr<Sprite> sprite = Sprite::createWithSpriteFrameName(names[size_t(i) % names.size()]);
        if (!sprite) continue;
        sprite->setPosition(100 + float(i % kColumns) * 147, 380 + float(i / kColumns) * 170);
        Size size = sprite->getContentSize();
        float longest = std::max(size.width, size.height);
        // Large art is shrunk until its longer side is 140, so 280 by 200 is drawn at 0.5; smaller
        // art keeps its size.
        if (longest > 140) sprite->setScale(140 / longest);
        sprite->setFlippedX(i % 2 == 1);
        if (i % kColumns == 3)
            sprite->runAction(RepeatForever::create(RotateBy::create(4.0f, 360)));
        // Up 24 and down 24 in 1.2 s, so the first row bobs without drifting.
        if (i / kColumns == 0)
            sprite->runAction(RepeatForever::create(
                Sequence::create({MoveBy::create(0.6f, {0, 24}), MoveBy::create(0.6f, {0, -24})})));
        addChild(sprite, 1);
    }
    // A frame animation over the first frames.
    std::vector<RefPtr<Ref>> frames;
    for (size_t i = 0; i < names.size() && i < 4; ++i)
        frames.push_back(cache->getSpriteFrameByName(names[i]));
    if (RefPtr<Sprite> walker = Sprite::createWithSpriteFrameName(names[0])) {
        walker->setPosition(320, 230);
        walker->runAction(RepeatForever::create(Animate::create(Animation::create(frames, 0.25f))));
        addChild(walker, 2);
    }
}

void DemoScene::addLabels(const std::string& font) {
    if (RefPtr<Label> title = Label::createWithTTF("首级武士 · 引擎演示", font, 44)) {
        title->setTextColor({255, 236, 200, 255});
        title->enableOutline({90, 20, 10, 255}, 3);
        title->setPosition(320, 1060);
        addChild(title, 5);
    }
    if (RefPtr<Label> story = Label::createWithTTF(
            "武士、忍者与僧兵斩杀一波又一波的足轻，首级便是钱币。按住鼠标拖动，火花随之而动；"
            "按 Esc 键相当于返回键。",
            font, 26, {560, 150}, TextHAlignment::CENTER, TextVAlignment::CENTER)) {
        story->setLineSpacing(10);
        story->setPosition(320, 930);
        addChild(story, 5);
    }
    if (RefPtr<Label> counter = Label::createWithTTF("帧数：0", font, 24)) {
        counter->setAnchorPoint({0, 0});
        counter->setPosition(20, 20);
        counter->setTextColor({180, 220, 255, 255});
        // Kept for update, which rewrites this label's text with the running count.
        counter_ = counter.get();
        addChild(counter, 5);
    }
}

void DemoScene::addParticles() {
    RefPtr<ParticleSystemQuad> system;
    if (FileUtils::instance().isFileExist("explosion.plist"))
        system = ParticleSystemQuad::create("explosion.plist");
    if (system) {
        // An effect file may describe a burst that ends; here it has to go on emitting.
        system->setDuration(ParticleSettings::kDurationInfinite);
    } else {
        ParticleSettings s;
        s.totalParticles = 300;
        s.life = 1.4f;
        s.lifeVar = 0.4f;
        // 300 / 1.4 gives about 214 a second, so births match deaths and the number alive stays
        // near the 300 allowed.
        s.emissionRate = s.totalParticles / s.life;
        s.angle = 90;
        s.angleVar = 25;
        s.speed = 420;
        s.speedVar = 60;
        // Shot up at 420 against 600, a particle peaks after 0.7 s about 147 units up and is back
        // at its starting height at 1.4 s, its mean life.
        s.gravity = {0, -600};
        s.startSize = 26;
        s.startSizeVar = 8;
        s.endSize = 4;
        s.startColor = {1.0f, 0.55f, 0.1f, 1.0f};
        s.endColor = {1.0f, 0.1f, 0.05f, 0.0f};
        s.positionVar = {12, 4};
        s.blendDestination = 1;  // additive
        system = ParticleSystemQuad::createWithSettings(s, DemoPictures::particleDot());
    }
    if (!system) return;
    system->setName("demo_particles");
    system->setPosition(320, 120);
    particles_ = system.get();
    addChild(system, 4);
}

void DemoScene::listenForTouches() {
    TouchCallbacks callbacks;
    callbacks.began = [this](Touch* touch) {
        if (particles_) particles_->setPosition(touch->getLocation());
        // Claiming the touch is what brings the moved calls that follow.
        return true;
    };
    callbacks.moved = [this](Touch* touch) {
        if (particles_) particles_->setPosition(touch->getLocation());
    };
    Director::getInstance()->getEventDispatcher().addTouchListener(callbacks, this, false);
    markHasListeners();
}

void DemoScene::update(float) {
    ++frames_;
    if (counter_) counter_->setString("帧数：" + std::to_string(frames_));
}

}  // namespace kk::desktop
