/*
 * Builds a crowded battle scene in a test harness and plays it without input. The constructor
 * fills the key-value store and resets the rules singleton, then builds the node tree and starts
 * the scene. From then on a driver node inside the tree hands each frame's dt back to the field,
 * which spawns soldiers first and then spends the blows of the ninja, the monk, the shadows and
 * the samurai, in that order. Kills, blows and allocations by cause are running totals, so a
 * caller measures a stretch of frames by taking differences.
 */
#include "BusyField.h"

#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"
#include "game/battle/Blood.h"
#include "game/battle/Charas.h"
#include "game/battle/OssanPool.h"
#include "game/battle/Player.h"
#include "game/rules/Formulas.h"
#include "game/rules/OssanController.h"
#include "game/rules/SavedKeys.h"
#include "tests/support/AllocationCounter.h"

using kk::testing::allocationCount;

namespace kk::bench {

namespace {

constexpr engine::Vec2 kHeadCounter{255, 1090};
constexpr double kSpawnInterval = double(0.03f);
constexpr int kSpawnAttempts = 5;
constexpr double kShadowInterval = 0.25;
constexpr int kEffectOrder = 40000;

testing::Harness::Options fieldOptions() {
    testing::Harness::Options options;
    options.resourceRoot = KK_RESOURCE_ROOT;
    return options;
}

}  // namespace

// Runs the field's frame work inside the Director's frame, as the scene's
// update does.
class BusyField::Driver : public engine::Node {
public:
    // Keeps a bare reference, so the field must outlive this node's updates; the field's
    // destructor empties the scene, which takes the driver off the tree.
    explicit Driver(BusyField& field) : field_(field) {}
    bool init() override {
        scheduleUpdate();
        return true;
    }
    void update(float dt) override {
        // While held, the spawn and shadow timers stand still too, so releasing the field brings
        // no burst of overdue work.
        if (!field_.held_) field_.frame(dt);
    }

private:
    BusyField& field_;
};

BusyField::BusyField(int fighterLevel) : harness_(fieldOptions()) {
    engine::FileUtils::instance().setSearchPaths(
        {"res", "res/scene", "res/layer", "res/json", "res/font", "res/sound", "res/Sprites"});
    auto& store = engine::KeyValueStore::shared();
    store.setInt(keys::now_stage, 9);
    for (int fighter = 1; fighter <= 3; ++fighter)
        store.setInt(KeyPattern::format(keys::player_level, fighter), fighterLevel);
    TexturePacker::Charas::addSpriteFramesToCache();
    OssanController::destroyInstance();
    OssanController::getInstance()->set_enemy_cnt(100);

    scene_ = engine::Scene::create();
    auto layout = engine::Node::create();
    layout_ = layout.get();
    scene_->addChild(layout);
    auto panel = engine::Node::create();
    panel_ = panel.get();
    panel_->setPosition(0, 280);
    panel_->setContentSize({640, 400});
    layout_->addChild(panel, 10000);

    auto place = [this](engine::RefPtr<Player> player, int order) {
        Player* raw = player.get();
        layout_->addChild(player, order);
        return raw;
    };
    shadow1_ = place(Player::createPlayer(1, 2), 30019);
    shadow2_ = place(Player::createPlayer(2, 2), 30029);
    samurai_ = place(Player::createPlayer(1, 1), 30020);
    ninja_ = place(Player::createPlayer(2, 1), 30030);
    sohei_ = place(Player::createPlayer(3, 1), 30010);

    engine::RefPtr<Driver> driver(new Driver(*this));
    // The driver is made with new, so init must be called by hand; without it no update is
    // scheduled and the field stays idle.
    driver->init();
    layout_->addChild(driver);
    engine::Director::getInstance()->runWithScene(scene_);
    harness_.stepFrames(1);
}

BusyField::~BusyField() {
    OssanController::destroyInstance();
    if (scene_) scene_->removeAllChildren();
}

int BusyField::soldiersOnField() const { return OssanPool::current()->get_ochicnt(); }

size_t BusyField::effectCount() const { return layout_->getChildrenCount(); }

// The count taken around spendBudget also covers the blood sprays that its callback creates for
// the soldiers killed.
void BusyField::strike(double budget, bool critical) {
    const uint64_t before = allocationCount();
    ++blows_;
    kills_ += OssanPool::current()->spendBudget(panel_, budget, critical, layout_, kHeadCounter,
                                                [this](engine::Vec2 centre) {
                                                    auto spray = blood::create();
                                                    spray->setPosition(centre);
                                                    spray->setAutoRemoveOnFinish(true);
                                                    layout_->addChild(spray, kEffectOrder);
                                                });
    allocations_.blows += allocationCount() - before;
}

void BusyField::frame(float dt) {
    OssanPool& pool = *OssanPool::current();
    spawnTimer_ += dt;
    // At most one tick runs per frame, and the remainder carries over. With frames of 1/60 s the
    // timer reaches 0.033 on the second frame, ticks, and keeps about 0.003, so ticks come a
    // little more often than every second frame.
    if (spawnTimer_ >= kSpawnInterval) {
        spawnTimer_ -= kSpawnInterval;
        const uint64_t before = allocationCount();
        for (int i = 0; i < kSpawnAttempts; ++i) {
            Ossan* soldier = pool.createAndGetOssan(9);
            if (!soldier) continue;
            // A soldier standing lower gets the higher order: y = 100 gives 300, y = 250 gives
            // 150.
            panel_->addChild(soldier, Formulas::truncate(400 - soldier->getPositionY()));
            soldier->restart();
        }
        allocations_.spawns += allocationCount() - before;
    }
    for (Player* fighter : {ninja_, sohei_}) {
        if (!fighter->isReady()) continue;
        const uint64_t before = allocationCount();
        fighter->atack();
        allocations_.strikes += allocationCount() - before;
        const double budget = fighter->getAtack(false, true, false);
        strike(budget, fighter->getCritical());
    }
    // Each shadow has its own timer, passed by reference, and borrows the attack and critical
    // state of its original. At 1/60 s a frame it strikes on every 15th frame. The bonus is worked
    // out from the plain budget and then added to it.
    auto shadowStrike = [&](double& timer, Player* original, int artifact) {
        timer += dt;
        if (timer < kShadowInterval) return;
        timer -= kShadowInterval;
        OssanController* rules = OssanController::getInstance();
        double budget = original->getAtack(false, true, false);
        budget +=
            OssanController::getBonusAdd(budget, Formulas::truncate(rules->getBonus({artifact})));
        strike(budget, original->getCritical());
    };
    shadowStrike(shadowTimer1_, samurai_, 8);
    shadowStrike(shadowTimer2_, ninja_, 4);
    // The player's tap.
    const uint64_t before = allocationCount();
    // Unlike the ninja and the monk, the samurai is not asked whether he is ready, so he lands a
    // blow in every frame that is not held.
    samurai_->atack();
    allocations_.strikes += allocationCount() - before;
    strike(samurai_->getAtack(false, true, false), samurai_->getCritical());
}

}  // namespace kk::bench
