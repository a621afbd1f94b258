/*
 * Builds the small battlefield that battle tests share and takes it down again. SetUp prepares the
 * file search and sprite caches, runs a scene with a layout and an enemy panel, and records each
 * payout with its frame number. A test then calls startController to choose the stage before it
 * works with soldiers. Soldiers come from the pool, are added to the panel and are restarted
 * there, and strike passes that same panel and layout back to the pool.
 */
#include "tests/game/battle/BattleFixture.h"

#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "game/battle/Charas.h"
#include "game/battle/Kubi.h"
#include "game/rules/OssanController.h"
#include "game/rules/SavedKeys.h"

namespace battle_testing {

namespace {

kk::testing::Harness::Options gameResources() {
    kk::testing::Harness::Options options;
    options.resourceRoot = KK_RESOURCE_ROOT;
    return options;
}

}  // namespace

BattleField::BattleField() : harness(gameResources()) {}

void BattleField::SetUp() {
    engine::FileUtils::instance().setSearchPaths(
        {"res", "res/scene", "res/layer", "res/json", "res/font", "res/sound", "res/Sprites"});
    // The old caches go first, so the sheet is registered afresh, and the search paths must be set
    // before it is loaded.
    engine::SpriteFrameCache::destroyInstance();
    engine::TextureCache::destroyInstance();
    ASSERT_TRUE(TexturePacker::Charas::addSpriteFramesToCache());
    OssanController::destroyInstance();

    scene = engine::Scene::create();
    auto main = engine::Node::create();
    layout = main.get();
    scene->addChild(main);
    auto enemies = engine::Node::create();
    panel = enemies.get();
    panel->setPosition(kPanelPlace);
    panel->setContentSize(kPanelSize);
    layout->addChild(enemies, 10000);
    engine::Director::getInstance()->runWithScene(scene);
    harness.stepFrames(1);

    // The callback captures this fixture, so TearDown has to clear it before the fixture is gone.
    Kubi::setPayout([this](double heads) { payments.push_back({heads, frame()}); });
}

void BattleField::TearDown() {
    Kubi::setPayout(nullptr);
    OssanController::destroyInstance();
    // The scene is null if SetUp stopped at the sprite sheet assertion.
    if (scene) scene->removeAllChildren();
}

void BattleField::startController(int stage, int count) {
    OssanController::destroyInstance();
    // Written between destroying the old controller and creating the new one, so the new one finds
    // this stage in the store.
    harness.store().setInt(keys::now_stage, stage);
    OssanController::getInstance()->set_enemy_cnt(count);
}

int BattleField::spawnAttempts(int attempts) {
    int spawned = 0;
    for (int i = 0; i < attempts; ++i) {
        Ossan* soldier = pool().createAndGetOssan(1);
        if (!soldier) continue;
        ++spawned;
        // Soldiers lower on the panel are drawn in front: at y 100 the order is 300, at y 300 it
        // is 100.
        panel->addChild(soldier, int(kPanelSize.height - soldier->getPositionY()));
        soldier->restart();
    }
    return spawned;
}

// Returns null when every slot is active.
Ossan* BattleField::placeSoldier(engine::Vec2 at) {
    for (int slot = 0; slot < OssanPool::kSoldiers; ++slot) {
        Ossan* soldier = pool().soldier(slot);
        if (soldier->isActive()) continue;
        soldier->setPlace(at);
        panel->addChild(soldier, int(kPanelSize.height - at.y));
        soldier->restart();
        return soldier;
    }
    return nullptr;
}

Ossan* BattleField::placeStandingSoldier(engine::Vec2 at) {
    Ossan* soldier = placeSoldier(at);
    if (soldier) soldier->unscheduleUpdate();
    return soldier;
}

// The position is treated as the lower left corner. A 40 by 60 soldier at (100, 50) has its centre
// at (120, 80) on the panel and (120, 360) in the layout.
engine::Vec2 BattleField::centreOf(const Ossan& soldier) const {
    const engine::Size size = soldier.getContentSize();
    return soldier.getPosition() + engine::Vec2(size.width / 2, size.height / 2) +
           panel->getPosition();
}

int BattleField::strike(double budget, bool critical) {
    return pool().spendBudget(panel, budget, critical, layout, kHeadCounter);
}

}  // namespace battle_testing
