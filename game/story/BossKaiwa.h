// BossKaiwa: the window of a boss's conversation before or after its fight,
// laid over the battlefield. A line at a time is revealed one character
// every 0.05 s; a tap first completes the line, then moves on, and after
// the last one the window fades out, goes and calls back. It takes taps
// once its 0.15 s fade-in is over, and removes the white overlay of the
// boss flow then.
#pragma once

#include <string>
#include <vector>

#include "game/story/BossConversationsWindow.h"

class BossKaiwa {
public:
    static constexpr const char* kLayout = "BossKaiwaLayer.csb";
    static constexpr const char* kRevealKey = "kaiwa_schedule";
    static constexpr float kRevealInterval = 0.05f;
    static constexpr float kFadeInSeconds = 0.15f;
    static constexpr float kFadeOutSeconds = 0.2f;
    static constexpr int kPlayerSpeaker = 1;

    // Hands the boss conversations this window, and the battlefield the
    // conversations (BossConversations::install).
    static void install();

    // False (and nothing shown) when lines is empty or the layout is damaged.
    static bool open(engine::Node* parent, int order, std::vector<BossLine> lines,
                     const std::string& bossName, const BossConversationsWindow::Callback& onEnd);
};
