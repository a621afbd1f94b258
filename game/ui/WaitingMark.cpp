#include "game/ui/WaitingMark.h"

#include "engine/core/IntervalActions.h"
#include "engine/render/Label.h"

namespace {
constexpr int kDots = 3;
constexpr float kSpacing = 30;
constexpr float kDotSize = 26;
constexpr uint8_t kDim = 70;
}  // namespace

engine::RefPtr<engine::Node> WaitingMark::create(engine::Color4B colour) {
    using namespace engine;
    RefPtr<Node> mark = Node::create();
    mark->setName(kName);
    mark->setCascadeOpacityEnabled(true);
    for (int i = 0; i < kDots; ++i) {
        auto dot = Label::createWithTTF("●", "font/main.ttf", kDotSize);
        if (!dot) return nullptr;
        dot->setTextColor(colour);
        dot->enableOutline({27, 20, 16, 160}, 2);
        dot->setPosition((i - (kDots - 1) / 2.0f) * kSpacing, 0);
        dot->setOpacity(kDim);
        // Each dot brightens in its turn: a wave that runs left to right.
        const float cycle = kDots * kStepSeconds;
        dot->runAction(RepeatForever::create(Sequence::create(
            {DelayTime::create(i * kStepSeconds), FadeTo::create(kStepSeconds / 2, 255),
             FadeTo::create(kStepSeconds / 2, kDim),
             DelayTime::create(cycle - (i + 1) * kStepSeconds)})));
        mark->addChild(std::move(dot));
    }
    return mark;
}
