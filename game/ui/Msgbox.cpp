/*
 * Opens the shared dialog design with this class's two layouts. Each open method loads the parts,
 * writes the message and hands over to MsgboxDialog, which wires the buttons and adds the dialog
 * to the parent. The singleton holds no dialog state, so several dialogs can be open at once.
 */
#include "game/ui/Msgbox.h"

Msgbox* Msgbox::m_mySingleton = nullptr;

Msgbox* Msgbox::getInstance() {
    if (!m_mySingleton) {
        m_mySingleton = new Msgbox();
        // The reference that destroyInstance gives back.
        m_mySingleton->retain();
        m_mySingleton->initialize();
    }
    return m_mySingleton;
}

void Msgbox::destroyInstance() {
    if (!m_mySingleton) return;
    Msgbox* gone = m_mySingleton;
    m_mySingleton = nullptr;
    gone->release();
}

void Msgbox::openOKDialog(engine::Node* parent, std::string text, const Callback& onOk) {
    auto parts = MsgboxDialog::load(kLayout, false);
    // Without a root nothing is shown and the callback never runs.
    if (!parts.root) return;
    MsgboxDialog::setText(parts.msg, text);
    MsgboxDialog::openOk(parts, parent, onOk, true);
}

void Msgbox::openYesNoDialog(engine::Node* parent, std::string text, const Callback& onYes,
                             const Callback& onNo) {
    auto parts = MsgboxDialog::load(kLayout, false);
    if (!parts.root) return;
    MsgboxDialog::setText(parts.msg, text);
    MsgboxDialog::openYesNo(parts, parent, onYes, onNo, true);
}

engine::Node* Msgbox::openMsgDialog(engine::Node* parent, std::string text, const Callback& onOk) {
    auto parts = MsgboxDialog::load(kLayout, true);
    if (!parts.root) return nullptr;
    MsgboxDialog::setText(parts.msg, text);
    MsgboxDialog::openOk(parts, parent, onOk, true);
    // The local reference ends here and the parent keeps the node alive, so the pointer is good
    // only until the dialog is removed.
    return parts.root.get();
}

void Msgbox::openEndingDialog(engine::Node* parent, std::string text, const Callback& onYes,
                              const Callback& onNo) {
    auto parts = MsgboxDialog::load(kEndingLayout, false);
    if (!parts.root) return;
    MsgboxDialog::setText(parts.msg, text);
    MsgboxDialog::openYesNo(parts, parent, onYes, onNo, true);
}
