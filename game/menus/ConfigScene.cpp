#include "game/menus/ConfigScene.h"

#include <string>
#include <utility>

#include "engine/audio/AudioEngine.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/io/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutNodes.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"
#include "game/menus/SaveTransfer.h"
#include "game/platform/NativeSupport.h"
#include "game/rules/SavedKeys.h"
#include "game/story/AsobikataLayer.h"
#include "game/ui/EffectSound.h"

namespace {

using engine::Node;
using engine::RefPtr;
using engine::ui::Button;
using engine::ui::TouchEventType;

constexpr engine::Vec2 kAboveScreen{0, 1136};
constexpr float kFadeInSeconds = 0.1f;
constexpr float kDropInSeconds = 0.3f;
// A switch is titled with what a tap does.
constexpr const char* kTurnOn = "ON";
constexpr const char* kTurnOff = "OFF";

constexpr const char* kSwitchPaths[] = {"bg1/btn_bgm", "bg1/btn_se", "bg4/btn_tisibuki"};

// Everything the panel looks up, asked for once: a damaged layout opens no
// panel and is named on stderr.
bool holdsPanelNodes(Node* main) {
    engine::ui::LayoutNodes nodes(main, ConfigScene::kLayout);
    nodes.require<engine::ui::Widget>("Panel_scroll");
    nodes.require<engine::ui::Widget>("Panel_scroll/Panel_ui");
    nodes.require<engine::ui::ScrollView>("Panel_scroll/Panel_ui/ScrollView");
    return nodes.report();
}

bool holdsContentNodes(Node* content) {
    engine::ui::LayoutNodes nodes(content, ConfigScene::kContentLayout);
    for (const char* path : kSwitchPaths) nodes.require<Button>(path);
    nodes.require<Button>("bg2/btn_tokuten");
    nodes.require<Button>("bg3/btn_play");
    nodes.require("bg5");
    nodes.require<Button>("bg5/btn_restart");
    nodes.require<Button>("bg6/btn_export");
    nodes.require<Button>("bg6/btn_import");
    return nodes.report();
}

std::string topicRow(int topic) { return "Panel_bg/bg" + std::to_string(topic) + "/btn_view"; }

bool holdsTopicNodes(engine::ui::LayoutNodes& nodes) {
    nodes.require<engine::ui::Widget>("Panel_bg");
    nodes.require<Button>("Panel_bg/btn_back");
    for (int topic = 1; topic <= ConfigScene::kTopics; ++topic)
        nodes.require<Button>(topicRow(topic));
    return nodes.report();
}

engine::KeyValueStore& store() { return engine::KeyValueStore::shared(); }

void setTouchable(engine::ui::Widget* widget, bool touchable) {
    widget->setTouchEnabled(touchable);
}

}  // namespace

const std::array<ConfigScene::Switch, 3> ConfigScene::kSwitches = {{
    {"btn_bgm", keys::bgm_off, true},
    {"btn_se", keys::se_off, false},
    {"btn_tisibuki", keys::tisibuki_off, false},
}};

RefPtr<ConfigScene> ConfigScene::create() { return engine::makeRef<ConfigScene>(); }

ConfigScene::~ConfigScene() {
    if (main_) main_->removeFromParent();
}

Node* ConfigScene::getTopics() const { return ui_ ? ui_->getChildByName(kTopicsName) : nullptr; }

bool ConfigScene::init() {
    if (!Layer::init()) return false;
    main_ = engine::ui::loadLayout(kLayout);
    if (!main_ || !holdsPanelNodes(main_.get())) return false;
    RefPtr<Node> content = engine::ui::loadLayout(kContentLayout);
    if (!content || !holdsContentNodes(content.get())) return false;
    // The topic list is loaded only on a tap; a damaged one is found here, before the panel opens.
    engine::ui::LayoutNodes topics = engine::ui::LayoutNodes::load(kTopicsLayout);
    if (!holdsTopicNodes(topics)) return false;

    main_->setName("main");
    main_->setOpacity(0);
    addChild(main_);
    content->setName(kContentName);
    content_ = content.get();

    scroll_ = main_->getChildByName("Panel_scroll");
    ui_ = scroll_->getChildByName("Panel_ui");
    static_cast<engine::ui::Widget*>(ui_)->setSwallowTouches(false);
    scrollView_ = ui_->getChildByName<engine::ui::ScrollView>("ScrollView");
    scrollView_->getInnerContainer()->addChild(std::move(content));
    scrollView_->setInnerContainerSize(content_->getContentSize());
    scrollView_->setInertiaScrollEnabled(false);

    for (size_t i = 0; i < kSwitches.size(); ++i)
        switches_[i] =
            engine::ui::LayoutNodes(content_, kContentLayout).find<Button>(kSwitchPaths[i]);
    tokuten_ = content_->getChildByName("bg2")->getChildByName<Button>("btn_tokuten");
    play_ = content_->getChildByName("bg3")->getChildByName<Button>("btn_play");
    Node* transfer = content_->getChildByName("bg6");
    exportSave_ = transfer->getChildByName<Button>("btn_export");
    importSave_ = transfer->getChildByName<Button>("btn_import");

    scroll_->setPosition(kAboveScreen);
    scheduleUpdate();
    return true;
}

