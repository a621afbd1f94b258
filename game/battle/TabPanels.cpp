#include "game/battle/TabPanels.h"

#include <array>

namespace {

struct Installed {
    std::array<TabPanels::PanelMaker, TabPanels::kSettingsTab + 1> makers;
    std::function<void()> spotlightRemover;
};

Installed& installed() {
    static Installed seams;
    return seams;
}

bool opensPanel(int tab) {
    return tab >= TabPanels::kStatusTab && tab <= TabPanels::kSettingsTab &&
           tab != TabPanels::kBattlefieldTab;
}

}  // namespace

void TabPanels::setPanelMaker(int tab, PanelMaker maker) {
    if (opensPanel(tab)) installed().makers[tab] = std::move(maker);
}

engine::RefPtr<engine::Node> TabPanels::makePanel(int tab) {
    if (!opensPanel(tab) || !installed().makers[tab]) return nullptr;
    return installed().makers[tab]();
}

void TabPanels::setSpotlightRemover(std::function<void()> remover) {
    installed().spotlightRemover = std::move(remover);
}

void TabPanels::removeSpotlight() {
    if (installed().spotlightRemover) installed().spotlightRemover();
}

void TabPanels::reset() { installed() = Installed{}; }
