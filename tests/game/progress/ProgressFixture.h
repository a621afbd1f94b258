// The battlefield with the menu panels, the boss battle, the boss
// conversations and the scene routes installed as the application installs
// them (the ending as a bare scene), and helpers to win a boss, to play a
// prestige from the status screen and to follow the scene rebuilds that end
// both.
#pragma once

#include <cstdio>
#include <fstream>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Sprite.h"
#include "game/app/EyeCatchScene.h"
#include "game/progress/StageClear.h"
#include "game/story/BossKaiwa.h"
#include "tests/game/boss/BossBattleFixture.h"

namespace kk::testing {

class ProgressTest : public BossBattleTest {
protected:
    // The stage clear: the title's spring, hold and fade.
    static constexpr double kStageClearSeconds = 0.5 + 1.5 + 0.3;
    // A scene rebuild's fade through black.
    static constexpr double kRebuildSeconds = 2.0;
    // From "prestage" to the rebuild: the white overlay after 1 s, 2.5 s more.
    static constexpr double kRebirthSeconds = 1.0 + 2.5;
    // The eye-catch scene's 5 s and its 0.5 s cross-fade.
    static constexpr double kEyeCatchSeconds = 5.0 + 0.5;
    static constexpr const char* kEndingRoute = "ending route";

    void SetUp() override {
        BossBattleTest::SetUp();
        GameSceneRoutes::setEyeCatchScene(EyeCatchScene::createScene);
        // The ending itself is tested with its scene; here it only shows where the rebuild went.
        GameSceneRoutes::setEndingScene([] {
            engine::RefPtr<engine::Scene> ending = engine::Scene::create();
            ending->setName(kEndingRoute);
            return ending;
        });
        BossKaiwa::install();
    }
    void TearDown() override {
        store().setFlushObserver(nullptr);
        BossBattleTest::TearDown();
        BossConversationsWindow::reset();
    }

    static std::string runningName() {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        if (!running) return "<none>";
        return running->isTransition() ? "<transition>" : running->getName();
    }
    engine::Node* stageClearScreen() const {
        return scene() ? scene()->getChildByName(StageClear::kName) : nullptr;
    }

    // A won battle against boss `bossId` as the boss flow leaves it: the
    // reward screen up, with the roll that pays heads.
    void win(int bossId) {
        store().setInt(keys::boss_id, bossId);
        store().setBool(keys::boss_battle, true);
        store().setBool(keys::boss_battle_random, bossId >= 9 && bossId <= 21);
        store().flush();
        engine::Random::seed(seedPayingHeads());
        dispatch(events::boss_win);
    }
    // Closes the reward screen and plays the conversation after the win to its end.
    void closeRewardAndTalk() {
        tap(rewardScreen()->getPanel()->getChildByName("btn_next"));
        harness_->stepSeconds(0.5);
        talkThrough();
    }
    // Reads every line of the open boss conversation and taps on to its end.
    void talkThrough() {
        for (int guard = 0; guard < 30 && conversation(); ++guard) {
            harness_->stepSeconds(3.0);
            harness_->tapNode("btn_next");  // on the window, where it takes taps
            harness_->stepSeconds(0.3);
        }
    }
    engine::Node* conversation() const {
        return scene() ? scene()->mainLayout->getChildByName("BossKaiwaLayer") : nullptr;
    }

    // Steps until a game scene runs again (a rebuild and anything in between).
    void stepIntoField(double seconds) {
        harness_->stepSeconds(seconds);
        ASSERT_EQ(runningName(), "GameScene");
    }
    // Steps until the field's stage banner has swung in with that stage's name
    // (the field may have begun under a transition); false when it never does.
    bool waitForBanner(int stage) {
        for (int step = 0; step < 80; ++step) {
            if (bannerShowsStage(stage)) return true;
            harness_->stepSeconds(0.1);
        }
        return false;
    }
    bool bannerShowsStage(int stage) const {
        if (!scene()->stageStartLayer) return false;
        engine::Node* name =
            scene()->stageStartLayer->getChildByName("Panel_main")->getChildByName("stage_img");
        return shows(name, ("stagestart_name_" + std::to_string(stage) + ".png").c_str());
    }
    bool backdropIs(int stage) const {
        char file[32];
        std::snprintf(file, sizeof file, "res/bg_stg%02d_00.png", stage);
        return shows(scene()->backgroundSprite, file);
    }

    // A data file of the test's own in front of the shipped one.
    void useDataFile(const std::string& name, const std::string& text) {
        std::ofstream(dataDir_ / name, std::ios::binary) << text;
        auto paths = engine::FileUtils::instance().searchPaths();
        if (paths.empty() || paths.front() != dataDir_.string()) {
            paths.insert(paths.begin(), dataDir_.string());
            engine::FileUtils::instance().setSearchPaths(paths);
        }
    }

private:
    static uint32_t seedPayingHeads() {
        for (uint32_t seed = 1;; ++seed) {
            engine::Random::seed(seed);
            if (engine::Random::below(100) > 40) return seed;
        }
    }
};

}  // namespace kk::testing
