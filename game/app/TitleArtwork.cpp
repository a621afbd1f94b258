#include "game/app/TitleArtwork.h"

#include "engine/core/Director.h"
#include "engine/core/EaseActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Scene.h"
#include "engine/io/KeyValueStore.h"
#include "engine/render/Label.h"
#include "engine/ui/LayoutNodes.h"
#include "game/app/LogoScene.h"
#include "game/battle/GameSceneRoutes.h"
#include "game/rules/SavedKeys.h"
#include "game/ui/WaitingMark.h"

namespace {
constexpr engine::Vec2 kNoticeCentre{320, 568};
constexpr float kNoticeWidth = 560;
constexpr int kNoticeOrder = 1000;
constexpr int kNoticeOutline = 3;
constexpr float kBreathSeconds = 1.2f;
constexpr engine::Vec2 kMarkPosition{320, 110};
}  // namespace

bool TitleArtwork::addTo(engine::Node* layer) {
    auto artwork = engine::ui::LayoutNodes::load(LogoScene::kLayout);
    if (!artwork.report()) return false;
    layer->addChild(artwork.root());
    // The wait on the title is timed: the logo breathes and a mark runs so it never looks stopped.
    if (engine::Node* logo = artwork.find("Panel_bg/logo")) {
        const float scale = logo->getScaleX();
        logo->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::EaseInOut::create(engine::ScaleTo::create(kBreathSeconds, scale * 1.04f), 2),
             engine::EaseInOut::create(engine::ScaleTo::create(kBreathSeconds, scale), 2)})));
    }
    if (auto mark = WaitingMark::create({255, 255, 255, 255})) {
        mark->setPosition(kMarkPosition);
        layer->addChild(std::move(mark), kNoticeOrder - 1);
    }
    bool tablet = engine::KeyValueStore::shared().getBool(keys::device_ipad, false);
    layer->setPosition(tablet ? kTabletShift : 0, 0);
    return true;
}

bool TitleArtwork::handOverToGame() {
    auto game = GameSceneRoutes::buildField();
    if (!game) return false;
    engine::Director::getInstance()->replaceScene(
        engine::TransitionScene::crossFade(std::move(game)));
    return true;
}

void TitleArtwork::showDamagedNotice(engine::Node* layer) {
    if (layer->getChildByName(kNoticeName)) return;
    auto notice = engine::Label::createWithTTF(kDamagedNotice, kNoticeFont, kNoticeFontSize,
                                               {kNoticeWidth, 0}, engine::TextHAlignment::CENTER);
    if (!notice) return;
    notice->enableOutline({0, 0, 0, 255}, kNoticeOutline);
    notice->setPosition(kNoticeCentre);
    layer->addChild(notice, kNoticeOrder, kNoticeName);
}
