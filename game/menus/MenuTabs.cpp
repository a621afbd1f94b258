#include "game/menus/MenuTabs.h"

#include "game/battle/TabPanels.h"
#include "game/boss/BossBattle.h"
#include "game/boss/BossScene.h"
#include "game/boss/BossWinLayer.h"
#include "game/menus/ConfigScene.h"
#include "game/menus/EmptyMenuPanel.h"
#include "game/skills/ItemScene.h"
#include "game/menus/ShopScene.h"
#include "game/menus/StatusScene.h"
#include "game/progress/PrestigeReset.h"
#include "game/skills/ItemBoxScreens.h"
#include "game/story/Blackout.h"
#include "game/story/BossConversations.h"
#include "game/story/StoryConversations.h"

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
    ItemBoxScreens::install(
        [](Battlefield& field, int bossId) { BossWinLayer::showTicketScreen(field, bossId); },
        [](Battlefield& field) { BossWinLayer::showElixirScreen(field); });
    BossBattle::install();
    StoryConversations::install();
    BossConversations::install();
    PrestigeReset::install();
}
