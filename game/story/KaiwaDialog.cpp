#include "game/story/KaiwaDialog.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/io/KeyValueStore.h"
#include "engine/render/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutNodes.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "game/rules/JsonReader.h"
#include "game/story/Utf8Reveal.h"
#include "game/ui/EffectSound.h"

// What the window's handlers own. They live in nodes under root, so the raw
// node pointers cannot outlive them.
struct KaiwaDialog::Window {
    Instance instance;
    int id;
    int first;
    int count;
    Lines lines;
    engine::Node* root;
    engine::Node* speakerWindow;
    engine::Node* player;
    engine::ui::Button* next;
    Callback writeWithEnd;
    Callback onEnd;
};

namespace {

engine::KeyValueStore& store() { return engine::KeyValueStore::shared(); }

}  // namespace

engine::RefPtr<engine::Label> KaiwaDialog::labelLike(const engine::ui::Text& model) {
    auto label =
        engine::Label::createWithTTF("", KaiwaDialog::kFont, model.getFontSize(), {},
                                     engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
    if (!label) return nullptr;
    label->setAnchorPoint(model.getAnchorPoint());
    label->setPosition(model.getPosition());
    label->setTextColor(model.getTextColor());
    label->setAlignment(model.getTextHorizontalAlignment(), model.getTextVerticalAlignment());
    engine::Size size = model.getContentSize();
    label->setContentSize(size);
    label->setDimensions(size.width, size.height);
    label->setLineSpacing(KaiwaDialog::kLineSpacing);
    return label;
}

void KaiwaDialog::open(const Kind& kind, engine::Node* parent, int id, const Callback& writeWithEnd,
                       const Callback& onEnd) {
    using namespace engine;
    markOpened(id);

    auto nodes = ui::LayoutNodes::load(kind.layout);
    auto* background = nodes.require<ui::Panel>("Panel_bg");
    auto* speakerWindow = nodes.require("Panel_bg/window");
    auto* nextButton = nodes.require<ui::Button>("Panel_bg/btn_next");
    auto* model = nodes.require<ui::Text>("Panel_bg/txt_msg");
    auto* player = nodes.require("Panel_bg/kaiwa_player");
    RefPtr<Label> label = model ? labelLike(*model) : nullptr;
    if (!nodes.report() || !label) {
        if (!label && model)
            std::fprintf(stderr, "%s: the font %s does not load\n", kind.layout, kFont);
        finishUnopened(*this, id, writeWithEnd, onEnd);
        return;
    }
    background->setTouchEnabled(true);
    background->setSwallowTouches(true);
    background->setModal(true);
    if (kind.clearBackground) background->setBackgroundColorOpacity(0);
    model->removeFromParent();
    background->addChild(label);
    nextButton->setTouchEnabled(false);

    auto lines = std::make_shared<const nlohmann::json>(JsonReader::parseFile(kind.conversations));
    const auto& entries = JsonReader::items(*lines);
    int count = 0, first = -1;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (JsonReader::readInt(entries[i], "kaiwa_id") != id) continue;
        if (first < 0) first = static_cast<int>(i);
        ++count;
    }
    if (count == 0) return;
    // Lines that do not stand together would run past the end of the file.
    count = std::min(count, static_cast<int>(entries.size()) - first);

    label_ = label;
    currentLine_ = first;
    markPlaying(id);
    store().flush();

    RefPtr<Node> root = nodes.root();
    auto window =
        std::make_shared<Window>(Window{kind.instance, id, first, count, lines, root.get(),
                                        speakerWindow, player, nextButton, writeWithEnd, onEnd});
    showLine(entries[first], *window);
    nextButton->addTouchEventListener([window](Ref*, ui::TouchEventType type) {
        if (type == ui::TouchEventType::ENDED) window->instance()->next(window);
    });
    revealing_ = true;

    root->setOpacity(0);
    parent->addChild(root);
    Instance instance = kind.instance;
    root->schedule([instance](float) { instance()->revealTick(); }, kRevealKey, kRevealInterval);
    root->runAction(
        Sequence::create({FadeIn::create(kFadeInSeconds), DelayTime::create(kFirstTapDelay),
                          CallFunc::create([nextButton] { nextButton->setTouchEnabled(true); })}));
}

void KaiwaDialog::finishUnopened(KaiwaDialog& dialog, int id, const Callback& writeWithEnd,
                                 const Callback& onEnd) {
    dialog.markRead(id);
    if (writeWithEnd) writeWithEnd();
    store().flush();
    if (onEnd) onEnd();
}

void KaiwaDialog::showLine(const nlohmann::json& line, Window& window) {
    lineText_ = JsonReader::readString(line, "msg");
    shownText_.clear();
    revealedBytes_ = 0;
    lineLength_ = static_cast<int>(lineText_.size());
    const bool inWindow = JsonReader::readInt(line, "chara") == kWindowSpeaker;
    window.speakerWindow->setVisible(inWindow);
    window.player->setVisible(!inWindow);
}

void KaiwaDialog::revealTick() {
    if (!revealing_) return;
    if (shownText_.size() >= lineText_.size()) {
        revealing_ = false;
        return;
    }
    const size_t offset = static_cast<size_t>(revealedBytes_);
    const size_t width = utf8CharacterLength(lineText_, offset);
    shownText_.append(lineText_, offset, width);
    revealedBytes_ += static_cast<int>(width);
    if (label_) label_->setString(shownText_);
}

void KaiwaDialog::next(const std::shared_ptr<Window>& window) {
    EffectSound::play(EffectSound::kClick);
    if (revealing_) {
        revealing_ = false;
        if (label_) label_->setString(lineText_);
        return;
    }
    ++currentLine_;
    const auto& entries = JsonReader::items(*window->lines);
    if (currentLine_ - window->first < window->count &&
        currentLine_ < static_cast<int>(entries.size())) {
        if (label_) label_->setString("");
        showLine(entries[currentLine_], *window);
        revealing_ = true;
        return;
    }
    finish(window);
}

void KaiwaDialog::finish(const std::shared_ptr<Window>& window) {
    using namespace engine;
    // One end per window: a tap during the fade-out must not end it again.
    window->next->setTouchEnabled(false);
    markRead(window->id);
    if (window->writeWithEnd) window->writeWithEnd();
    store().flush();

    Node* root = window->root;
    Callback onEnd = window->onEnd;
    root->runAction(
        Sequence::create({FadeOut::create(kFadeOutSeconds), CallFunc::create([root, onEnd] {
                              // Removing the root ends this very action: keep what the call needs.
                              RefPtr<Node> keep(root);
                              Callback callback = onEnd;
                              root->unschedule(kRevealKey);
                              root->removeFromParent();
                              if (callback) callback();
                          })}));
}
