// The game scene's handlers that belong to other subsystems, each handing
// the field over. The boss battle, the conversations, the stage clear and
// the rebirth are above the field: they run what those subsystems installed
// at launch (see FieldHandlers). The item bird and its box, the rewarded
// video, the promo code and the share are below it: they are called directly.
#include "game/battle/FieldHandlers.h"
#include "game/battle/GameScene.h"
#include "game/platform/PromoRedemption.h"
#include "game/platform/RewardedVideo.h"
#include "game/platform/ShareScreenshot.h"
#include "game/rules/SavedKeys.h"
#include "game/skills/ItemBox.h"

void GameScene::boss_battle(engine::EventCustom*) {
    FieldHandlers::runEvent(events::boss_battle, *this);
}

void GameScene::boss_kaiwa(engine::EventCustom*) {
    FieldHandlers::runEvent(events::boss_kaiwa, *this);
}

void GameScene::boss_start(engine::EventCustom*) {
    FieldHandlers::runEvent(events::boss_start, *this);
}

void GameScene::boss_win(engine::EventCustom*) { FieldHandlers::runEvent(events::boss_win, *this); }

void GameScene::boss_lose(engine::EventCustom*) {
    FieldHandlers::runEvent(events::boss_lose, *this);
}

void GameScene::next_stage(engine::EventCustom*) {
    FieldHandlers::runEvent(events::next_stage, *this);
}

void GameScene::boss_last(engine::EventCustom*) {
    FieldHandlers::runEvent(events::boss_last, *this);
}

void GameScene::prestage(engine::EventCustom*) { FieldHandlers::runEvent(events::prestage, *this); }

void GameScene::kaiwa(int n) { FieldHandlers::openConversation(*this, n); }

void GameScene::resumeTutorial() { FieldHandlers::resumeTutorial(*this); }

void GameScene::prepareSuccess(const char*) {}
void GameScene::startPlaying(const char*, const char*) { RewardedVideo::startPlaying(); }
void GameScene::finishedPlaying(const char*) { RewardedVideo::finishedPlaying(*this); }
void GameScene::failedPlaying(const char*) { RewardedVideo::failedPlaying(*this); }
void GameScene::adClose(const char*) { RewardedVideo::adClose(*this); }

void GameScene::setItemDraws(std::function<uint32_t()> draws) {
    ItemBox::setDraws(std::move(draws));
}
void GameScene::launchItemBird(int type) { ItemBox::launchBird(*this, type); }
void GameScene::drawItemPrize(int birdKind, engine::Vec2 from) {
    ItemBox::drawPrize(*this, birdKind, from);
}
void GameScene::get_item_func() { ItemBox::handOut(*this); }
void GameScene::dropItemPrize() { ItemBox::drop(*this); }
// The offered prize after its video.
void GameScene::trigger_item_func(engine::EventCustom*) { get_item_func(); }
void GameScene::tokuten_get(engine::EventCustom*) { PromoRedemption::codeArrived(*this); }
void GameScene::sendPromoCode() {
    PromoRedemption::send(*this, []() -> Battlefield* { return running(); });
}
void GameScene::proc_share(engine::EventCustom*) { ShareScreenshot::share(*this); }
