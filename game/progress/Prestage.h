// Prestage: the rebirth on the battlefield. The "prestage" event locks the
// field, plays the rebirth's sound and particles, marks the next rebuild as
// a rebirth, blanks the screen and rebuilds the scene through the eye-catch
// scene. PrestigeReset::install hands the battlefield this handler.
#pragma once

class Battlefield;

class Prestage {
public:
    static constexpr const char* kSound = "tensei.mp3";
    static constexpr const char* kEffect = "tensei.plist";
    static constexpr const char* kEffectName = "tensei";
    // The effect rises from beside the samurai, a little to his left.
    static constexpr float kEffectShiftX = -100;
    static constexpr int kEffectOrder = 40000;
    static constexpr float kWhiteoutDelay = 1.0f;
    static constexpr float kWhiteoutSeconds = 3.0f;
    // From the white overlay's start to the rebuild.
    static constexpr float kRebuildDelay = 2.5f;

    // "prestage": the rebirth played on the field, then the rebuild.
    static void play(Battlefield& field);
};
