#include "game/platform/PromoRewardPanel.h"

#include <cstdio>
#include <string>

#include "engine/core/IntervalActions.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutNodes.h"
#include "engine/ui/Text.h"
#include "game/platform/PromoReply.h"
#include "game/rules/ModelBoss.h"
#include "game/rules/OssanController.h"
#include "game/ui/Battlefield.h"

namespace PromoRewardPanel {

namespace {

using engine::Node;
using engine::Sprite;
using engine::ui::Button;
using engine::ui::Text;

constexpr const char* kTicketPicture = "item_bossticket.png";
constexpr const char* kElixirPicture = "item_coolericon.png";
constexpr const char* kTicketTitle = "得到了特典的BOSS券。";
constexpr const char* kElixirTitle = "得到了特典码的特典。";
constexpr const char* kElixirName = "灵药 x 5";
constexpr const char* kButtonCaption = "是";
constexpr float kBackdropTurnSeconds = 3.5f;
constexpr float kHalfTurn = 180;

std::string ticketName(const PromoReply& reply) {
    engine::RefPtr<ModelBoss> boss = OssanController::getInstance()->getBoss(reply.bossId);
    char line[256];
    std::snprintf(line, sizeof line, "%s x %d", boss ? boss->name.c_str() : "", reply.count);
    return line;
}

}  // namespace

Node* show(Battlefield& field, const PromoReply& reply) {
    if (!reply.grants()) return nullptr;
    engine::ui::LayoutNodes nodes = engine::ui::LayoutNodes::load(kLayout);
    engine::ui::LayoutNodes panel = nodes.part("Panel_bg");
    Node* banner = panel.require<Sprite>("syori");
    Node* light = panel.require<Sprite>("light");
    auto* itemback = panel.require<Sprite>("dialogbox/itemback");
    auto* item = panel.require<Sprite>("dialogbox/item");
    auto* title = panel.require<Text>("dialogbox/txt_title");
    auto* name = panel.require<Text>("dialogbox/txt_name");
    auto* next = panel.require<Button>("btn_next");
    if (!nodes.report()) return nullptr;

    banner->setVisible(false);
    light->setVisible(false);
    if (reply.outcome == PromoReply::Outcome::BossTickets) {
        item->setTexture(kTicketPicture);
        name->setString(ticketName(reply));
        title->setString(kTicketTitle);
    } else {
        item->setTexture(kElixirPicture);
        name->setString(kElixirName);
        title->setString(kElixirTitle);
    }
    Node* root = nodes.root();
    root->setName(kName);
    next->setPressedActionEnabled(true);
    next->setTitleText(kButtonCaption);
    next->addTouchEventListener([root, next](engine::Ref*, engine::ui::TouchEventType type) {
        if (type != engine::ui::TouchEventType::ENDED || !next->isEnabled()) return;
        next->setEnabled(false);
        root->removeFromParent();
    });
    itemback->runAction(
        engine::RepeatForever::create(engine::RotateBy::create(kBackdropTurnSeconds, kHalfTurn)));
    field.layer().addChild(root);
    return root;
}

}  // namespace PromoRewardPanel
