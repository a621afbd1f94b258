#include "game/ui/Whiteout.h"

#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/ui/LayoutNodes.h"
#include "engine/ui/Panel.h"

Whiteout* Whiteout::m_mySingleton = nullptr;

Whiteout* Whiteout::getInstance() {
    if (!m_mySingleton) {
        m_mySingleton = new Whiteout();
        m_mySingleton->retain();
        m_mySingleton->initialize();
    }
    return m_mySingleton;
}

void Whiteout::destroyInstance() {
    if (!m_mySingleton) return;
    Whiteout* gone = m_mySingleton;
    m_mySingleton = nullptr;
    gone->release();
}

void Whiteout::initialize() { overlay_ = nullptr; }

void Whiteout::openLoading(engine::Node* parent, float duration) {
    using namespace engine;
    auto nodes = ui::LayoutNodes::load(kLayout);
    auto* background = nodes.require<ui::Panel>(kBackground);
    // A damaged layout leaves the screen as it is; the overlay up before keeps its fade.
    if (!nodes.report()) return;
    duration_ = duration;
    RefPtr<Node> overlay = nodes.root();
    overlay->setName(kOverlayName);
    background->setTouchEnabled(true);
    background->setSwallowTouches(true);
    parent->addChild(overlay);
    overlay_ = overlay;
    background->runAction(FadeIn::create(duration));
}

void Whiteout::removeLoading() {
    using namespace engine;
    if (!overlay_) return;
    // Forgotten at once, so a second call during the fade finds nothing to remove.
    RefPtr<Node> overlay = std::move(overlay_);
    overlay_ = nullptr;
    // The fade runs on the panel, inside the overlay: the overlay outlives it.
    Node* root = overlay.get();
    overlay->getChildByName(kBackground)
        ->runAction(Sequence::create(
            {FadeOut::create(duration_), CallFunc::create([root] { root->removeFromParent(); })}));
}
