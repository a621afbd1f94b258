// BossConversationsWindow: the window a boss's conversation plays in over
// the battlefield, BossKaiwa's, which BossKaiwa::install puts in at
// start-up. With nothing installed, or when the window cannot open, no
// conversation shows and the battle is handed on at once.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Node.h"

struct BossLine {
    int chara = 0;  // 1: the player's side speaks; any other: the boss
    std::string msg;
};

class BossConversationsWindow {
public:
    using Callback = std::function<void()>;
    // Plays the lines (never empty) over parent at order with the boss's
    // name on its card; onEnd runs once the window has gone. False when no
    // window opened (onEnd is then never called).
    using Opener = std::function<bool(engine::Node* parent, int order, std::vector<BossLine> lines,
                                      const std::string& bossName, const Callback& onEnd)>;

    static void install(Opener opener);
    // Forgets what was installed (tests).
    static void reset();
    static bool open(engine::Node* parent, int order, std::vector<BossLine> lines,
                     const std::string& bossName, const Callback& onEnd);
};
