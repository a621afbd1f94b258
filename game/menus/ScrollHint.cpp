#include "game/menus/ScrollHint.h"

#include "engine/core/IntervalActions.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

namespace {
constexpr float kCheckSeconds = 0.1f;
constexpr float kBobSeconds = 0.6f;
constexpr float kBobHeight = 6;
constexpr float kAboveEdge = 22;  // the mark sits on the list's last visible row
}  // namespace

engine::Node* ScrollHint::attach(engine::ui::ListView* list) {
    if (!list || !list->getParent()) return nullptr;
    auto hint = engine::ui::Text::create(kText, "font/main.ttf", 18);
    if (!hint) return nullptr;
    hint->setName(kName);
    hint->setTextColor({255, 255, 255, 255});
    hint->enableOutline({27, 20, 16, 255}, 3);
    const engine::Rect box = list->getBoundingBox();
    hint->setPosition(box.origin.x + box.size.width / 2, box.origin.y + kAboveEdge);
    hint->setVisible(false);
    hint->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::MoveBy::create(kBobSeconds, {0, kBobHeight}),
                                  engine::MoveBy::create(kBobSeconds, {0, -kBobHeight})})));
    engine::Node* node = hint.get();
    // The list's container sits below the view while rows remain under it.
    hint->schedule(
        [node, list](float) {
            const bool more = list->getInnerContainer()->getPositionY() < -1.0f &&
                              list->getInnerContainerSize().height > list->getContentSize().height;
            if (node->isVisible() != more) node->setVisible(more);
        },
        "scroll_hint_check", kCheckSeconds);
    list->getParent()->addChild(std::move(hint), list->getLocalZOrder() + 1);
    return node;
}
