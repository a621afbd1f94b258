// Prestage: the rebirth on the battlefield. The "prestage" event locks the
// field, plays the rebirth's sound and particles, marks the next rebuild as
// a rebirth, blanks the screen and rebuilds the scene through the eye-catch
// scene (GameScene::prestage).
//
// The prestige reset itself lives above the battlefield, with the stage
// progress, so that library installs the ending's variant of it here at
// launch; the ending question after boss 8 runs it through runEndingReset.
#pragma once

#include <functional>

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

    using Reset = std::function<void()>;
    // The ending's prestige reset; null uninstalls.
    static void setEndingReset(Reset reset);
    // Runs the installed ending reset; false when there is none.
    static bool runEndingReset();
};
