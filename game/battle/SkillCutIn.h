// SkillCutIn: the one-second picture that announces a skill of the samurai,
// the ninja or the warrior monk ("HissatuEnsyutuLayer.csb"): a dark band
// opens across the field, speed lines race left through it and the fighter
// slides in from the left; then the layer goes and the skill takes effect.
// Every step after the band's opening is timed on the field's layer, so a scene
// restart cancels a cut-in halfway and its skill with it.
#pragma once

#include <functional>

class Battlefield;

class SkillCutIn {
public:
    static constexpr const char* kLayoutFile = "HissatuEnsyutuLayer.csb";
    static constexpr int kOrder = 40000;
    static constexpr float kBandSeconds = 0.1f;
    static constexpr float kHoldSeconds = 0.9f;

    // fighter 1 samurai, 2 ninja, 3 monk. thenDo runs when the layer has gone,
    // 1.0 s from now; it runs even when the layout is damaged (the reason is
    // on stderr), so a skill whose timers are running always takes effect.
    static void play(Battlefield& field, int fighter, std::function<void()> thenDo);
};
