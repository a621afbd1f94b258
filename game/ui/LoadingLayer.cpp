#include "game/ui/LoadingLayer.h"

#include <cstdio>
#include <vector>

#include "engine/core/InstantActions.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/LayoutNodes.h"
#include "engine/ui/Panel.h"

LoadingLayer* LoadingLayer::m_mySingleton = nullptr;

LoadingLayer* LoadingLayer::getInstance() {
    if (!m_mySingleton) {
        m_mySingleton = new LoadingLayer();
        m_mySingleton->retain();
        m_mySingleton->initialize();
    }
    return m_mySingleton;
}

void LoadingLayer::destroyInstance() {
    if (!m_mySingleton) return;
    LoadingLayer* gone = m_mySingleton;
    m_mySingleton = nullptr;
    gone->release();
}

void LoadingLayer::initialize() {
    using namespace engine;
    std::vector<RefPtr<Ref>> frames;
    frames.reserve(kFrameCount);
    for (int number = 0; number < kFrameCount; ++number) {
        char name[64];
        std::snprintf(name, sizeof name, kFramePicture, number);
        if (Texture2D* texture = TextureCache::getInstance()->addImage(name))
            frames.emplace_back(SpriteFrame::createWithTexture(texture));
    }
    overlay_ = nullptr;
    // Without its pictures the mark stays as the layout draws it.
    if (frames.empty()) return;
    animation_ = Animation::create(std::move(frames), kFrameDelay);
    animate_ = Animate::create(animation_);
    loop_ = RepeatForever::create(animate_);
}

void LoadingLayer::openLoading(engine::Node* parent) {
    using namespace engine;
    auto nodes = ui::LayoutNodes::load(kLayout);
    auto* panel = nodes.require<ui::Panel>("Panel_1");
    auto* mark = nodes.require<Sprite>("Panel_1/img");
    if (!nodes.report()) return;
    RefPtr<Node> overlay = nodes.root();
    overlay->setName(kOverlayName);
    panel->setTouchEnabled(true);
    panel->setSwallowTouches(true);
    if (loop_) mark->runAction(loop_);
    overlay->setOpacity(0);
    parent->addChild(overlay);
    overlay_ = overlay;
    overlay->runAction(FadeIn::create(kFadeSeconds));
}

void LoadingLayer::removeLoading(engine::Node*) {
    using namespace engine;
    if (!overlay_) return;
    // Forgotten at once, so a second call during the fade finds nothing to remove.
    RefPtr<Node> overlay = std::move(overlay_);
    overlay_ = nullptr;
    overlay->runAction(Sequence::create({FadeOut::create(kFadeSeconds), RemoveSelf::create(true)}));
}
