#include "game/story/Blackout.h"

#include "engine/core/Director.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/io/KeyValueStore.h"
#include "engine/ui/LayoutNodes.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Panel.h"
#include "game/rules/SavedKeys.h"

Blackout* Blackout::m_mySingleton = nullptr;

Blackout* Blackout::getInstance() {
    if (!m_mySingleton) {
        m_mySingleton = new Blackout();
        m_mySingleton->retain();
        m_mySingleton->initialize();
    }
    return m_mySingleton;
}

void Blackout::destroyInstance() {
    if (!m_mySingleton) return;
    Blackout* gone = m_mySingleton;
    m_mySingleton = nullptr;
    gone->release();
}

void Blackout::initialize() {
    overlay_ = nullptr;
    finger_ = nullptr;
}

void Blackout::openLoading(engine::Node* parent, engine::Rect hole, float duration, bool withFinger,
                           engine::Vec2 fingerPosition, const Callback& onInPlace) {
    using namespace engine;
    auto nodes = ui::LayoutNodes::load(kLayout);
    auto* up = nodes.require<ui::Panel>("Panel_up");
    auto* left = nodes.require<ui::Panel>("Panel_left");
    auto* right = nodes.require<ui::Panel>("Panel_right");
    auto* down = nodes.require<ui::Panel>("Panel_down");
    if (!nodes.report()) {
        // The tutorial step waiting for the panels goes on at once rather than
        // never; the spotlight up before stays remembered.
        if (onInPlace) onInPlace();
        return;
    }
    duration_ = duration;
    hole_ = hole;
    withFinger_ = withFinger;

    Size screen = Director::getInstance()->getWinSize();
    if (KeyValueStore::shared().getBool(keys::device_ipad)) screen.width -= kTabletWidthCut;

    RefPtr<Node> overlay = nodes.root();
    overlay->setName(kOverlayName);
    parent->addChild(overlay);
    overlay_ = overlay;

    for (auto* side : {left, right}) {
        side->setContentSize({side->getContentSize().width, hole.size.height});
        side->setPositionY(hole.origin.y);
    }
    up->runAction(MoveBy::create(duration, {0, -(screen.height - hole.maxY())}));
    down->runAction(MoveBy::create(duration, {0, hole.origin.y}));
    left->runAction(MoveBy::create(duration, {hole.origin.x, 0}));
    right->runAction(MoveBy::create(duration, {-(screen.width - hole.maxX()), 0}));

    // Without its finger the spotlight keeps the dimming, so it still points.
    RefPtr<Node> finger = withFinger ? loadFinger() : nullptr;
    if (finger) {
        // The frame still blocks what lies outside the hole; only the dimming goes.
        for (auto* panel : {up, left, right, down}) panel->setBackgroundColorOpacity(0);
        finger->setAnchorPoint({0, 0});
        finger->setPosition(fingerPosition);
        overlay->addChild(finger);
        auto timeline = ui::loadTimeline(kFingerLayout);
        if (timeline) {
            finger->runAction(timeline);
            timeline->gotoFrameAndPlay(0, true);
        }
        finger_ = finger;
    }

    Callback callback = onInPlace;
    overlay->runAction(Sequence::create({DelayTime::create(duration), CallFunc::create([callback] {
                                             if (callback) callback();
                                         })}));
}

engine::RefPtr<engine::Node> Blackout::loadFinger() {
    auto nodes = engine::ui::LayoutNodes::load(kFingerLayout);
    if (!nodes.report()) return nullptr;
    return nodes.root();
}

void Blackout::removeLoading(bool immediately) {
    using namespace engine;
    if (!overlay_) return;
    // Forgotten at once, so a second removal during the fade finds nothing to do.
    RefPtr<Node> overlay = std::move(overlay_);
    overlay_ = nullptr;
    if (immediately) {
        overlay->removeFromParent();
        return;
    }
    overlay->runAction(Sequence::create({FadeOut::create(duration_), RemoveSelf::create(true)}));
}
