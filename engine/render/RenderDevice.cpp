/*
 * Keeps the one current device and, when a device goes, clears what the render layer still holds
 * from it.
 */
#include "engine/render/RenderDevice.h"

#include "engine/render/BitmapFont.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {
RenderDevice* currentDevice = nullptr;
}

RenderDevice* RenderDevice::current() { return currentDevice; }
void RenderDevice::setCurrent(RenderDevice* device) { currentDevice = device; }

void RenderDevice::deviceGone(RenderDevice* device) {
    // Only the current device is unset, so another one installed in the meantime stays in place.
    if (currentDevice == device) currentDevice = nullptr;
    Texture2D::forgetDevice(device);
    TextureCache::destroyInstance();
    SpriteFrameCache::destroyInstance();
    BitmapFont::clearLoaded();
}

}  // namespace engine
