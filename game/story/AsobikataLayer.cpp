#include "game/story/AsobikataLayer.h"

#include <cstdio>

#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/io/KeyValueStore.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutNodes.h"
#include "engine/ui/Panel.h"
#include "game/rules/SavedKeys.h"
#include "game/ui/EffectSound.h"

AsobikataLayer* AsobikataLayer::m_mySingleton = nullptr;

AsobikataLayer* AsobikataLayer::getInstance() {
    if (!m_mySingleton) {
        m_mySingleton = new AsobikataLayer();
        m_mySingleton->retain();
        m_mySingleton->initialize();
    }
    return m_mySingleton;
}

void AsobikataLayer::destroyInstance() {
    if (!m_mySingleton) return;
    AsobikataLayer* gone = m_mySingleton;
    m_mySingleton = nullptr;
    gone->release();
}

void AsobikataLayer::openAsobikata(engine::Node* parent, int page, const Callback& onClose) {
    using namespace engine;
    auto nodes = ui::LayoutNodes::load(kLayout);
    auto* background = nodes.require<ui::Panel>("Panel_bg");
    auto* image = nodes.require<Sprite>("Panel_bg/img");
    auto* closeButton = nodes.require<ui::Button>("Panel_bg/btn_close");
    if (!nodes.report()) {
        // The opener goes on as after a close; the page stays unread, as it was never shown.
        if (onClose) onClose();
        return;
    }
    RefPtr<Node> root = nodes.root();
    root->setName(kOverlayName);
    pageOverlay_ = root;

    background->setTouchEnabled(true);
    background->setSwallowTouches(true);

    char picture[32];
    std::snprintf(picture, sizeof picture, kPagePicture, page);
    image->setTexture(picture);

    closeButton->setPressedActionEnabled(true);
    // The handler lives in a button inside root, so the raw pointers cannot
    // outlive it; it finds the layer afresh, as a page may outlast the instance
    // that opened it.
    Node* pageNode = root.get();
    Callback callback = onClose;
    closeButton->addTouchEventListener(
        [pageNode, closeButton, page, callback](Ref*, ui::TouchEventType type) {
            if (type != ui::TouchEventType::ENDED) return;
            closeButton->setTouchEnabled(false);
            AsobikataLayer::getInstance()->close(pageNode, page, callback);
        });

    root->setOpacity(0);
    parent->addChild(root);
    root->runAction(FadeIn::create(kFadeSeconds));
}

void AsobikataLayer::recordRead(int page) {
    std::lock_guard<std::mutex> hold(lock_);
    auto& store = engine::KeyValueStore::shared();
    store.setBool(KeyPattern::format(keys::tutorial_chk, page), true);
    store.flush();
}

void AsobikataLayer::close(engine::Node* page, int number, const Callback& onClose) {
    using namespace engine;
    EffectSound::play(EffectSound::kClick);
    recordRead(number);
    page->runAction(
        Sequence::create({FadeOut::create(kFadeSeconds), CallFunc::create([page, onClose] {
                              // Removing the page ends this very action: keep what the call needs.
                              RefPtr<Node> keep(page);
                              Callback callback = onClose;
                              AsobikataLayer* layer = AsobikataLayer::getInstance();
                              if (layer->pageOverlay_ == page) layer->pageOverlay_ = nullptr;
                              page->removeFromParent();
                              if (callback) callback();
                          })}));
}
