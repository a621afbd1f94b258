/*
 * Opens the shared dialog design with the prize layout. The yes/no offer fetches two extra nodes
 * while the layout loads, then shows, hides or fills them by prize kind before MsgboxDialog wires
 * the buttons. The other two methods only write the message.
 */
#include "game/ui/MsgboxAD.h"

#include "engine/render/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutNodes.h"

MsgboxAD* MsgboxAD::m_mySingleton = nullptr;

namespace {
enum PrizeKind { kHeads = 1, kBossTicket = 2, kElixir = 3 };

// The icon may be a sprite or an image view, and each takes its file through a different call;
// another node type keeps its picture.
void setPicture(engine::Node* node, const char* file) {
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node))
        sprite->setTexture(file);
    else if (auto* image = dynamic_cast<engine::ui::ImageView*>(node))
        image->loadTexture(file);
}
}  // namespace

MsgboxAD* MsgboxAD::getInstance() {
    if (!m_mySingleton) {
        m_mySingleton = new MsgboxAD();
        m_mySingleton->retain();
        m_mySingleton->initialize();
    }
    return m_mySingleton;
}

void MsgboxAD::destroyInstance() {
    if (!m_mySingleton) return;
    MsgboxAD* gone = m_mySingleton;
    m_mySingleton = nullptr;
    gone->release();
}

void MsgboxAD::openOKDialog(engine::Node* parent, std::string text, const Callback& onOk) {
    auto parts = MsgboxDialog::load(kLayout, false);
    if (!parts.root) return;
    MsgboxDialog::setText(parts.msg, text);
    MsgboxDialog::openOk(parts, parent, onOk, false);
}

void MsgboxAD::openYesNoDialog(engine::Node* parent, std::string text, int32_t kind,
                               const Callback& onYes, const Callback& onNo) {
    // Set by the lambda while load runs. If either node is missing, load returns a null root and
    // the method leaves before using them.
    engine::Node* amount = nullptr;
    engine::Node* icon = nullptr;
    auto parts = MsgboxDialog::load(kLayout, false, [&](engine::ui::LayoutNodes& dialog) {
        amount = dialog.require("msg_kin");
        icon = dialog.require("sp_item");
    });
    if (!parts.root) return;
    switch (kind) {
        case kHeads:
            parts.msg->setVisible(false);
            amount->setVisible(true);
            MsgboxDialog::setText(amount, text);
            // The amount replaces the message here, so both msg and the icon are hidden.
            icon->setVisible(false);
            break;
        case kBossTicket:
            parts.msg->setVisible(true);
            MsgboxDialog::setText(parts.msg, text);
            // The icon is not touched for a ticket and keeps the picture from the layout.
            amount->setVisible(false);
            break;
        case kElixir:
            parts.msg->setVisible(true);
            MsgboxDialog::setText(parts.msg, text);
            amount->setVisible(false);
            setPicture(icon, kElixirIcon);
            break;
        // The text is not written for another kind, but the dialog still opens with both buttons
        // live.
        default:
            break;
    }
    MsgboxDialog::openYesNo(parts, parent, onYes, onNo, true);
}

void MsgboxAD::openMsgDialog(engine::Node* parent, std::string text, const Callback& onOk) {
    auto parts = MsgboxDialog::load(kLayout, true);
    if (!parts.root) return;
    MsgboxDialog::setText(parts.msg, text);
    MsgboxDialog::openOk(parts, parent, onOk, false);
}
