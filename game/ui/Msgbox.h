// Msgbox: the game's notices and confirmations, and the end-of-game choice,
// laid over whatever node the caller names. Opening returns at once; the
// answer comes later through the callback of the tapped button, and each
// dialog takes one answer (MsgboxDialog).
#pragma once

#include <string>

#include "engine/core/Node.h"
#include "game/ui/MsgboxDialog.h"

class Msgbox : public engine::Node {
public:
    using Callback = MsgboxDialog::Callback;
    static constexpr const char* kLayout = "MsgboxLayer.csb";
    static constexpr const char* kEndingLayout = "MsgboxEndLayer.csb";

    static Msgbox* getInstance();
    // Forgets the instance (tests); open dialogs are not touched.
    static void destroyInstance();
    void initialize() {}

    void openOKDialog(engine::Node* parent, std::string text, const Callback& onOk);
    void openYesNoDialog(engine::Node* parent, std::string text, const Callback& onYes,
                         const Callback& onNo);
    // An OK notice with room for a long text; the notice opened (null when it
    // could not be built), so a caller can take it away before its answer.
    engine::Node* openMsgDialog(engine::Node* parent, std::string text, const Callback& onOk);
    void openEndingDialog(engine::Node* parent, std::string text, const Callback& onYes,
                          const Callback& onNo);

private:
    static Msgbox* m_mySingleton;
};
