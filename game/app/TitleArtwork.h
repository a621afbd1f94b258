// TitleArtwork: what the logo and eye-catch scenes share: the artwork layout
// added to their layer, shifted for a tablet, the cross-fade into a new game
// scene, and the notice they keep showing when no game scene can be made.
#pragma once

#include "engine/core/Node.h"

class TitleArtwork {
public:
    static constexpr float kTabletShift = 106;
    static constexpr const char* kNoticeName = "damaged_notice";
    static constexpr const char* kDamagedNotice = "游戏文件已损坏，请重新安装。";
    static constexpr const char* kNoticeFont = "font/main.ttf";
    static constexpr float kNoticeFontSize = 36;

    // False when the layout is missing or broken (the reason is on stderr).
    static bool addTo(engine::Node* layer);
    // Cross-fades the running scene into a new game scene; false when none
    // could be made (the game scene has said why on stderr).
    static bool handOverToGame();
    // Tells the player, over the artwork, that the game files are damaged and
    // the game should be installed again.
    static void showDamagedNotice(engine::Node* layer);
};
