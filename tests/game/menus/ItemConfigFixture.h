// The battlefield with the menu panels installed, for the artifact list and
// the settings: helpers to reach the open panel's nodes, a sound device that
// also keeps what the music did, and a host that counts the review calls.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/ui/ScrollView.h"
#include "game/menus/ConfigScene.h"
#include "game/skills/ItemScene.h"
#include "game/platform/NativeHost.h"
#include "game/platform/NativeSupport.h"
#include "game/story/AsobikataLayer.h"
#include "tests/game/menus/MenuFixture.h"
#include "tests/game/platform/ReviewCountingHost.h"

namespace kk::testing {

// The effects as RecordingAudioDevice keeps them, and "play <file>"/"loop <file>"/"stop"
// for every change of the music.
class MusicRecordingDevice : public RecordingAudioDevice {
public:
    MusicRecordingDevice(std::vector<std::string>& played, std::vector<std::string>& music)
        : RecordingAudioDevice(played), music_(music) {}
    bool playMusic(const std::string& fullPath, bool loop) override {
        music_.push_back((loop ? "loop " : "play ") +
                         std::filesystem::path(fullPath).filename().string());
        return RecordingAudioDevice::playMusic(fullPath, loop);
    }
    void stopMusic() override {
        music_.push_back("stop");
        RecordingAudioDevice::stopMusic();
    }

private:
    std::vector<std::string>& music_;
};

class ItemConfigTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        NativeSupport::installHost(std::make_unique<ReviewCountingHost>(reviews));
    }
    void TearDown() override {
        MenuTest::TearDown();
        NativeSupport::installHost(nullptr);
        AsobikataLayer::destroyInstance();
    }

    // Sound through a device that keeps the music's changes too (after start()).
    void recordMusic() {
        engine::AudioEngine::instance().setDevice(
            std::make_unique<MusicRecordingDevice>(played, music));
        music.clear();
    }

    ItemScene* itemList() const { return dynamic_cast<ItemScene*>(scene()->currentPanel); }
    ConfigScene* config() const { return dynamic_cast<ConfigScene*>(scene()->currentPanel); }

    engine::Node* artifactRow(size_t k) const { return itemList()->getList()->getItem(k); }
    size_t artifactRows() const { return itemList()->getList()->getItems().size(); }

    engine::Node* settingsRow(const char* row) const {
        return config()->getContent()->getChildByName(row);
    }
    engine::ui::Button* settingsButton(const char* row, const char* button) const {
        return settingsRow(row)->getChildByName<engine::ui::Button>(button);
    }
    engine::ui::Button* topicButton(int topic) const {
        return config()
            ->getTopics()
            ->getChildByName("Panel_bg")
            ->getChildByName("bg" + std::to_string(topic))
            ->getChildByName<engine::ui::Button>("btn_view");
    }
    engine::ui::Button* topicsBack() const {
        return config()
            ->getTopics()
            ->getChildByName("Panel_bg")
            ->getChildByName<engine::ui::Button>("btn_back");
    }

    static void setLevel(int artifact, int level) {
        store().setInt(KeyPattern::format(keys::artifact_lv, artifact), level);
    }
    size_t clicks() const {
        size_t n = 0;
        for (const auto& effect : played) n += effect == "select.mp3";
        return n;
    }

    std::vector<std::string> music;
    int reviews = 0;
};

}  // namespace kk::testing
