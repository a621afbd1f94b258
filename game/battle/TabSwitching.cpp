// The tab change: the game scene's handler of "tab_change". It saves
// progress, opens the requested menu panel in place of the open one (or none
// for the battlefield), refuses the boss list, the item list and the settings
// while a boss battle runs, hands a return to the battlefield during the
// tutorial over to the story, and hands the tab buttons back 0.01 s later.
#include <iterator>

#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/io/KeyValueStore.h"
#include "game/battle/FieldHandlers.h"
#include "game/battle/GameScene.h"
#include "game/battle/TabPanels.h"
#include "game/rules/OssanController.h"
#include "game/rules/SavedKeys.h"
#include "game/ui/Msgbox.h"
#include "game/ui/NavBarLayer.h"
#include "game/ui/TopBarLayer.h"

namespace {

constexpr const char* kBossBattleRefusal = "现在专心与BOSS战斗！";
constexpr float kButtonUpdateDelay = 0.01f;

struct TabRule {
    int tab;
    bool allowedInBossBattle;
    bool removesSpotlight;
};

constexpr TabRule kTabRules[] = {
    {TabPanels::kStatusTab, true, true},      {TabPanels::kShopTab, true, true},
    {TabPanels::kBattlefieldTab, true, true}, {TabPanels::kBossListTab, false, true},
    {TabPanels::kItemListTab, false, false},  {TabPanels::kSettingsTab, false, false},
};
// Any other number closes the open panel and opens nothing.
constexpr TabRule kOtherTab{0, true, false};

TabRule ruleFor(int tab) {
    for (const TabRule& rule : kTabRules)
        if (rule.tab == tab) return rule;
    return kOtherTab;
}

engine::KeyValueStore& store() { return engine::KeyValueStore::shared(); }

}  // namespace

void GameScene::tab_change(engine::EventCustom*) {
    // Even a refused change saves.
    OssanController::getInstance()->saveUserDefault();
    TopBarLayer::getInstance()->saveUserDefault();

    const bool bossBattle = store().getBool(keys::boss_battle, false);
    const int tab = store().getInt(keys::tab_change, 0);
    const TabRule rule = ruleFor(tab);
    if (bossBattle && !rule.allowedInBossBattle) {
        Msgbox::getInstance()->openOKDialog(this, kBossBattleRefusal, [] {});
        return;
    }
    if (rule.removesSpotlight && tutorialRunning) TabPanels::removeSpotlight();
    engine::RefPtr<engine::Node> panel = TabPanels::makePanel(tab);
    if (tab == TabPanels::kBattlefieldTab) {
        setPlayer();
        if (tutorialRunning) FieldHandlers::returnToField(*this);
    }

    auto enableButtons = engine::Sequence::create(
        {engine::DelayTime::create(kButtonUpdateDelay),
         engine::CallFunc::create([tab] { NavBarLayer::getInstance()->setButtonEnable(tab); })});
    if (currentPanel) {
        currentPanel->removeFromParent();
        currentPanel = nullptr;
    }
    if (panel) {
        currentPanel = panel.get();
        mainLayout->addChild(std::move(panel), kOrderMenuPanel);
    }
    runAction(enableButtons);
}
