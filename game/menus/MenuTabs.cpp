#include "game/menus/MenuTabs.h"

#include "game/battle/TabPanels.h"
#include "game/menus/EmptyMenuPanel.h"
#include "game/menus/StatusScene.h"
#include "game/story/Blackout.h"

void MenuTabs::install() {
    TabPanels::setPanelMaker(TabPanels::kStatusTab, []() -> engine::RefPtr<engine::Node> {
        return StatusScene::createScene();
    });
    for (int tab : {TabPanels::kShopTab, TabPanels::kBossListTab, TabPanels::kItemListTab,
                    TabPanels::kSettingsTab})
        TabPanels::setPanelMaker(
            tab, []() -> engine::RefPtr<engine::Node> { return EmptyMenuPanel::create(); });
    TabPanels::setSpotlightRemover([] { Blackout::getInstance()->removeLoading(true); });
}
