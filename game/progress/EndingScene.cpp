#include "game/progress/EndingScene.h"

#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/io/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutNodes.h"
#include "game/battle/GameSceneRoutes.h"
#include "game/platform/NativeSupport.h"
#include "game/rules/SavedKeys.h"
#include "game/ui/WaitingMark.h"

namespace {

using engine::RefPtr;
using engine::ui::Button;

engine::KeyValueStore& store() { return engine::KeyValueStore::shared(); }
bool musicOff() { return store().getBool(keys::bgm_off, false); }

void bindTouchEnd(Button* button, void (EndingScene::*handler)(), EndingScene* scene) {
    button->setPressedActionEnabled(true);
    button->addTouchEventListener([scene, handler](engine::Ref*, engine::ui::TouchEventType type) {
        if (type == engine::ui::TouchEventType::ENDED) (scene->*handler)();
    });
}

}  // namespace

RefPtr<engine::Scene> EndingScene::createScene() {
    auto layer = EndingScene::create();
    auto scene = engine::Scene::create();
    if (!scene || !layer) return nullptr;
    scene->setName(kSceneName);
    scene->addChild(layer);
    return scene;
}

RefPtr<EndingScene> EndingScene::create() { return engine::makeRef<EndingScene>(); }

bool EndingScene::init() {
    if (!engine::Layer::init()) return false;
    engine::ui::LayoutNodes nodes = engine::ui::LayoutNodes::load(kLayout);
    panelBg_ = nodes.require("Panel_bg");
    panelMain_ = nodes.require("Panel_main");
    panelUi_ = nodes.require("Panel_ui");
    picture_ = nodes.require("Panel_bg/bg");
    message_ = nodes.require("Panel_main/Panel_msg");
    restartButton_ = nodes.require<Button>("Panel_ui/btn_restart");
    reviewButton_ = nodes.require<Button>("Panel_ui/btn_review");
    if (!nodes.report()) return false;
    addChild(nodes.root());

    panelUi_->setVisible(false);
    // The opening in the dark and the picture's steps are timed: a mark runs until the text comes.
    if (auto mark = WaitingMark::create({246, 213, 122, 255})) {
        mark->setPosition(kWaitingMarkPosition);
        waitingMark_ = mark.get();
        addChild(std::move(mark), 1);
    }
    message_->setPosition(message_->getPositionX(), -message_->getContentSize().height);
    bindTouchEnd(restartButton_, &EndingScene::onRestart, this);
    bindTouchEnd(reviewButton_, &EndingScene::onReview, this);
    // Shown, the buttons still wait for the end of their fade-in.
    restartButton_->setTouchEnabled(false);
    reviewButton_->setTouchEnabled(false);

    elapsed_ = 0;
    scheduleUpdate();
    if (store().getBool(keys::device_ipad, false)) setPosition(kTabletShift, 0);
    return true;
}

void EndingScene::update(float dt) {
    elapsed_ += dt;
    if (elapsed_ < kStartSeconds) return;
    unscheduleUpdate();
    startClosing();
}

void EndingScene::startClosing() {
    // The restart faded the music to silence; the volume comes back even with
    // music off, so that music turned on later in the settings is heard.
    auto& audio = engine::AudioEngine::instance();
    audio.setBackgroundMusicVolume(1.0f);
    if (!musicOff()) audio.playBackgroundMusic(kEndingMusic, false);

    std::vector<RefPtr<engine::FiniteTimeAction>> steps;
    engine::Node* picture = picture_;
    for (int step = 1; step <= kPictureSteps; ++step) {
        const auto opacity = static_cast<uint8_t>(255 * step / kPictureSteps);
        steps.push_back(engine::DelayTime::create(kPictureStepSeconds));
        steps.push_back(
            engine::CallFunc::create([picture, opacity] { picture->setOpacity(opacity); }));
    }
    steps.push_back(engine::CallFunc::create([this] { scrollMessage(); }));
    picture_->runAction(engine::Sequence::create(std::move(steps)));
}

void EndingScene::scrollMessage() {
    if (waitingMark_) {
        waitingMark_->runAction(engine::Sequence::create(
            {engine::FadeOut::create(kMarkFadeSeconds), engine::RemoveSelf::create()}));
        waitingMark_ = nullptr;
    }
    message_->runAction(engine::Sequence::create(
        {engine::MoveTo::create(kScrollSeconds, {message_->getPositionX(), 0}),
         engine::CallFunc::create([this] { showButtons(); })}));
}

void EndingScene::showButtons() {
    // The last screen waits for the player with music: the closing loop follows the ending's own.
    schedule(
        [this](float) {
            auto& audio = engine::AudioEngine::instance();
            if (audio.isBackgroundMusicPlaying()) return;
            unschedule(kClosingLoopKey);
            if (!musicOff()) audio.playBackgroundMusic(kClosingLoop, true);
        },
        kClosingLoopKey, kMusicCheckSeconds);
    panelUi_->setOpacity(0);
    panelUi_->setVisible(true);
    panelUi_->runAction(engine::Sequence::create(
        {engine::FadeIn::create(kButtonsFadeSeconds), engine::CallFunc::create([this] {
             restartButton_->setTouchEnabled(true);
             reviewButton_->setTouchEnabled(true);
         })}));
}

void EndingScene::onRestart() {
    restartButton_->setTouchEnabled(false);
    unschedule(kClosingLoopKey);
    store().setBool(keys::restart_prestage, false);
    store().flush();
    if (!musicOff()) engine::AudioEngine::instance().playBackgroundMusic(kMainTheme, true);
    GameSceneRoutes::toEyeCatch();
}

void EndingScene::onReview() { NativeSupport::getInstance()->openReview(); }
