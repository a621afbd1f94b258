#include "game/ui/SaveNotice.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/core/Director.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Scene.h"
#include "engine/io/KeyValueStore.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"

namespace {

// Over every layer of the game: the strip takes no touches, so nothing under it is blocked.
constexpr int kZOrder = 0x7fffff00;
// The look of the game's other passing notices (the promo-code notice).
constexpr const char* kFont = "main.ttf";
constexpr float kFontSize = 26;
constexpr float kTextWidth = 600;
constexpr float kPadding = 12;
const engine::Color3B kBackground{20, 24, 48};
constexpr uint8_t kBackgroundOpacity = 220;
// Just below the top bar, clear of the head counter.
constexpr float kTopEdge = 1136 - 120;
constexpr float kFadeSeconds = 0.3f;
// A strip with less time left than this is not worth moving to the next scene.
constexpr float kShortestCarry = 1.0f;

class NoticeStrip : public engine::ui::Panel {
public:
    static engine::RefPtr<NoticeStrip> create(const std::string& text, float seconds) {
        auto strip = engine::makeRef<NoticeStrip>();
        if (strip) strip->build(text, seconds);
        return strip;
    }

    const std::string& text() const { return text_; }
    // Taken away on purpose (replaced or dismissed): nothing to move on.
    void retire() { retired_ = true; }

    void onEnter() override {
        Panel::onEnter();
        scheduleUpdate();
    }

    void update(float dt) override { remaining_ -= dt; }

    void onExit() override {
        Panel::onExit();
        if (retired_ || remaining_ < kShortestCarry) return;
        // Its scene is going: show the rest of it on whichever scene runs next.
        retired_ = true;
        std::string text = text_;
        float remaining = remaining_;
        engine::MainThreadQueue::instance().post([text, remaining] {
            engine::Director* director = engine::Director::getInstance();
            engine::Scene* scene = director->getRunningScene();
            if (scene && scene->isTransition())
                scene = static_cast<engine::TransitionScene*>(scene)->incoming();
            if (scene && !scene->getChildByName(SaveNotice::kNodeName))
                SaveNotice::show(text, remaining);
        });
    }

private:
    void build(const std::string& text, float seconds) {
        text_ = text;
        remaining_ = seconds;
        setName(SaveNotice::kNodeName);
        setBackgroundColor(kBackground);
        setBackgroundColorOpacity(kBackgroundOpacity);

        auto label = engine::ui::Text::create(text, kFont, kFontSize);
        label->setTextColor({255, 255, 255, 255});
        label->setTextHorizontalAlignment(engine::TextHAlignment::CENTER);
        label->setTextVerticalAlignment(engine::TextVAlignment::CENTER);
        label->setTextAreaSize({kTextWidth, 0});
        const float height = label->getContentSize().height + 2 * kPadding;
        const float width = engine::Director::kDesignSize.width;
        setContentSize({width, height});
        setPosition(0, kTopEdge - height);
        label->setAnchorPoint({0.5f, 0.5f});
        label->setPosition(width / 2, height / 2);
        addChild(label);

        runAction(engine::Sequence::create(
            {engine::DelayTime::create(std::max(0.0f, seconds - kFadeSeconds)),
             engine::FadeOut::create(kFadeSeconds), engine::CallFunc::create([this] { retire(); }),
             engine::RemoveSelf::create()}));
    }

    std::string text_;
    float remaining_ = 0;
    bool retired_ = false;
};

// The scene a strip goes on: the running one, or the one a transition brings in.
engine::Scene* stripHost() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene && scene->isTransition())
        scene = static_cast<engine::TransitionScene*>(scene)->incoming();
    return scene;
}

NoticeStrip* shownStrip() {
    engine::Scene* scene = stripHost();
    return scene ? dynamic_cast<NoticeStrip*>(scene->getChildByName(SaveNotice::kNodeName))
                 : nullptr;
}

// The player is shown where to look: a full path, whatever folder the store was given.
std::string fullPath(const std::string& path) {
    std::error_code error;
    std::filesystem::path full = std::filesystem::absolute(path, error);
    return error ? path : full.lexically_normal().string();
}

}  // namespace

void SaveNotice::watch(engine::KeyValueStore& store) {
    store.setFlushObserver([reported = false](const engine::KeyValueStore& flushed,
                                              bool saved) mutable {
        if (saved) {
            if (reported) dismiss(kSaveFailedText);
            reported = false;
            return;
        }
        if (reported) return;
        reported = true;
        std::fprintf(stderr,
                     "kubikatana: the game could not be saved (%s); the progress stays in memory "
                     "and is saved again at the next save point\n",
                     flushed.lastError().c_str());
        show(kSaveFailedText, kSaveFailedSeconds);
    });
}

std::string SaveNotice::damagedLoadText(const engine::KeyValueStore& store) {
    if (!store.recovered()) return {};
    std::string text = store.loadedFrom().empty() ? kNewGameText : kOtherCopyText;
    for (const std::string& path : store.setAsideFiles())
        text.append(1, '\n').append(fullPath(path));
    return text;
}

void SaveNotice::reportLoad(const engine::KeyValueStore& store) {
    std::string text = damagedLoadText(store);
    if (!text.empty()) show(text, kDamagedSeconds);
}

void SaveNotice::show(const std::string& text, float seconds) {
    engine::Scene* host = stripHost();
    if (!host) return;
    if (NoticeStrip* old = shownStrip()) {
        old->retire();
        old->removeFromParent();
    }
    if (auto strip = NoticeStrip::create(text, seconds)) host->addChild(strip, kZOrder);
}

void SaveNotice::dismiss(const std::string& text) {
    NoticeStrip* strip = shownStrip();
    if (!strip || strip->text() != text) return;
    strip->retire();
    strip->removeFromParent();
}
