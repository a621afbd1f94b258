// EndingScene: the closing scene after the last stage's boss, shown once by
// the scene restart that follows the ending's reset. After 1 s the ending
// music starts (unless music is off) and the closing picture fades in from
// black in five steps of 0.8 s; then the message scrolls up from below the
// screen for 130 s, and the two buttons fade in over 2 s. Only then can they
// be pressed: one goes through the eye-catch scene into a new game at the
// stage the reset left, the other hands over to the host's review page and
// the ending stays. On a tablet the layer sits 106 to the right.
#pragma once

#include "engine/core/Scene.h"

namespace engine::ui {
class Button;
}

class EndingScene : public engine::Layer {
public:
    static constexpr const char* kSceneName = "EndingScene";
    static constexpr const char* kLayout = "EndingScene.csb";
    static constexpr const char* kEndingMusic = "ending.mp3";
    static constexpr const char* kMainTheme = "maintheme.mp3";
    // The last screen's quiet loop, once the ending's music has rung out.
    static constexpr const char* kClosingLoop = "ending_last.mp3";
    static constexpr const char* kClosingLoopKey = "closing_loop";
    static constexpr float kMusicCheckSeconds = 0.5f;
    static constexpr float kStartSeconds = 1.0f;
    static constexpr float kPictureStepSeconds = 0.8f;
    static constexpr int kPictureSteps = 5;
    static constexpr float kScrollSeconds = 130.0f;
    static constexpr float kButtonsFadeSeconds = 2.0f;
    static constexpr float kTabletShift = 106;
    static constexpr engine::Vec2 kWaitingMarkPosition{320, 120};
    static constexpr float kMarkFadeSeconds = 0.5f;

    // A scene named "EndingScene" holding one EndingScene layer; null when
    // the layout is missing or lacks a node (the reason is on stderr).
    static engine::RefPtr<engine::Scene> createScene();
    static engine::RefPtr<EndingScene> create();

    bool init() override;
    void update(float dt) override;

private:
    void startClosing();
    void scrollMessage();
    void showButtons();
    void onRestart();
    void onReview();

    engine::Node* panelBg_ = nullptr;
    engine::Node* panelMain_ = nullptr;
    engine::Node* panelUi_ = nullptr;
    engine::Node* picture_ = nullptr;
    engine::Node* message_ = nullptr;
    engine::Node* waitingMark_ = nullptr;  // until the message scrolls
    engine::ui::Button* restartButton_ = nullptr;
    engine::ui::Button* reviewButton_ = nullptr;
    float elapsed_ = 0;
};
