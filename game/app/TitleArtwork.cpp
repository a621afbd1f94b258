#include "game/app/TitleArtwork.h"

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/io/KeyValueStore.h"
#include "engine/render/Label.h"
#include "engine/ui/LayoutNodes.h"
#include "game/app/LogoScene.h"
#include "game/battle/GameSceneRoutes.h"
#include "game/rules/SavedKeys.h"

namespace {
constexpr engine::Vec2 kNoticeCentre{320, 568};
constexpr float kNoticeWidth = 560;
constexpr int kNoticeOrder = 1000;
constexpr int kNoticeOutline = 3;
}  // namespace

bool TitleArtwork::addTo(engine::Node* layer) {
    auto artwork = engine::ui::LayoutNodes::load(LogoScene::kLayout);
    if (!artwork.report()) return false;
    layer->addChild(artwork.root());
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
