// The game scene's handlers of the boss battle, the conversations, the stage
// clear and the rebirth: each hands the field over to what the subsystem
// above it installed (see FieldHandlers).
#include "game/battle/FieldHandlers.h"
#include "game/battle/GameScene.h"
#include "game/rules/SavedKeys.h"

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
