// The battlefield of FieldTest with the scene routes installed as the
// application installs them (eye-catch and ending), an audio device that
// also keeps the music started, a host that counts its review requests, and
// helpers to read the ending on the screen.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "game/app/EyeCatchScene.h"
#include "game/platform/NativeSupport.h"
#include "game/progress/EndingScene.h"
#include "tests/game/battle/FieldFixture.h"
#include "tests/game/platform/ReviewCountingHost.h"

namespace kk::testing {

struct MusicStart {
    std::string file;
    bool loop;
    bool operator==(const MusicStart&) const = default;
};

// The effects of RecordingAudioDevice, and every track the music started.
class MusicRecordingDevice : public RecordingAudioDevice {
public:
    MusicRecordingDevice(std::vector<std::string>& effects, std::vector<MusicStart>& music)
        : RecordingAudioDevice(effects), music_(music) {}
    bool playMusic(const std::string& fullPath, bool loop) override {
        music_.push_back({std::filesystem::path(fullPath).filename().string(), loop});
        ended_ = false;
        return RecordingAudioDevice::playMusic(fullPath, loop);
    }
    bool isMusicActive() const override { return !ended_ && RecordingAudioDevice::isMusicActive(); }
    // The track playing comes to its end, as one played once does.
    void endMusic() { ended_ = true; }

private:
    std::vector<MusicStart>& music_;
    bool ended_ = false;
};

class EndingTest : public FieldTest {
protected:
    void SetUp() override {
        FieldTest::SetUp();
        GameSceneRoutes::setEyeCatchScene(EyeCatchScene::createScene);
        GameSceneRoutes::setEndingScene(EndingScene::createScene);
        listenToMusic();
        NativeSupport::installHost(std::make_unique<ReviewCountingHost>(reviews));
    }
    void TearDown() override {
        NativeSupport::installHost(nullptr);
        FieldTest::TearDown();
    }

    // The harness makes a new audio engine with each process; this keeps listening.
    void listenToMusic() {
        auto device = std::make_unique<MusicRecordingDevice>(played, music);
        musicDevice = device.get();
        engine::AudioEngine::instance().setDevice(std::move(device));
    }

    static engine::AudioEngine& audio() { return engine::AudioEngine::instance(); }
    static engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }
    static std::string runningName() {
        engine::Scene* scene = running();
        if (!scene) return "<none>";
        return scene->isTransition() ? "<transition>" : scene->getName();
    }
    // The running ending's nodes, by their path in its layout.
    static engine::Node* endingNode(const std::string& path) {
        engine::Scene* scene = running();
        if (!scene || scene->getName() != EndingScene::kSceneName) return nullptr;
        engine::Node* node = scene->getChildren().front()->getChildren().front().get();
        for (size_t at = 0; node && at < path.size();) {
            const size_t slash = path.find('/', at);
            node = node->getChildByName(path.substr(at, slash - at));
            at = slash == std::string::npos ? path.size() : slash + 1;
        }
        return node;
    }
    static float messageY() { return endingNode("Panel_main/Panel_msg")->getPositionY(); }
    static float messageHeight() {
        return endingNode("Panel_main/Panel_msg")->getContentSize().height;
    }

    // The game scene restarting with the ending marked, as the stage clear does.
    void restartIntoTheEnding() {
        store().setBool(keys::ending_flg, true);
        store().flush();
        scene()->restart_scene();
    }
    // Steps through the rest of a transition that has begun.
    void finishTransition() {
        for (int guard = 0; guard < 600 && running() && running()->isTransition(); ++guard)
            harness_->stepFrames(1);
    }

    std::vector<MusicStart> music;
    MusicRecordingDevice* musicDevice = nullptr;  // owned by the audio engine
    int reviews = 0;
};

}  // namespace kk::testing
