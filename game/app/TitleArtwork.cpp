#include "game/app/TitleArtwork.h"

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/io/KeyValueStore.h"
#include "engine/ui/LayoutReader.h"
#include "game/app/LogoScene.h"
#include "game/battle/GameScene.h"
#include "game/rules/SavedKeys.h"

bool TitleArtwork::addTo(engine::Node* layer) {
    auto artwork = engine::ui::loadLayout(LogoScene::kLayout);
    if (!artwork) return false;
    layer->addChild(artwork);
    bool tablet = engine::KeyValueStore::shared().getBool(keys::device_ipad, false);
    layer->setPosition(tablet ? kTabletShift : 0, 0);
    return true;
}

bool TitleArtwork::handOverToGame() {
    auto game = GameScene::createScene();
    if (!game) return false;
    engine::Director::getInstance()->replaceScene(
        engine::TransitionScene::crossFade(std::move(game)));
    return true;
}
