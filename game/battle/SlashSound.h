// SlashSound: the one sword sound that every blow shares. However many
// strikes land, at most one "katana-slash2.mp3" starts per 0.1 s; the quiet
// spell is a timed action on the owning layer, so a scene restart (which
// stops the layer's actions) cancels it with everything else.
#pragma once

#include "engine/core/Action.h"
#include "engine/core/Ref.h"

namespace engine {
class Node;
}

class SlashSound {
public:
    static constexpr float kQuietSeconds = 0.1f;
    static constexpr int kActionTag = 0x51a5;

    explicit SlashSound(engine::Node& owner);
    ~SlashSound();
    SlashSound(const SlashSound&) = delete;
    SlashSound& operator=(const SlashSound&) = delete;

    // Plays the slash unless sound effects are off or one started less than 0.1 s ago.
    void play();
    bool isBusy() const { return slashSoundBusy_; }

private:
    engine::Node& owner_;
    bool slashSoundBusy_ = false;
    engine::RefPtr<engine::Action> quiet_;
};
