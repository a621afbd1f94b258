/*
 * Opens the shared dialog design with its own layout, using the same steps in each method: load,
 * write the message, wire and show. setText picks the right call for the label type, so a
 * bitmap-font message needs no special case here.
 */
#include "game/ui/MsgboxTensei.h"

MsgboxTensei* MsgboxTensei::m_mySingleton = nullptr;

MsgboxTensei* MsgboxTensei::getInstance() {
    if (!m_mySingleton) {
        m_mySingleton = new MsgboxTensei();
        m_mySingleton->retain();
        m_mySingleton->initialize();
    }
    return m_mySingleton;
}

void MsgboxTensei::destroyInstance() {
    if (!m_mySingleton) return;
    MsgboxTensei* gone = m_mySingleton;
    // Cleared before the release, so a getInstance call made during destruction cannot return the
    // dying object.
    m_mySingleton = nullptr;
    gone->release();
}

void MsgboxTensei::openOKDialog(engine::Node* parent, std::string text, const Callback& onOk) {
    auto parts = MsgboxDialog::load(kLayout, false);
    if (!parts.root) return;
    MsgboxDialog::setText(parts.msg, text);
    MsgboxDialog::openOk(parts, parent, onOk, false);
}

void MsgboxTensei::openYesNoDialog(engine::Node* parent, std::string text, const Callback& onYes,
                                   const Callback& onNo) {
    auto parts = MsgboxDialog::load(kLayout, false);
    if (!parts.root) return;
    MsgboxDialog::setText(parts.msg, text);
    MsgboxDialog::openYesNo(parts, parent, onYes, onNo, false);
}

void MsgboxTensei::openMsgDialog(engine::Node* parent, std::string text, const Callback& onOk) {
    auto parts = MsgboxDialog::load(kLayout, true);
    if (!parts.root) return;
    MsgboxDialog::setText(parts.msg, text);
    // The long notice does zoom its button, unlike the two dialogs above.
    MsgboxDialog::openOk(parts, parent, onOk, true);
}
