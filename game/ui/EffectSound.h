// EffectSound: how the game's interface sounds an effect: only while the
// player has not turned sound effects off (`se_off`), once, at pitch 1.0,
// pan 0 and gain 1.0.
#pragma once

#include <string>

class EffectSound {
public:
    static constexpr const char* kClick = "select.mp3";

    // False when sound effects are off (nothing played).
    static bool play(const std::string& file);
};
