#include "game/battle/SlashSound.h"

#include "engine/core/Action.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Node.h"
#include "game/ui/EffectSound.h"

namespace {
constexpr const char* kSlashFile = "katana-slash2.mp3";
}

void SlashSound::play() {
    if (slashSoundBusy_ || !EffectSound::play(kSlashFile)) return;
    slashSoundBusy_ = true;
    auto quiet =
        engine::Sequence::create({engine::DelayTime::create(kQuietSeconds),
                                  engine::CallFunc::create([this] { slashSoundBusy_ = false; })});
    quiet->setTag(kActionTag);
    owner_.runAction(quiet);
}
