#include "game/progress/PrestigeReset.h"

#include <vector>

#include "engine/core/Director.h"
#include "engine/io/KeyValueStore.h"
#include "game/battle/FieldHandlers.h"
#include "game/battle/GameScene.h"
#include "game/battle/Kubi.h"
#include "game/progress/Prestage.h"
#include "game/progress/StageClear.h"
#include "game/rules/OssanController.h"
#include "game/rules/SavedKeys.h"
#include "game/rules/SavedState.h"
#include "game/ui/TopBarLayer.h"

namespace {

engine::KeyValueStore& store() { return engine::KeyValueStore::shared(); }

void dispatch(const char* event) {
    engine::Director::getInstance()->getEventDispatcher().dispatchCustomEvent(event);
}

// Heads on their way to the counter belong to the run being given up: were
// they to land after the reset, the counter (and its next save) would hold
// more than the bonus. Heads credited before they flew settle unshown.
void dropFlyingHeads() {
    GameScene* scene = GameScene::running();
    if (!scene || !scene->mainLayout) return;
    std::vector<engine::Node*> heads;
    for (const auto& child : scene->mainLayout->getChildren())
        if (dynamic_cast<Kubi*>(child.get())) heads.push_back(child.get());
    for (engine::Node* head : heads) head->removeFromParent();
}

}  // namespace

double PrestigeReset::bonus() {
    // The ending's bonus never counts a samurai below level 39 against the
    // player, and no prestige pays less than the ending would: from the status
    // screen the unclamped term could make the bonus negative and leave the
    // player in debt for starting over. So both use the level term clamped at
    // 0, and the status screen asks with this same figure.
    return SavedState::prestigeBonus(store(), TopBarLayer::getInstance()->getStage(), true);
}

void PrestigeReset::fromStatusScreen(double bonus) {
    apply(bonus, false);
    dispatch(events::tab_change);
    dispatch(events::prestage);
}

void PrestigeReset::forEnding() {
    apply(bonus(), true);
    dispatch(events::next_stage);
}

void PrestigeReset::install() {
    FieldHandlers::setEventHandler(events::next_stage, StageClear::show);
    FieldHandlers::setEventHandler(events::prestage, Prestage::play);
    FieldHandlers::setEndingReset(forEnding);
}

void PrestigeReset::apply(double bonus, bool ending) {
    dropFlyingHeads();
    // Written before the reset's flush, so that the ending is chosen exactly
    // when the reset is done.
    if (ending) store().setBool(keys::ending_flg, true);
    SavedState::applyPrestigeReset(store(), *OssanController::getInstance(), bonus);
    TopBarLayer::getInstance()->reset();
}
