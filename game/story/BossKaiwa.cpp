#include "game/story/BossKaiwa.h"

#include <memory>
#include <string_view>

#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/render/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutNodes.h"
#include "engine/ui/Text.h"
#include "game/story/BossConversations.h"
#include "game/story/KaiwaDialog.h"
#include "game/story/Utf8Reveal.h"
#include "game/ui/EffectSound.h"
#include "game/ui/Whiteout.h"

namespace {

// The player's side is three: a line of theirs names its speaker first, and the speaker's face
// shows beside it (the samurai's when the line names nobody).
struct Speaker {
    const char* prefix;
    const char* face;
};
constexpr Speaker kSpeakers[] = {{"忍者：", "face_ninja"}, {"僧兵：", "face_sohei"}};
constexpr const char* kSamuraiFace = "face";

const char* faceOf(const std::string& msg) {
    for (const Speaker& speaker : kSpeakers)
        if (msg.rfind(speaker.prefix, 0) == 0) return speaker.face;
    return kSamuraiFace;
}

void showFaceOf(engine::Node* player, const std::string& msg) {
    const char* shown = faceOf(msg);
    // A layout without the other faces keeps its one.
    if (!player->getChildByName(shown)) return;
    for (const char* face : {kSamuraiFace, kSpeakers[0].face, kSpeakers[1].face})
        if (engine::Node* node = player->getChildByName(face))
            node->setVisible(std::string_view(face) == shown);
}

// The conversation on screen. Its handlers live in nodes under root, so the
// raw node pointers cannot outlive it.
struct Conversation {
    std::vector<BossLine> lines;
    size_t current = 0;
    size_t revealedBytes = 0;
    std::string shownText;
    bool revealing = false;
    std::string lineText;
    engine::RefPtr<engine::Label> label;
    engine::Node* root = nullptr;
    engine::Node* boss = nullptr;
    engine::Node* player = nullptr;
    engine::ui::Button* next = nullptr;
    BossConversationsWindow::Callback onEnd;

    void showLine() {
        const BossLine& line = lines[current];
        const bool playerSpeaks = line.chara == BossKaiwa::kPlayerSpeaker;
        boss->setVisible(!playerSpeaks);
        player->setVisible(playerSpeaks);
        showFaceOf(player, line.msg);
        label->setString("");
        lineText = line.msg;
        shownText.clear();
        revealedBytes = 0;
        revealing = true;
    }

    void tick() {
        if (!revealing) return;
        if (shownText.size() >= lineText.size()) {
            revealing = false;
            return;
        }
        const size_t width = utf8CharacterLength(lineText, revealedBytes);
        shownText.append(lineText, revealedBytes, width);
        revealedBytes += width;
        label->setString(shownText);
    }

    void tapped(const std::shared_ptr<Conversation>& self) {
        EffectSound::play(EffectSound::kClick);
        if (revealing) {
            revealing = false;
            label->setString(lineText);
            return;
        }
        if (++current < lines.size()) return showLine();
        finish(self);
    }

    void finish(const std::shared_ptr<Conversation>& self) {
        using namespace engine;
        // One end per window: a tap during the fade-out must not end it again.
        next->setTouchEnabled(false);
        root->runAction(
            Sequence::create({FadeOut::create(BossKaiwa::kFadeOutSeconds), CallFunc::create([self] {
                                  // Removing the root ends this very action: keep what the call
                                  // needs.
                                  RefPtr<Node> keep(self->root);
                                  auto callback = self->onEnd;
                                  self->root->unschedule(BossKaiwa::kRevealKey);
                                  self->root->removeFromParent();
                                  if (callback) callback();
                              })}));
    }
};

}  // namespace

void BossKaiwa::install() {
    BossConversationsWindow::install(&BossKaiwa::open);
    BossConversations::install();
}

bool BossKaiwa::open(engine::Node* parent, int order, std::vector<BossLine> lines,
                     const std::string& bossName, const BossConversationsWindow::Callback& onEnd) {
    using namespace engine;
    if (lines.empty() || !parent) return false;
    auto nodes = ui::LayoutNodes::load(kLayout);
    auto* background = nodes.require("Panel_bg");
    auto* boss = nodes.require("Panel_bg/kaiwa_boss");
    auto* name = nodes.require<ui::Text>("Panel_bg/kaiwa_boss/txt_name");
    auto* player = nodes.require("Panel_bg/kaiwa_player");
    auto* model = nodes.require<ui::Text>("Panel_bg/txt_msg");
    auto* next = nodes.require<ui::Button>("Panel_bg/btn_next");
    RefPtr<Label> label = model ? KaiwaDialog::labelLike(*model) : nullptr;
    if (!nodes.report() || !label) return false;

    RefPtr<Node> root = nodes.root();
    root->setOpacity(0);
    if (auto* backdrop = dynamic_cast<ui::Widget*>(background)) backdrop->setModal(true);
    name->setString(bossName);
    model->removeFromParent();
    background->addChild(label);

    auto conversation = std::make_shared<Conversation>();
    conversation->lines = std::move(lines);
    conversation->label = label;
    conversation->root = root.get();
    conversation->boss = boss;
    conversation->player = player;
    conversation->next = next;
    conversation->onEnd = onEnd;
    root->schedule([conversation](float) { conversation->tick(); }, kRevealKey, kRevealInterval);
    next->addTouchEventListener([conversation](Ref*, ui::TouchEventType type) {
        if (type == ui::TouchEventType::ENDED) conversation->tapped(conversation);
    });
    next->setTouchEnabled(false);
    const bool playerSpeaks = conversation->lines.front().chara == kPlayerSpeaker;
    boss->setVisible(!playerSpeaks);
    player->setVisible(playerSpeaks);
    showFaceOf(player, conversation->lines.front().msg);

    parent->addChild(root, order);
    root->runAction(
        Sequence::create({FadeIn::create(kFadeInSeconds), CallFunc::create([conversation] {
                              conversation->next->setTouchEnabled(true);
                              conversation->showLine();
                              Whiteout::getInstance()->removeLoading();
                          })}));
    return true;
}
