#include "game/ui/MsgboxDialog.h"

#include <memory>

#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutNodes.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "game/ui/EffectSound.h"

namespace {

const engine::Size kLongDialogSize{500, 600};
const engine::Size kLongTextArea{400, 500};
const engine::Vec2 kLongTextPosition{250, 350};

struct Answer {
    bool given = false;
    std::vector<engine::ui::Widget*> buttons;
};

void arm(engine::ui::Widget* button, bool zoom, const MsgboxDialog::Callback& callback,
         engine::Node* root, const std::shared_ptr<Answer>& answer) {
    button->setTouchEnabled(true);
    if (auto* asButton = dynamic_cast<engine::ui::Button*>(button))
        asButton->setPressedActionEnabled(zoom);
    answer->buttons.push_back(button);
    // The handler lives in a button inside root: raw pointers cannot outlive it.
    button->addTouchEventListener(
        [callback, root, answer](engine::Ref*, engine::ui::TouchEventType type) {
            if (type != engine::ui::TouchEventType::ENDED || answer->given) return;
            answer->given = true;
            for (auto* each : answer->buttons) each->setTouchEnabled(false);
            engine::RefPtr<engine::Node> keep(root);  // the callback may tear the parent down
            EffectSound::play(EffectSound::kClick);
            if (callback) callback();
            using namespace engine;
            root->runAction(Sequence::create(
                {FadeOut::create(MsgboxDialog::kFadeSeconds), RemoveSelf::create(true)}));
        });
}

void show(MsgboxDialog::Parts& parts, engine::Node* parent) {
    parts.root->setOpacity(0);
    parent->addChild(parts.root);
    parts.root->runAction(engine::FadeIn::create(MsgboxDialog::kFadeSeconds));
}

}  // namespace

MsgboxDialog::Parts MsgboxDialog::load(const char* layout, bool longText, const ExtraNodes& extra) {
    Parts parts;
    auto nodes = engine::ui::LayoutNodes::load(layout);
    auto* background = nodes.require<engine::ui::Panel>("Panel_bg");
    engine::ui::LayoutNodes dialog = nodes.part("Panel_bg/dialog");
    parts.ok = dialog.require<engine::ui::Widget>("btn_ok");
    parts.yes = dialog.require<engine::ui::Widget>("btn_yes");
    parts.no = dialog.require<engine::ui::Widget>("btn_no");
    parts.msg = dialog.require("msg");
    if (extra) extra(dialog);
    if (!nodes.report()) return {};
    parts.root = nodes.root();
    parts.dialog = dialog.root();
    // Only drawn: the box works without its title, and names it the first time.
    engine::ui::LayoutNodes drawn(parts.root.get(), layout);
    drawn.require<engine::ui::Text>("Panel_bg/dialog/title");
    drawn.reportOnce();

    background->setTouchEnabled(true);
    background->setSwallowTouches(true);
    // Nothing else takes a tap while it is open, not even the bars drawn over a menu panel's box.
    background->setModal(true);
    if (longText) {
        // The taller box keeps its parts where they sit against its edges:
        // the title under the top edge, the buttons over the bottom one, all
        // centred across its width.
        const engine::Size old = parts.dialog->getContentSize();
        parts.dialog->setContentSize(kLongDialogSize);
        for (const auto& child : parts.dialog->getChildren()) {
            engine::Vec2 at = child->getPosition();
            at.x += (kLongDialogSize.width - old.width) / 2;
            if (at.y > old.height / 2) at.y += kLongDialogSize.height - old.height;
            child->setPosition(at);
        }
        if (auto* text = dynamic_cast<engine::ui::Text*>(parts.msg))
            text->setTextAreaSize(kLongTextArea);
        parts.msg->setPosition(kLongTextPosition);
    }
    for (auto* button : {parts.ok, parts.yes, parts.no}) button->setSwallowTouches(true);
    return parts;
}

void MsgboxDialog::setText(engine::Node* label, const std::string& text) {
    if (auto* plain = dynamic_cast<engine::ui::Text*>(label))
        plain->setString(text);
    else if (auto* bitmap = dynamic_cast<engine::ui::TextBMFont*>(label))
        bitmap->setString(text);
}

void MsgboxDialog::hideButton(engine::ui::Widget* button) {
    button->setTouchEnabled(false);
    button->setOpacity(0);
}

void MsgboxDialog::openOk(Parts& parts, engine::Node* parent, const Callback& onOk, bool zoom) {
    hideButton(parts.yes);
    hideButton(parts.no);
    auto answer = std::make_shared<Answer>();
    arm(parts.ok, zoom, onOk, parts.root.get(), answer);
    show(parts, parent);
}

void MsgboxDialog::openYesNo(Parts& parts, engine::Node* parent, const Callback& onYes,
                             const Callback& onNo, bool zoom) {
    hideButton(parts.ok);
    auto answer = std::make_shared<Answer>();
    arm(parts.yes, zoom, onYes, parts.root.get(), answer);
    arm(parts.no, zoom, onNo, parts.root.get(), answer);
    show(parts, parent);
}
