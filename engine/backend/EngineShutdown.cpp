#include "engine/backend/EngineShutdown.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/render/BitmapFont.h"
#include "engine/render/FontCache.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace engine {

void shutDownEngine() {
    // Nodes and caches hold textures and fonts of the device: release them first.
    Director::destroyInstance();
    // Work posted for the frames of a game that has ended (a notice moving on
    // to the next scene, a late reply) must not reach the next run's first frame.
    MainThreadQueue::instance().clear();
    AudioEngine::resetInstance();
    SpriteFrameCache::destroyInstance();
    TextureCache::destroyInstance();
    FontCache::destroyInstance();
    BitmapFont::clearLoaded();
}

}  // namespace engine
