/*
 * Brings up the engine's shared instances once for the whole test program and lets tests decode
 * pictures and measure what a node draws. File bytes come through FileUtils and are decoded by the
 * current render device, while nodes are drawn by the one static renderer and judged from its
 * frame. Both helpers therefore work only between SetUp and TearDown.
 */
#include "GameResources.h"

#include <cstdlib>

#include "engine/audio/AudioEngine.h"
#include "engine/backend/SdlMixerAudioDevice.h"
#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/render/BitmapFont.h"
#include "engine/render/FontCache.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "game/app/AppDelegate.h"

namespace content {

std::unique_ptr<engine::HeadlessRenderer> GameResources::renderer_;

void GameResources::SetUp() {
    auto& files = engine::FileUtils::instance();
    files.setResourceRoot(KK_RESOURCE_ROOT);
    // Taking the list from AppDelegate makes a test find or miss a file just as the game would.
    files.setSearchPaths(AppDelegate::searchPaths());
    renderer_ = std::make_unique<engine::HeadlessRenderer>();
    ASSERT_TRUE(renderer_->isReady());
    // The dummy driver needs no sound card but decodes and mixes like a real output.
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string failure;
    // SDL picks its audio driver when audio starts, so the variable above has to be set before
    // this call.
    auto mixer = engine::SdlMixerAudioDevice::open(&failure);
    ASSERT_TRUE(mixer) << failure;
    engine::AudioEngine::instance().setDevice(std::move(mixer));
}

// Caches are emptied before the renderer goes, since their textures were made through its device.
void GameResources::TearDown() {
    engine::AudioEngine::resetInstance();
    engine::Director::destroyInstance();
    engine::SpriteFrameCache::destroyInstance();
    engine::TextureCache::destroyInstance();
    engine::FontCache::destroyInstance();
    engine::BitmapFont::clearLoaded();
    renderer_.reset();
    engine::FileUtils::resetInstance();
}

engine::HeadlessRenderer& GameResources::renderer() { return *renderer_; }

// An empty file counts as missing and never reaches the decoder.
std::optional<engine::PixelImage> GameResources::decodePicture(const std::string& name) {
    const auto bytes = engine::FileUtils::instance().getDataFromFile(name);
    if (!bytes || bytes->empty()) return std::nullopt;
    return engine::RenderDevice::current()->decodeImage(bytes->data(), bytes->size());
}

// Alpha is ignored, and a pixel drawn in exactly the clear colour is not counted, so the clear
// must differ from the node's own colours.
size_t GameResources::inkedPixels(engine::Node* node, engine::Color4B clear) {
    renderer_->renderNode(node, clear);
    const engine::PixelImage frame = renderer_->frame();
    size_t inked = 0;
    for (size_t i = 0; i + 3 < frame.rgba.size(); i += 4) {
        inked += frame.rgba[i] != clear.r || frame.rgba[i + 1] != clear.g ||
                 frame.rgba[i + 2] != clear.b;
    }
    return inked;
}

namespace {

// Registered during static initialisation, before the tests run; googletest owns the object and
// deletes it.
const testing::Environment* const kGameResources =
    testing::AddGlobalTestEnvironment(new GameResources);

}  // namespace

}  // namespace content