void ConfigScene::update(float) {
    if (entered_) return;
    entered_ = true;
    main_->runAction(engine::FadeIn::create(kFadeInSeconds));

    for (size_t i = 0; i < kSwitches.size(); ++i) {
        Button* button = switches_[i];
        button->setPressedActionEnabled(true);
        button->addTouchEventListener([this, i](engine::Ref*, TouchEventType type) {
            if (type == TouchEventType::ENDED) onSwitch(i);
        });
        showSwitch(button, store().getBool(kSwitches[i].key, false));
    }

    tokuten_->setPressedActionEnabled(true);
    tokuten_->addTouchEventListener([](engine::Ref*, TouchEventType type) {
        if (type == TouchEventType::ENDED) NativeSupport::getInstance()->openReview();
    });

    play_->setPressedActionEnabled(true);
    play_->addTouchEventListener([this](engine::Ref*, TouchEventType type) {
        if (type == TouchEventType::ENDED) onPlay();
    });

    const std::pair<Button*, SaveTransfer::Kind> transfers[] = {
        {exportSave_, SaveTransfer::Kind::Export},
        {importSave_, SaveTransfer::Kind::Import}};
    for (const auto& transfer : transfers) {
        const SaveTransfer::Kind kind = transfer.second;
        transfer.first->setPressedActionEnabled(true);
        transfer.first->addTouchEventListener([kind](engine::Ref*, TouchEventType type) {
            if (type != TouchEventType::ENDED) return;
            EffectSound::play(EffectSound::kClick);
            SaveTransfer::open(kind);
        });
    }

    content_->getChildByName("bg5")->setVisible(false);
    // A host that cannot carry a saved game elsewhere (the phone) has no transfer row.
    content_->getChildByName("bg6")->setVisible(SaveTransfer::available());

    scroll_->runAction(engine::MoveTo::create(kDropInSeconds, {0, 0}));
    unscheduleUpdate();
}

void ConfigScene::showSwitch(Button* button, bool featureOff) {
    button->setBright(!featureOff);
    button->setTitleText(featureOff ? kTurnOn : kTurnOff);
}

void ConfigScene::onSwitch(size_t index) {
    const Switch& which = kSwitches[index];
    Button* button = switches_[index];
    // Read before the change: turning effects off still clicks, turning them on is silent.
    EffectSound::play(EffectSound::kClick);
    const bool featureOff = button->isBright();
    showSwitch(button, featureOff);
    store().setBool(which.key, featureOff);
    if (which.music) {
        auto& audio = engine::AudioEngine::instance();
        if (featureOff) {
            audio.stopBackgroundMusic();
        } else {
            audio.playBackgroundMusic(kMainTheme, true);
        }
    }
    store().flush();
}

void ConfigScene::onPlay() {
    setTouchable(play_, false);
    EffectSound::play(EffectSound::kClick);
    show_asobikata();
}

void ConfigScene::show_asobikata() {
    engine::ui::LayoutNodes nodes = engine::ui::LayoutNodes::load(kTopicsLayout);
    if (!holdsTopicNodes(nodes)) {
        setTouchable(play_, true);
        return;
    }
    RefPtr<Node> topics = nodes.root();
    topics->setName(kTopicsName);
    topics->setPosition(kAboveScreen);
    Node* layer = topics.get();
    ui_->addChild(std::move(topics));

    Button* back = nodes.find<Button>("Panel_bg/btn_back");
    back->addTouchEventListener([this, layer, back](engine::Ref*, TouchEventType type) {
        if (type == TouchEventType::ENDED) onTopicsBack(layer, back);
    });
    for (int topic = 1; topic <= kTopics; ++topic) {
        Button* view = nodes.find<Button>(topicRow(topic));
        view->setTag(topic);
        view->addTouchEventListener([this, view](engine::Ref*, TouchEventType type) {
            if (type == TouchEventType::ENDED) onTopic(view);
        });
    }
    layer->runAction(engine::Sequence::create(
        {engine::MoveTo::create(kTopicsSlideSeconds, {0, 0}),
         engine::CallFunc::create([this] { setTouchable(play_, true); })}));
}

void ConfigScene::onTopic(Button* view) {
    setTouchable(view, false);
    EffectSound::play(EffectSound::kClick);
    // The page may close after the topic list has gone: the button is kept for the callback.
    RefPtr<Button> keep(view);
    AsobikataLayer::getInstance()->openAsobikata(this, view->getTag(),
                                                 [keep] { setTouchable(keep.get(), true); });
}

void ConfigScene::onTopicsBack(Node* topics, Button* back) {
    EffectSound::play(EffectSound::kClick);
    topics->runAction(
        engine::Sequence::create({engine::MoveTo::create(kTopicsSlideSeconds, kAboveScreen),
                                  engine::CallFunc::create([topics, back] {
                                      // Removing the list ends this very action: keep what the call
                                      // needs.
                                      RefPtr<Node> keep(topics);
                                      setTouchable(back, false);
                                      topics->removeFromParent();
                                  })}));
}
