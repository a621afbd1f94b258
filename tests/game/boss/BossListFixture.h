// The battlefield with the menu panels and the reward screen installed as
// the application installs them, and helpers to read the boss list's rows,
// the reward screen and the events the scene receives.
#pragma once

#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "game/boss/BossRewards.h"
#include "game/boss/BossScene.h"
#include "game/boss/BossWinLayer.h"
#include "game/ui/Whiteout.h"
#include "tests/game/menus/MenuFixture.h"

namespace kk::testing {

class BossListTest : public MenuTest {
protected:
    void TearDown() override {
        MenuTest::TearDown();
        BossRewards::setScreen(nullptr);
        Whiteout::destroyInstance();
    }

    BossScene* bossList() const { return dynamic_cast<BossScene*>(scene()->currentPanel); }
    engine::Node* entryWindow(size_t k) const {
        engine::Node* entry = bossList()->getList()->getItem(k);
        return entry ? entry->getChildByName("Panel_window") : nullptr;
    }
    engine::ui::Button* entryButton(size_t k) const {
        return entryWindow(k)->getChildByName<engine::ui::Button>("btn_item");
    }
    // True when the sprite shows the picture file.
    static bool shows(engine::Node* sprite, const char* file) {
        auto* picture = dynamic_cast<engine::Sprite*>(sprite);
        return picture && picture->getTexture() &&
               picture->getTexture() == engine::TextureCache::getInstance()->addImage(file);
    }

    BossWinLayer* rewardScreen() const {
        return dynamic_cast<BossWinLayer*>(
            scene()->mainLayout->getChildByName(BossWinLayer::kName));
    }
    engine::Node* rewardDialog() const {
        return rewardScreen()->getPanel()->getChildByName("dialogbox");
    }

    std::vector<std::string> seen;
    void recordEvents() {
        GameScene::setEventObserver(
            [this](GameScene&, std::string_view name) { seen.emplace_back(name); });
    }
    static void dispatch(const char* event) {
        engine::Director::getInstance()->getEventDispatcher().dispatchCustomEvent(event);
    }
    static void setInt(const char* pattern, int a, int value) {
        store().setInt(KeyPattern::format(pattern, a), value);
    }
    static void setSeen(int bossId) {
        store().setBool(KeyPattern::format(keys::boss_battle_seen, bossId), true);
    }
};

}  // namespace kk::testing
