// DesktopReviewPanel: the desktop's stand-in for the host's review page. A
// modal panel over the running scene offers the game's store page (the
// desktop has no store: a tap only says so) and a field to type a bonus code.
// OK hands the code, without the spaces around it, back to the game as the
// phone's host does (HostInbound::tokutencode) and closes the panel; an empty
// field is refused with a word in the panel. Cancel closes it and hands back
// nothing. Enter in the field is OK.
#pragma once

#include <string>

#include "engine/ui/Panel.h"

namespace engine::ui {
class Text;
class TextField;
}  // namespace engine::ui

class DesktopReviewPanel : public engine::ui::Panel {
public:
    static constexpr const char* kNodeName = "review_panel";
    // Above the game and the purchase sandbox, below the simulated video.
    static constexpr int kZOrder = 0x7ffffff4;
    static constexpr size_t kCodeMaxLength = 32;

    static constexpr const char* kTitle = "评价与特典码";
    static constexpr const char* kNoStoreText = "桌面版没有应用商店，无法打开评价页面。";
    static constexpr const char* kEmptyCodeText = "请输入特典码。";
    static constexpr const char* kPlaceholder = "在此输入特典码";

    // Lays the panel over the running scene with the field ready for typing;
    // false when no scene runs or a panel is open already.
    static bool open();
    // The panel on the running scene, or null.
    static DesktopReviewPanel* shown();

    engine::ui::TextField* codeField() const { return field_; }
    // The line under the field: the store notice or the refusal.
    engine::ui::Text* noticeLine() const { return notice_; }

    void submit();
    void cancel();

private:
    void build();

    engine::ui::TextField* field_ = nullptr;
    engine::ui::Text* notice_ = nullptr;
    bool answered_ = false;
};
