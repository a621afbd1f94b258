#include "game/battle/TapInput.h"

#include <functional>

#include "engine/core/Action.h"
#include "engine/core/Director.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Scene.h"
#include "engine/io/KeyValueStore.h"
#include "engine/render/Sprite.h"
#include "game/battle/FieldHandlers.h"
#include "game/battle/Kougeki.h"
#include "game/battle/Kubi.h"
#include "game/battle/OssanPool.h"
#include "game/battle/Player.h"
#include "game/battle/SlashSound.h"
#include "game/battle/StrikeLoop.h"
#include "game/rules/OssanController.h"
#include "game/rules/SavedKeys.h"
#include "game/skills/ItemBird.h"
#include "game/ui/Battlefield.h"
#include "game/ui/EffectSound.h"
#include "game/ui/TopBarLayer.h"

namespace {

using engine::KeyValueStore;

constexpr const char* kBirdSound = "itembird.mp3";
constexpr const char* kItemBoxPicture = "itembox.png";
constexpr engine::Vec2 kItemBoxOffset{-49, -26};
constexpr float kItemBoxWait = 1.0f;
constexpr float kFadeSeconds = 0.3f;
constexpr float kBirdWait = 0.3f;
constexpr float kBirdGoneWait = 1.0f;
constexpr float kConversationDelay = 1.0f;
constexpr int kTapHeadKind = 1;

KeyValueStore& store() { return KeyValueStore::shared(); }

// A wait and then a call, timed on the layer so that a restart cancels it. A
// lone delay-then-call pair ends exactly on time, where a long sequence could
// round its summed length short of its final call.

// Taps count only while the field's scene is the one running: none while a
// scene change fades, none once another scene has taken over.
bool onRunningScene(Battlefield& field) {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    return running && field.layer().getParent() == running;
}

bool storyFlag(const char* pattern, int conversation) {
    return store().getBool(KeyPattern::format(pattern, conversation), false);
}

}  // namespace

bool TapInput::follow(int touchId) {
    if (trackedTouchId >= 0) {
        if (++rejectedTouches > kRefusalsBeforeReset) trackedTouchId = kNoTouch;
        return false;
    }
    trackedTouchId = touchId;
    rejectedTouches = 0;
    return true;
}

bool TapInput::began(engine::Touch* touch) {
    if (!follow(touch->getId())) return false;
    if (!onRunningScene(field_) || field_.tapLocked) return true;

    engine::Vec2 at = touch->getLocation();
    if (catchItemBird(at)) return true;
    if (!field_.bossMode)
        strikeField(at);
    else
        strikeBoss(at);
    return true;
}

void TapInput::ended(engine::Touch* touch) {
    if (touch->getId() == trackedTouchId) trackedTouchId = kNoTouch;
}

bool TapInput::catchItemBird(engine::Vec2 at) {
    Battlefield& s = field_;
    ItemBird* bird = s.itemBird;
    if (!bird || s.bossMode || s.birdHit || !bird->getBoundingBox().containsPoint(at)) return false;
    s.birdHit = true;
    EffectSound::play(kBirdSound);
    bird->attack();
    s.mainLayout->addChild(Kougeki::createKougeki(bird->getPosition(), {0, 0}, false),
                           Battlefield::kOrderTopBar);

    // The box opens into its prize once it has faded; it stays on the field
    // until the prize is handed out or dropped.
    const engine::Vec2 boxAt = bird->getPosition() + kItemBoxOffset;
    if (auto box = engine::Sprite::create(kItemBoxPicture)) {
        if (s.itemBox) s.itemBox->removeFromParent();  // an earlier box still waiting
        box->setAnchorPoint({0, 1});
        box->setPosition(boxAt);
        box->setFlippedX(bird->direction == ItemBird::kFlyingRight);
        box->runAction(engine::Sequence::create(
            {engine::DelayTime::create(kItemBoxWait), engine::FadeOut::create(kFadeSeconds)}));
        s.itemBox = box.get();
        s.mainLayout->addChild(box, Battlefield::kOrderTopBar);
    }
    const int kind = bird->kind;
    s.afterDelay(kItemBoxWait + kFadeSeconds, [&s, kind, boxAt] { s.drawItemPrize(kind, boxAt); });

    bird->runAction(engine::Sequence::create(
        {engine::DelayTime::create(kBirdWait), engine::FadeOut::create(kFadeSeconds)}));
    engine::RefPtr<ItemBird> heldBird(bird);
    s.afterDelay(kBirdWait + kFadeSeconds + kBirdGoneWait, [&s, heldBird] {
        heldBird->removeFromParent();
        if (s.itemBird == heldBird.get()) s.itemBird = nullptr;
        s.birdTimer = 0;
    });
    return true;
}

void TapInput::strikeField(engine::Vec2 at) {
    Battlefield& s = field_;
    yieldTapHead(at);
    slashSound_.play();
    s.samurai->atack();
    double budget = s.samurai->getAtack(false, true, false);
    strikes_.strikeSoldiers(budget, s.samurai->getCritical());
    if (s.tutorialRunning) advanceTutorial();
}

void TapInput::strikeBoss(engine::Vec2 at) {
    Battlefield& s = field_;
    if (!s.bossFightRunning || !strikes_.bossAlive()) return;
    yieldTapHead(at);
    slashSound_.play();
    s.samurai->atack();
    double damage = s.samurai->getAtack(false, true, false);
    strikes_.strikeBoss(damage, s.samurai->getCritical(), false);
}

void TapInput::yieldTapHead(engine::Vec2 at) {
    if (!field_.tapHeadsOn) return;
    int stage = TopBarLayer::getInstance()->getStage();
    int heads = static_cast<int>(OssanController::getInstance()->headsPerTap(stage));
    field_.mainLayout->addChild(
        Kubi::createKubi(at, Battlefield::kHeadCounter, kTapHeadKind, heads),
        Battlefield::kOrderEffects);
}

void TapInput::advanceTutorial() {
    Battlefield& s = field_;
    double heads = TopBarLayer::getInstance()->getMoney();
    auto openLater = [&s](int conversation) {
        s.afterDelay(kConversationDelay, [&s, conversation] { s.kaiwa(conversation); });
    };
    if (storyFlag(keys::story_end, 2) && !storyFlag(keys::story_start, 3)) {
        // From this tap the conversation counts as open, so a restart before
        // its window comes opens it instead of leaving an empty field for good;
        // the flush of the soldiers' count carries it.
        store().setBool(KeyPattern::format(keys::story_start, 3), true);
        store().setBool(keys::tutorial_kaiwa_tyu, true);
        store().setInt(keys::tutorial_kaiwa_tyu_id, 3);
        OssanController::getInstance()->set_enemy_cnt(0);
        FieldHandlers::removeSpotlight(false);
        openLater(3);
    } else if (storyFlag(keys::story_end, 3) && !storyFlag(keys::story_start, 4) && heads >= 50) {
        s.kaiwa(4);
    } else if (storyFlag(keys::story_end, 5) && !storyFlag(keys::story_start, 6) && heads >= 99) {
        s.kaiwa(6);
    } else if (storyFlag(keys::story_end, 7) && !storyFlag(keys::story_start, 8) && heads >= 100) {
        s.kaiwa(8);
    }
}
