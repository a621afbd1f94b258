#include "engine/render/RenderDevice.h"

namespace engine {

namespace {
RenderDevice* currentDevice = nullptr;
}

RenderDevice* RenderDevice::current() { return currentDevice; }
void RenderDevice::setCurrent(RenderDevice* device) { currentDevice = device; }

}  // namespace engine
