#include "game/menus/MenuTabs.h"

#include "game/battle/BossBattle.h"
#include "game/battle/BossRewards.h"
#include "game/battle/GameScene.h"
#include "game/battle/TabPanels.h"
#include "game/boss/Boss.h"
#include "game/boss/BossScene.h"
#include "game/boss/BossWinLayer.h"
#include "game/menus/ConfigScene.h"
#include "game/menus/EmptyMenuPanel.h"
#include "game/menus/ItemScene.h"
#include "game/menus/ShopScene.h"
#include "game/menus/StatusScene.h"
#include "game/progress/PrestigeReset.h"
#include "game/skills/ItemBoxScreens.h"
#include "game/story/Blackout.h"

void MenuTabs::install() {
    TabPanels::setPanelMaker(TabPanels::kStatusTab, []() -> engine::RefPtr<engine::Node> {
        return StatusScene::createScene();
    });
    TabPanels::setPanelMaker(TabPanels::kBossListTab, []() -> engine::RefPtr<engine::Node> {
        return BossScene::createScene();
    });
    TabPanels::setPanelMaker(TabPanels::kShopTab, []() -> engine::RefPtr<engine::Node> {
        return ShopScene::createScene();
    });
    TabPanels::setPanelMaker(TabPanels::kItemListTab, []() -> engine::RefPtr<engine::Node> {
        return ItemScene::createScene();
    });
    TabPanels::setPanelMaker(TabPanels::kSettingsTab, []() -> engine::RefPtr<engine::Node> {
        return ConfigScene::createScene();
    });
    TabPanels::setSpotlightRemover([] { Blackout::getInstance()->removeLoading(true); });
    BossRewards::setScreen([](GameScene& scene) { BossWinLayer::showBossReward(scene); });
    ItemBoxScreens::install(
        [](Battlefield& field, int bossId) { BossWinLayer::showTicketScreen(field, bossId); },
        [](Battlefield& field) { BossWinLayer::showElixirScreen(field); });
    BossBattle::setBossMaker([](int id, double hp) -> engine::RefPtr<BossTarget> {
        return Boss::createBoss(id, 0, hp);
    });
    PrestigeReset::install();
}
