// MsgboxAD: the offer to watch a rewarded video for an item-box prize
// ("MsgboxADLayer.csb", which adds the heads amount msg_kin and the prize
// icon sp_item). Same behaviour as Msgbox. The yes/no offer shows its prize
// by kind: 1 heads (the amount in msg_kin), 2 a random-boss ticket, 3 an
// elixir (with the elixir icon); any other kind leaves the layout as it is.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Node.h"
#include "game/ui/MsgboxDialog.h"

class MsgboxAD : public engine::Node {
public:
    using Callback = MsgboxDialog::Callback;
    static constexpr const char* kLayout = "MsgboxADLayer.csb";
    static constexpr const char* kElixirIcon = "item_coolericon.png";

    static MsgboxAD* getInstance();
    static void destroyInstance();
    void initialize() {}

    void openOKDialog(engine::Node* parent, std::string text, const Callback& onOk);
    void openYesNoDialog(engine::Node* parent, std::string text, int32_t kind,
                         const Callback& onYes, const Callback& onNo);
    void openMsgDialog(engine::Node* parent, std::string text, const Callback& onOk);

private:
    static MsgboxAD* m_mySingleton;
};
