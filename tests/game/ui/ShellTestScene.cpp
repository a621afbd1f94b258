/*
 * Builds and takes down the world that each shell test runs in. The constructor clears leftover
 * singletons, puts in a recording sound device and starts a scene with one layer; the destructor
 * ends the director first, then the singletons and the audio engine. Effects pass through the
 * device into a list that played() searches, and custom events go to counters handed out as
 * pointers. Both are written to through raw pointers, so their writers must go before the
 * fixture's members do.
 */
#include "tests/game/ui/ShellTestScene.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "game/rules/OssanController.h"
#include "game/ui/LoadingLayer.h"
#include "game/ui/Msgbox.h"
#include "game/ui/MsgboxAD.h"
#include "game/ui/MsgboxTensei.h"
#include "game/ui/NavBarLayer.h"
#include "game/ui/TopBarLayer.h"
#include "game/ui/Whiteout.h"

namespace shelltest {

bool EffectLog::playEffect(int id, const std::string& fullPath, bool loop, float pitch, float pan,
                           float gain) {
    // \"res/sound/a.mp3\" becomes \"a.mp3\". With no slash, npos + 1 wraps to 0 and the whole
    // string is kept.
    std::string file = fullPath.substr(fullPath.find_last_of('/') + 1);
    played->push_back({file, loop, pitch, pan, gain});
    return NullAudioDevice::playEffect(id, fullPath, loop, pitch, pan, gain);
}

ShellTest::ShellTest()
    : harness([] {
          // The harness takes its options when constructed, so they are filled in by a lambda
          // inside the initializer list.
          kk::testing::Harness::Options options;
          options.resourceRoot = KK_RESOURCE_ROOT;
          return options;
      }()) {
    resetSingletons();
    engine::FileUtils::instance().setSearchPaths(
        {"res", "res/scene", "res/layer", "res/json", "res/font", "res/sound", "res/Sprites"});
    engine::AudioEngine::resetInstance();
    auto device = std::make_unique<EffectLog>();
    // Set before the engine gets the device, since playEffect writes through this pointer without
    // checking it.
    device->played = &effects;
    engine::AudioEngine::instance().setDevice(std::move(device));
    scene = engine::Scene::create();
    layer = engine::Layer::create();
    scene->addChild(layer);
    engine::Director::getInstance()->runWithScene(scene);
}

ShellTest::~ShellTest() {
    engine::Director::destroyInstance();
    resetSingletons();
    engine::AudioEngine::resetInstance();
}

void ShellTest::resetSingletons() {
    TopBarLayer::destroyInstance();
    NavBarLayer::destroyInstance();
    Msgbox::destroyInstance();
    MsgboxTensei::destroyInstance();
    MsgboxAD::destroyInstance();
    Whiteout::destroyInstance();
    LoadingLayer::destroyInstance();
    OssanController::destroyInstance();
}

int ShellTest::played(const std::string& file) const {
    int n = 0;
    for (auto& each : effects) n += each.file == file;
    return n;
}

engine::Vec2 ShellTest::centreOf(engine::Node* node) {
    engine::Size size = node->getContentSize();
    // Converted from the node's own space, so the place of its parents is taken into account.
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

int* ShellTest::countEvents(const char* name) {
    // Each counter has its own heap block, so pointers given out earlier stay valid when the
    // vector grows.
    counters_.push_back(std::make_unique<int>(0));
    int* counter = counters_.back().get();
    engine::Director::getInstance()->getEventDispatcher().addCustomEventListener(
        name, [counter](engine::EventCustom*) { ++*counter; });
    return counter;
}

}  // namespace shelltest
