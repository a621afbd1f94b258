/*
 * Keeps the head count and the stage in memory as the working copy and draws them on nodes lent by
 * the scene last bound. getInstance loads both values, setInitScene binds the nodes, and setStage
 * must follow for the picture. setMoney changes the count at once and the text a moment later.
 * Heads in flight are held apart from the count, and the mark taken at the credit decides at
 * landing whether they still belong to the present reading.
 */
#include "game/ui/TopBarLayer.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Director.h"
#include "engine/core/EaseActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/io/KeyValueStore.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/TextBMFont.h"
#include "game/rules/OssanController.h"
#include "game/rules/SavedKeys.h"
#include "game/ui/EffectSound.h"
#include "game/ui/TabRequest.h"

TopBarLayer* TopBarLayer::m_mySingleton = nullptr;
uint64_t TopBarLayer::readings_ = 0;

namespace {
constexpr float kStretchSeconds = 0.01f;
constexpr float kSettleSeconds = 0.5f;
constexpr float kSettlePeriod = 5.0f;

engine::KeyValueStore& store() { return engine::KeyValueStore::shared(); }

// The parts of the bar; the settings button and the panel it sits on are
// needed, the counter and the stage picture are shown when they are there.
struct BarNodes {
    engine::ui::Panel* panel;
    engine::ui::Button* settings;
    engine::Node* money;
    engine::Node* stage;
};

// requireNodes and setInitScene share this lookup, so the check and the binding ask for the same
// nodes. The values must stay in the field order of BarNodes.
BarNodes findBarNodes(engine::ui::LayoutNodes& topBar) {
    return {topBar.require<engine::ui::Panel>("Panel_bg"),
            topBar.require<engine::ui::Button>("Panel_bg/btn_config"),
            topBar.find("Panel_bg/txt_money"), topBar.find("Panel_bg/img_stage")};
}
}  // namespace

TopBarLayer* TopBarLayer::getInstance() {
    if (!m_mySingleton) {
        m_mySingleton = new TopBarLayer();
        m_mySingleton->retain();
        m_mySingleton->init();
    }
    return m_mySingleton;
}

void TopBarLayer::destroyInstance() {
    if (!m_mySingleton) return;
    TopBarLayer* gone = m_mySingleton;
    m_mySingleton = nullptr;
    gone->release();
}

bool TopBarLayer::init() {
    // The stored total already holds any heads still in flight.
    ++readings_;
    inFlight_ = 0;
    money_ = store().getDouble(keys::money, 0.0);
    // A stored 0 becomes 1 and a stored 12 becomes 9.
    stage_ = std::clamp(store().getInt(keys::now_stage, kFirstStage), kFirstStage, kLastStage);
    return true;
}

void TopBarLayer::reset() {
    init();
    refreshMoneyText();
    setStage();
}

void TopBarLayer::requireNodes(engine::ui::LayoutNodes& topBar) { findBarNodes(topBar); }

bool TopBarLayer::setInitScene(engine::Node* topBar) {
    engine::ui::LayoutNodes nodes(topBar, "top bar");
    const BarNodes found = findBarNodes(nodes);
    if (!nodes.report()) {
        // A refused node also drops the previous scene's nodes, so later calls skip drawing
        // instead of changing a bar no longer in use.
        moneyText_ = nullptr;
        stagePicture_ = nullptr;
        return false;
    }
    engine::ui::Panel* panel = found.panel;
    panel->setTouchEnabled(true);
    panel->setSwallowTouches(true);

    moneyText_ = found.money;
    // A refresh queued on the previous scene's counter may never run; left true, the flag would
    // mute the first heads counted here.
    soundPending_ = false;
    refreshMoneyText();

    engine::ui::Button* settings = found.settings;
    settings->setTouchEnabled(true);
    settings->setPressedActionEnabled(true);
    settings->addTouchEventListener([](engine::Ref*, engine::ui::TouchEventType type) {
        if (type == engine::ui::TouchEventType::ENDED) TabRequest::send(kSettingsTab);
    });

    stagePicture_ = found.stage;
    return true;
}

std::string TopBarLayer::moneyText() const {
    return OssanController::numformat(money_, false) + "k";
}

void TopBarLayer::refreshMoneyText() {
    if (auto* text = dynamic_cast<engine::ui::TextBMFont*>(moneyText_.get()))
        text->setString(moneyText());
}

void TopBarLayer::setMoney(double delta) {
    money_ += delta;
    if (moneyText_) {
        using namespace engine;
        // The refresh reads the instance at its own moment: the count may have
        // moved again, and a test may have thrown the instance away.
        auto refresh = CallFunc::create([] {
            if (!m_mySingleton) return;
            m_mySingleton->refreshMoneyText();
            m_mySingleton->soundPending_ = false;
        });
        // The text changes at the peak of the stretch, 0.01 s in, and the counter settles to its
        // normal height over the next 0.5 s.
        moneyText_->runAction(Sequence::create(
            {ScaleTo::create(kStretchSeconds, 1.0f, 2.0f), refresh,
             EaseElasticOut::create(ScaleTo::create(kSettleSeconds, 1.0f, 1.0f), kSettlePeriod)}));
    }
    // Marked pending only when play returns true, so a sound that did not start is tried again by
    // the next call.
    if (!soundPending_ && EffectSound::play(kHeadsSound)) soundPending_ = true;
}

void TopBarLayer::saveUserDefault() {
    storeMoney();
    store().flush();
}

void TopBarLayer::storeMoney() { store().setDouble(keys::money, getStoredMoney()); }

uint64_t TopBarLayer::creditInFlight(double heads) {
    inFlight_ += heads;
    return readings_;
}

void TopBarLayer::landInFlight(double heads, uint64_t mark, bool shown) {
    TopBarLayer* bar = m_mySingleton;
    // With 100 heads and 5 credited, the store holds 105. A reset reads 105 and raises readings_,
    // so landing the 5 with the old mark would show 110 and leave -5 in flight.
    if (!bar || mark != readings_) return;
    // Moved from one sum to the other, 100 + 5 becoming 105 + 0, so getStoredMoney gives the same
    // total before and after.
    bar->inFlight_ -= heads;
    if (shown)
        bar->setMoney(heads);
    else
        bar->money_ += heads;
}

void TopBarLayer::setStage() {
    if (!stagePicture_) return;
    // Ten characters, at most eleven for an int, four for the ending and the NUL make 26, so no
    // stage number is cut.
    char file[32];
    std::snprintf(file, sizeof file, kStagePicture, stage_);
    if (auto* sprite = dynamic_cast<engine::Sprite*>(stagePicture_.get()))
        sprite->setTexture(file);
    else if (auto* image = dynamic_cast<engine::ui::ImageView*>(stagePicture_.get()))
        image->loadTexture(file);
}

void TopBarLayer::nextStage() {
    ++stage_;
    store().setInt(keys::now_stage, stage_);
    store().flush();
}

void TopBarLayer::resetStage(int stage) {
    stage_ = stage;
    store().setInt(keys::now_stage, stage_);
    store().flush();
    setStage();
}
