// TabPanels: what a tab change needs from the layers above the battlefield.
// The menu panels (status, shop, boss list, item list, settings) and the
// tutorial spotlight live in libraries that build on this one, so they
// install their makers here at start-up; a tab with no maker installed opens
// no panel, and with no remover installed there is no spotlight to remove.
#pragma once

#include <functional>

#include "engine/core/Node.h"

class TabPanels {
public:
    using PanelMaker = std::function<engine::RefPtr<engine::Node>()>;
    static constexpr int kStatusTab = 1;
    static constexpr int kShopTab = 2;
    static constexpr int kBattlefieldTab = 3;
    static constexpr int kBossListTab = 4;
    static constexpr int kItemListTab = 5;
    static constexpr int kSettingsTab = 6;

    // Tabs 1, 2, 4, 5 and 6 open a panel; a null maker uninstalls.
    static void setPanelMaker(int tab, PanelMaker maker);
    // A fresh panel for the tab, or null (tab 3, a number outside 1..6, none installed).
    static engine::RefPtr<engine::Node> makePanel(int tab);

    static void setSpotlightRemover(std::function<void()> remover);
    // Takes the tutorial spotlight away at once.
    static void removeSpotlight();

    // Forgets every maker and the remover (tests).
    static void reset();
};
