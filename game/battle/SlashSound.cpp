#include "game/battle/SlashSound.h"

#include <string>

#include "engine/core/Action.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Node.h"
#include "game/ui/EffectSound.h"

SlashSound::SlashSound(engine::Node& owner) : owner_(owner) {}

SlashSound::~SlashSound() = default;

void SlashSound::play() {
    // Named once: a name this long would be copied to the heap at every blow.
    static const std::string slashFile = "katana-slash2.mp3";
    if (slashSoundBusy_ || !EffectSound::play(slashFile)) return;
    slashSoundBusy_ = true;
    // One quiet spell, kept and run again: a blow every frame makes no actions.
    if (!quiet_) {
        quiet_ = engine::Sequence::create(
            {engine::DelayTime::create(kQuietSeconds),
             engine::CallFunc::create([this] { slashSoundBusy_ = false; })});
        quiet_->setTag(kActionTag);
    }
    owner_.runAction(quiet_);
}
