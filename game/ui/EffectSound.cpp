#include "game/ui/EffectSound.h"

#include "engine/audio/AudioEngine.h"
#include "engine/io/KeyValueStore.h"
#include "game/rules/SavedKeys.h"

bool EffectSound::play(const std::string& file) {
    if (engine::KeyValueStore::shared().getBool(keys::se_off, false)) return false;
    engine::AudioEngine::instance().playEffect(file, false, 1.0f, 0.0f, 1.0f);
    return true;
}
