// MsgboxDialog: the one design every message box shares. A dialog is a
// layout (root -> Panel_bg -> dialog -> btn_ok, btn_yes, btn_no, msg) laid
// over a parent node: Panel_bg swallows every touch while it is there, the
// unused buttons are hidden (untouchable and fully transparent, but still in
// the tree), and it fades in over 0.3 s.
//
// A dialog takes one answer: the first completed tap on a live button plays
// the click, runs that button's callback and fades the dialog out; from then
// on none of its buttons reacts, so a second quick tap cannot run a callback
// again. The callback runs before the fade, so whatever it opens shows while
// this dialog goes.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Node.h"
#include "engine/ui/LayoutNodes.h"
#include "engine/ui/Widget.h"

class MsgboxDialog {
public:
    using Callback = std::function<void()>;
    static constexpr float kFadeSeconds = 0.3f;

    struct Parts {
        engine::RefPtr<engine::Node> root;
        engine::Node* dialog = nullptr;
        engine::ui::Widget* ok = nullptr;
        engine::ui::Widget* yes = nullptr;
        engine::ui::Widget* no = nullptr;
        engine::Node* msg = nullptr;
    };

    // Asks for a variant's own nodes inside `dialog`.
    using ExtraNodes = std::function<void(engine::ui::LayoutNodes& dialog)>;

    // Loads the layout and finds its parts (and the variant's extra ones);
    // longText gives the dialog and its message the room of a long notice.
    // Null root, and the reason on stderr, when the layout is missing or lacks
    // a part.
    static Parts load(const char* layout, bool longText, const ExtraNodes& extra = {});
    // Writes into a text or bitmap-font label, whichever the node is.
    static void setText(engine::Node* label, const std::string& text);
    // Shows btn_ok only, wired to onOk, and adds the dialog to parent.
    static void openOk(Parts& parts, engine::Node* parent, const Callback& onOk, bool zoom);
    // Shows btn_yes and btn_no, wired to their callbacks, and adds the dialog to parent.
    static void openYesNo(Parts& parts, engine::Node* parent, const Callback& onYes,
                          const Callback& onNo, bool zoom);

    static void hideButton(engine::ui::Widget* button);
};
