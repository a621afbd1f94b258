#include <gtest/gtest.h>

#include <vector>

#include "RulesFixture.h"
#include "game/rules/OssanController.h"

namespace {

// Records what the controller asks of its pool.
class RecordingPool : public SoldierPool {
public:
    explicit RecordingPool(std::vector<int>& events, int stage) : events_(events), stage(stage) {}
    void removeAll() override { events_.push_back(-stage); }

    std::vector<int>& events_;
    int stage;
};

class OssanControllerTest : public RulesFixture {
protected:
    void SetUp() override {
        RulesFixture::SetUp();
        OssanController::setPoolFactory([this](int stage) {
            events.push_back(stage);
            return engine::RefPtr<SoldierPool>(new RecordingPool(events, stage));
        });
    }
    void TearDown() override {
        OssanController::destroyInstance();
        OssanController::setPoolFactory(nullptr);
        RulesFixture::TearDown();
    }
    std::vector<int> events;
};

TEST_F(OssanControllerTest, FirstUseBuildsThePoolThenReadsStoreAndData) {
    store().setInt(keys::now_stage, 4);
    store().setInt(keys::enemy_balance_cnt, 50);
    store().setDouble(keys::attac_per_sec, 12.5);
    store().setInt(keys::background_kubi, 77);
    EXPECT_FALSE(OssanController::hasInstance());
    OssanController* controller = OssanController::getInstance();
    EXPECT_EQ(OssanController::getInstance(), controller);
    EXPECT_EQ(events, std::vector<int>{4});
    EXPECT_EQ(controller->poolStage(), 4);
    EXPECT_EQ(controller->soldiers<RecordingPool>()->stage, 4);
    EXPECT_EQ(controller->get_enemy_cnt(), 50);
    EXPECT_EQ(controller->get_speed_step(), 14);
    EXPECT_EQ(controller->get_attack_per_sec(), 12.5);
    EXPECT_EQ(controller->get_background_kubi(), 0);
    EXPECT_NE(controller->getArtifact(21), nullptr);
    EXPECT_TRUE(controller->getStageBoss(9));
}

TEST_F(OssanControllerTest, DestroyEmptiesThePoolAndTheNextUseRebuildsForTheNewStage) {
    OssanController::getInstance()->set_enemy_cnt(10);
    OssanController::destroyInstance();
    EXPECT_FALSE(OssanController::hasInstance());
    OssanController::destroyInstance();  // a second call has nothing to do
    store().setInt(keys::now_stage, 2);
    OssanController* rebuilt = OssanController::getInstance();
    EXPECT_EQ(events, (std::vector<int>{1, -1, 2}));
    EXPECT_EQ(rebuilt->get_enemy_cnt(), 10);  // stored by the first controller
}

TEST_F(OssanControllerTest, WithoutAFactoryThereIsNoPool) {
    OssanController::setPoolFactory(nullptr);
    EXPECT_EQ(OssanController::getInstance()->soldierPool(), nullptr);
    OssanController::destroyInstance();
    EXPECT_TRUE(events.empty());
}

// The waiting offline amount keeps every head, in memory and in the flush that
// stores it, also beyond the int range (a long absence at stage 9's rate).
TEST_F(OssanControllerTest, TheOfflineAmountKeepsEveryHead) {
    OssanController* controller = OssanController::getInstance();
    std::vector<double> flushed;
    store().setFlushObserver([&flushed](const engine::KeyValueStore& s, bool) {
        flushed.push_back(s.getDouble(keys::background_kubi, -1));
    });
    for (int64_t heads :
         {int64_t{0}, int64_t{3}, int64_t{2147483647}, int64_t{2147483648}, int64_t{4387391901}}) {
        flushed.clear();
        controller->set_background_kubi(heads);
        EXPECT_EQ(controller->get_background_kubi(), heads);
        EXPECT_EQ(flushed, std::vector<double>{static_cast<double>(heads)}) << heads;
    }
    store().setFlushObserver(nullptr);
}

}  // namespace
