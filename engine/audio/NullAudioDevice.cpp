#include "engine/audio/NullAudioDevice.h"

namespace engine {

bool NullAudioDevice::playEffect(int id, const std::string&, bool loop, float, float, float) {
    if (loop) loopingEffects_.insert(id);
    return true;
}

bool NullAudioDevice::playMusic(const std::string&, bool) {
    musicActive_ = true;
    return true;
}

}  // namespace engine
