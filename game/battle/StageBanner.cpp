#include "game/battle/StageBanner.h"

#include <functional>
#include <string>

#include "engine/core/Action.h"
#include "engine/core/EaseActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutNodes.h"
#include "game/ui/Battlefield.h"
#include "game/ui/EffectSound.h"
#include "game/ui/TopBarLayer.h"

namespace {

using engine::RefPtr;
using engine::Vec2;

constexpr const char* kStageSound = "stage_start.mp3";
constexpr float kBarsOpenSeconds = 0.5f;
constexpr Vec2 kBarsOpen{0, 250};
constexpr float kSwingInSeconds = 1.0f;
constexpr Vec2 kBannerCentre{320, 568};
constexpr float kHoldSeconds = 2.0f;
constexpr float kBarsCloseSeconds = 0.3f;
constexpr Vec2 kBarsClose{0, 500};
constexpr float kSwingOutSeconds = 1.0f;
constexpr Vec2 kBackdropExit{1000, 568};
constexpr Vec2 kNameExit{-300, 568};
constexpr float kBeforeFadeSeconds = 1.5f;
constexpr int kFirstStage = 1;
constexpr int kFirstConversation = 1;
constexpr const char* kBannerPanel = "Panel_main";
constexpr const char* kBannerParts[] = {"Panel_up", "Panel_down", "stage_bg", "stage_img"};

engine::Node* bannerPart(Battlefield& field, const char* name) {
    return field.stageStartLayer->getChildByName(kBannerPanel)->getChildByName(name);
}

void showStageName(engine::Node* picture, int stage) {
    std::string file = "stagestart_name_" + std::to_string(stage) + ".png";
    if (auto* sprite = dynamic_cast<engine::Sprite*>(picture))
        sprite->setTexture(file);
    else if (auto* image = dynamic_cast<engine::ui::ImageView*>(picture))
        image->loadTexture(file);
}

}  // namespace

engine::RefPtr<engine::Node> StageBanner::load() {
    auto nodes = engine::ui::LayoutNodes::load(kLayout);
    engine::ui::LayoutNodes panel = nodes.part(kBannerPanel);
    for (const char* part : kBannerParts) panel.require(part);
    if (!nodes.report()) return nullptr;
    return nodes.root();
}

void StageBanner::start(Battlefield& field) {
    if (!field.stageStartLayer) return;
    // The fade runs from the layer's own opacity: the closed curtain has covered the field since
    // the scene began, and dropping it to clear first would flash the field for a frame.
    field.stageStartLayer->runAction(
        engine::Sequence::create({engine::FadeIn::create(kFadeSeconds),
                                  engine::CallFunc::create([&field] { show(field); })}));
}

void StageBanner::show(Battlefield& field) {
    engine::Node* up = bannerPart(field, "Panel_up");
    engine::Node* down = bannerPart(field, "Panel_down");
    engine::Node* backdrop = bannerPart(field, "stage_bg");
    engine::Node* name = bannerPart(field, "stage_img");

    showStageName(name, TopBarLayer::getInstance()->getStage());
    EffectSound::play(kStageSound);
    up->runAction(engine::MoveBy::create(kBarsOpenSeconds, kBarsOpen));
    down->runAction(engine::MoveBy::create(kBarsOpenSeconds, kBarsOpen * -1.0f));
    backdrop->runAction(
        engine::EaseBackOut::create(engine::MoveTo::create(kSwingInSeconds, kBannerCentre)));
    name->runAction(
        engine::EaseBackOut::create(engine::MoveTo::create(kSwingInSeconds, kBannerCentre)));

    // Each wait is its own delay-then-call pair: a pair ends exactly on time,
    // where one long sequence could round its sum short of the final call.
    field.afterDelay(kHoldSeconds, [&field, up, down, backdrop, name] {
        up->runAction(engine::MoveBy::create(kBarsCloseSeconds, kBarsClose));
        down->runAction(engine::MoveBy::create(kBarsCloseSeconds, kBarsClose * -1.0f));
        backdrop->runAction(
            engine::EaseBackIn::create(engine::MoveTo::create(kSwingOutSeconds, kBackdropExit)));
        name->runAction(
            engine::EaseBackIn::create(engine::MoveTo::create(kSwingOutSeconds, kNameExit)));
        field.afterDelay(kBeforeFadeSeconds, [&field] {
            field.stageStartLayer->runAction(engine::FadeOut::create(kFadeSeconds));
            field.afterDelay(kFadeSeconds, [&field] {
                field.stageStartLayer->removeFromParent();
                finish(field);
            });
        });
    });
}

void StageBanner::finish(Battlefield& field) {
    field.stageStartLayer = nullptr;
    if (field.tutorialRunning) {
        // The first conversation's end releases the field.
        if (TopBarLayer::getInstance()->getStage() == kFirstStage) field.kaiwa(kFirstConversation);
        return;
    }
    field.stageBannerHold = false;
}
