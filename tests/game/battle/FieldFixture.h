// The battlefield run headless: a harness over the repository's res/, a
// store prepared as the scenario needs (a first run, or a player past the
// tutorial at a given stage), and an application whose launch goes straight
// into the game scene. Every singleton the field touches is rebuilt per test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"
#include "engine/render/BitmapFont.h"
#include "engine/render/FontCache.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "game/battle/GameScene.h"
#include "game/battle/GameSceneRoutes.h"
#include "game/battle/OssanPool.h"
#include "host/desktop/services/DesktopServices.h"
#include "game/rules/OssanController.h"
#include "game/rules/SavedKeys.h"
#include "game/ui/NavBarLayer.h"
#include "game/ui/TopBarLayer.h"
#include "tests/support/Harness.h"

namespace kk::testing {

// Keeps the names of the effects played, in order.
class RecordingAudioDevice : public engine::NullAudioDevice {
public:
    explicit RecordingAudioDevice(std::vector<std::string>& played) : played_(played) {}
    bool playEffect(int id, const std::string& fullPath, bool loop, float pitch, float pan,
                    float gain) override {
        played_.push_back(std::filesystem::path(fullPath).filename().string());
        return engine::NullAudioDevice::playEffect(id, fullPath, loop, pitch, pan, gain);
    }

private:
    std::vector<std::string>& played_;
};

class FieldApp : public engine::Application {
public:
    bool applicationDidFinishLaunching() override {
        engine::FileUtils::instance().setSearchPaths(
            {"res", "res/scene", "res/layer", "res/json", "res/font", "res/sound", "res/Sprites"});
        auto scene = GameScene::createScene();
        if (!scene) return false;
        engine::Director::getInstance()->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

class FieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetSingletons();
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("kk-field-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir_);
        std::filesystem::create_directories(dataDir_);
        // The services the desktop game runs with.
        DesktopServices::install();
        openHarness();
    }

    void TearDown() override {
        closeHarness();
        GameScene::setEventObserver(nullptr);
        GameScene::setRewardedVideoAppId("");
        DesktopServices::install();
        GameSceneRoutes::setEyeCatchScene(nullptr);
        GameSceneRoutes::setEndingScene(nullptr);
        GameSceneRoutes::setQuit(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
    }

    // A new process on the same data folder: what survives is what was flushed.
    void restartProcess() {
        closeHarness();
        openHarness();
    }

    // The keys a finished tutorial leaves, at a stage, with its soldiers.
    void preparePastTutorial(int stage, int soldiers = 10, int ninjaLevel = 0, int soheiLevel = 0) {
        auto& s = store();
        s.setBool(keys::game_init, true);
        s.setInt(keys::background_time, static_cast<int>(harness_->clock().now()));
        s.setInt(keys::now_stage, stage);
        s.setInt(KeyPattern::format(keys::player_level, 1), 1);
        s.setInt(KeyPattern::format(keys::player_level, 2), ninjaLevel);
        s.setInt(KeyPattern::format(keys::player_level, 3), soheiLevel);
        for (int tab = 1; tab <= 5; ++tab)
            s.setBool(KeyPattern::format(keys::navbar_visible, tab), true);
        for (int n = 1; n <= 9; ++n) {
            s.setBool(KeyPattern::format(keys::story_start, n), true);
            s.setBool(KeyPattern::format(keys::story_end, n), true);
        }
        s.setBool(keys::story_9_end_last, true);
        s.setBool(keys::tutorial_fg, false);
        s.setBool(keys::tutorial_tyu, false);
        s.setBool(keys::tutorial_kaiwa_tyu, false);
        s.setBool(keys::stage_title, false);
        s.setInt(keys::enemy_balance_cnt, soldiers);
        s.flush();
    }

    // Puts the prepared game back into its tutorial, at the field step after
    // the third conversation: no conversation open and no spotlight to come back to.
    void putTutorialUnderWay() {
        auto& s = store();
        for (int n = 4; n <= 9; ++n) {
            s.setBool(KeyPattern::format(keys::story_start, n), false);
            s.setBool(KeyPattern::format(keys::story_end, n), false);
        }
        s.setBool(keys::story_9_end_last, false);
        s.setBool(keys::tutorial_tyu, true);
        s.flush();
    }

    // Puts the prepared game back into its tutorial with the story read up to
    // conversation firstUnread - 1: the later ones unread (not flushed).
    void putTutorialBefore(int firstUnread) {
        auto& s = store();
        for (int n = firstUnread; n <= 9; ++n)
            s.setBool(KeyPattern::format(keys::story_end, n), false);
        s.setBool(keys::story_9_end_last, false);
        s.setBool(keys::tutorial_tyu, true);
    }

    void start() {
        ASSERT_TRUE(harness_->start(std::make_unique<FieldApp>()));
        harness_->stepFrames(1);
        ASSERT_NE(scene(), nullptr);
    }

    static GameScene* scene() { return GameScene::running(); }
    static engine::KeyValueStore& store() { return engine::KeyValueStore::shared(); }
    // The store as the disk holds it now, read by a fresh process.
    engine::KeyValueStore onDisk() const {
        engine::KeyValueStore disk(dataDir_.string());
        disk.load();
        return disk;
    }

    std::vector<std::string> played;
    std::unique_ptr<Harness> harness_;
    std::filesystem::path dataDir_;

private:
    void openHarness() {
        Harness::Options options;
        options.resourceRoot = KK_RESOURCE_ROOT;
        options.dataDir = dataDir_.string();
        harness_ = std::make_unique<Harness>(options);
        engine::AudioEngine::instance().setDevice(std::make_unique<RecordingAudioDevice>(played));
    }

    void closeHarness() {
        harness_.reset();
        resetSingletons();
    }

    static void resetSingletons() {
        OssanController::destroyInstance();
        TopBarLayer::destroyInstance();
        NavBarLayer::destroyInstance();
        engine::Director::destroyInstance();
        engine::AudioEngine::resetInstance();
        engine::SpriteFrameCache::destroyInstance();
        engine::FontCache::destroyInstance();
        engine::BitmapFont::clearLoaded();
        engine::TextureCache::destroyInstance();
    }
};

}  // namespace kk::testing
