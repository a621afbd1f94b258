// MsgboxTensei: the prestige confirmation, whose yes/no message is the
// reward amount in a bitmap font ("MsgboxTenseiLayer.csb"). Same behaviour as
// Msgbox; its OK and yes/no buttons have no pressed zoom.
#pragma once

#include <string>

#include "engine/core/Node.h"
#include "game/ui/MsgboxDialog.h"

class MsgboxTensei : public engine::Node {
public:
    using Callback = MsgboxDialog::Callback;
    static constexpr const char* kLayout = "MsgboxTenseiLayer.csb";

    static MsgboxTensei* getInstance();
    static void destroyInstance();
    void initialize() {}

    void openOKDialog(engine::Node* parent, std::string text, const Callback& onOk);
    void openYesNoDialog(engine::Node* parent, std::string text, const Callback& onYes,
                         const Callback& onNo);
    void openMsgDialog(engine::Node* parent, std::string text, const Callback& onOk);

private:
    static MsgboxTensei* m_mySingleton;
};
