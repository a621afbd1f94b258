// StageClear: the screen between a beaten stage boss and the next stage's
// field. "next_stage" takes the boss off the field and lays
// "StageClearLayer.csb" over the scene: its light turns, the title springs
// out, waits and fades; then the battle's marks are put back to the
// battlefield with the banner of the next stage asked for, in one flush, and
// the scene is rebuilt (through the ending first, when it was chosen).
// PrestigeReset::install hands the battlefield this handler.
#pragma once

class Battlefield;

class StageClear {
public:
    static constexpr const char* kLayout = "StageClearLayer.csb";
    static constexpr const char* kName = "stage_clear_layer";
    static constexpr const char* kSound = "stageclear.mp3";
    static constexpr int kOrder = 40000;
    // Half a turn of the light.
    static constexpr float kLightTurnSeconds = 3.5f;
    static constexpr float kTitleSeconds = 0.5f;
    static constexpr float kTitlePeriod = 0.1f;
    static constexpr float kTitleHoldSeconds = 1.5f;
    static constexpr float kTitleFadeSeconds = 0.3f;
    static constexpr int kBattlefieldTab = 3;

    // "next_stage": the screen over the field.
    static void show(Battlefield& field);
    // The end of the screen: the marks flushed and the scene rebuilt.
    static void finish(Battlefield& field);
};
