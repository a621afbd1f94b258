#include "game/battle/FrameLoop.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Action.h"
#include "engine/core/Director.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Scene.h"
#include "engine/io/KeyValueStore.h"
#include "engine/ui/LayoutNodes.h"
#include "engine/ui/Text.h"
#include "game/battle/BossTarget.h"
#include "game/battle/Ossan.h"
#include "game/battle/OssanPool.h"
#include "game/battle/Player.h"
#include "game/battle/SlashSound.h"
#include "game/battle/StageBanner.h"
#include "game/battle/StrikeLoop.h"
#include "game/platform/BannerAdService.h"
#include "game/platform/PurchaseRecovery.h"
#include "game/rules/OssanController.h"
#include "game/rules/SavedKeys.h"
#include "game/skills/ItemBird.h"
#include "game/ui/Battlefield.h"
#include "game/ui/HeadsCheckpoint.h"
#include "game/ui/TopBarLayer.h"

namespace {

using engine::KeyValueStore;

constexpr const char* kBannerPlacement = "home";
constexpr const char* kInfoLayout = "InfoLayer.csb";
constexpr engine::Vec2 kTickerHome{648, 1030};
constexpr engine::Vec2 kTickerTravel{-1000, 0};
constexpr float kTickerSeconds = 20;
constexpr float kTutorialConversationDelay = 1.0f;
constexpr int kSecondConversation = 2;

// The notice that a promo code waits until the tutorial is over.
constexpr float kInfoWait = 1.0f;
constexpr float kInfoSlideSeconds = 0.5f;
constexpr float kInfoShowSeconds = 2.5f;
constexpr engine::Vec2 kInfoSlide{0, -100};

KeyValueStore& store() { return KeyValueStore::shared(); }

OssanPool& pool() { return *OssanPool::current(); }

}  // namespace

void FrameLoop::step(float dt) {
    saveHeadsDuringPlay(dt);
    runStartupBlock(dt);
    if (holdForBanner(dt)) return;

    double remaining2 = -1;
    if (!field_.bossMode)
        remaining2 = spawnSoldiers(dt);
    else
        runBossClock(dt);

    if (field_.fightersActive && !strikeWithFighters()) return;
    Battlefield& s = field_;
    if (!strikeWithShadow(s.shadow1, s.samurai, s.shadowStrikeTimer, s.shadowStrikeInterval, 8, dt))
        return;
    if (!strikeWithShadow(s.shadow2, s.ninja, s.shadow2StrikeTimer, s.shadow2StrikeInterval, 4, dt))
        return;

    double remaining = -1;
    if (!field_.tutorialRunning) remaining = timeItemBirds(dt, remaining2);
    moveTicker(remaining);
    checkPromoCode();
}

// A crash of the process loses at most the heads of the last period.
void FrameLoop::saveHeadsDuringPlay(float dt) {
    headsSaveTimer_ += dt;
    if (headsSaveTimer_ < HeadsCheckpoint::kPlaySeconds) return;
    headsSaveTimer_ -= HeadsCheckpoint::kPlaySeconds;
    HeadsCheckpoint::save();
}

void FrameLoop::runStartupBlock(float dt) {
    if (field_.adShown) return;
    field_.adTimer += dt;
    if (field_.adTimer <= kStartupDelay) return;
    field_.adShown = true;
    BannerAdService::shared().show(kBannerPlacement);
    TopBarLayer* topBar = TopBarLayer::getInstance();
    if (PurchaseRecovery::grantPending(store(), topBar->getStoredMoney()) == PaidPack::Heads)
        topBar->setMoney(PurchaseRecovery::kHeadsPerPack);
}

bool FrameLoop::holdForBanner(float dt) {
    if (!field_.stageBannerHold) return false;
    if (field_.stageBannerPending) {
        field_.spawnTimer += dt;
        if (field_.spawnTimer >= kBannerDelay) {
            field_.stageBannerPending = false;
            StageBanner::start(field_);
        }
    }
    return true;
}

double FrameLoop::spawnSoldiers(float dt) {
    Battlefield& s = field_;
    double remaining2 = -1;
    if (!s.bird2Ready && !s.bird2Pending && !s.boss21TicketHeld && !s.itemBird) {
        s.bird2Timer += dt;
        remaining2 = s.bird2Period - s.bird2Timer;
        if (s.bird2Timer >= s.bird2Period) {
            s.bird2Ready = s.bird2Pending = true;
            s.bird2Timer = 0;
        }
    }

    s.spawnTimer += dt;
    if (s.spawnTimer < s.spawnInterval) return remaining2;
    s.spawnTimer -= s.spawnInterval;
    int stage = TopBarLayer::getInstance()->getStage();
    float panelHeight = s.enemyPanel->getContentSize().height;
    for (int attempt = 0; attempt < kSpawnAttempts; ++attempt) {
        Ossan* soldier = pool().createAndGetOssan(stage);
        if (!soldier) continue;
        // A lower soldier stands nearer and is drawn in front.
        s.enemyPanel->addChild(soldier, static_cast<int>(panelHeight - soldier->getPositionY()));
        soldier->restart();
        if (s.tutorialRunning) {
            if (store().getBool(KeyPattern::format(keys::story_end, 1), false) &&
                !store().getBool(KeyPattern::format(keys::story_end, 2), false)) {
                s.layer().runAction(engine::Sequence::create(
                    {engine::DelayTime::create(kTutorialConversationDelay),
                     engine::CallFunc::create([&s] { s.kaiwa(kSecondConversation); })}));
            }
            break;
        }
    }
    return remaining2;
}

void FrameLoop::runBossClock(float dt) {
    Battlefield& s = field_;
    if (pool().get_ochicnt() > 0) pool().clearOssan();
    if (!s.bossFightRunning) return;
    s.bossTickTimer += dt;
    if (s.bossTickTimer >= s.bossTick) {
        s.bossElapsed += s.bossTick;
        s.bossTickTimer -= s.bossTick;
        double left = s.bossTimeLimit - s.bossElapsed;
        int minutes = static_cast<int>(std::floor(left / 60));
        int seconds = static_cast<int>(std::floor(left));
        if (seconds > 59) seconds -= 60 * minutes;
        char text[64];
        std::snprintf(text, sizeof text, "剩余时间： %02d:%02d", minutes, seconds);
        if (s.bossStatusLayer)
            if (auto* clock = s.bossStatusLayer->getChildByName<engine::ui::Text>("txt_jikan"))
                clock->setString(text);
    }
    if (s.bossElapsed >= s.bossTimeLimit) {
        s.bossFightRunning = false;
        s.fightersActive = false;
        engine::Director::getInstance()->getEventDispatcher().dispatchCustomEvent(
            events::boss_lose);
    }
}

bool FrameLoop::strikeWithFighters() {
    if (field_.ninja && !strikeWithFighter(*field_.ninja, false)) return false;
    if (field_.sohei && !strikeWithFighter(*field_.sohei, field_.allCriticalOn)) return false;
    return true;
}

bool FrameLoop::strikeWithFighter(Player& fighter, bool allCritical) {
    if (!fighter.isVisible() || !fighter.isReady()) return true;
    fighter.atack();
    if (field_.bossMode && field_.bossFightRunning) {
        if (!strikes_.bossAlive()) return false;
        double damage = fighter.getAtack(false, true, allCritical);
        strikes_.strikeBoss(damage, fighter.getCritical(), true);
        return true;
    }
    slashSound_.play();
    double budget = fighter.getAtack(false, true, allCritical);
    strikes_.strikeSoldiers(budget, fighter.getCritical());
    return true;
}

bool FrameLoop::strikeWithShadow(Player* shadow, Player* original, double& timer, double interval,
                                 int bonusArtifact, float dt) {
    if (!shadow || !shadow->isVisible() || !original) return true;
    timer += dt;
    if (timer < interval) return true;
    timer -= interval;
    // The shadow's artifact bonus is truncated to whole percent, as every bonus is.
    const OssanController* rules = OssanController::getInstance();
    if (!field_.bossMode) {
        slashSound_.play();
        const double budget =
            rules->withBonus(original->getAtack(false, true, false), {bonusArtifact});
        strikes_.strikeSoldiers(budget, original->getCritical());
        return true;
    }
    if (!field_.bossFightRunning) return true;
    if (!strikes_.bossAlive()) return false;
    slashSound_.play();
    const double damage =
        rules->withBonus(original->getAtack(false, false, false), {bonusArtifact});
    strikes_.strikeBoss(damage, false, false);
    return true;
}

double FrameLoop::timeItemBirds(float dt, double remaining2) {
    Battlefield& s = field_;
    double remaining = -1;
    if (!s.itemBird && !s.bird2Ready) {
        if (!s.bossMode) {
            s.birdTimer += dt;
            double untilBird = s.birdPeriod - s.birdTimer;
            remaining = remaining2 < 0 ? untilBird : std::min(remaining2, untilBird);
            if (s.birdTimer >= s.birdPeriod) {
                s.birdTimer -= s.birdPeriod;
                s.birdHit = false;
                s.launchItemBird(1);
            }
        }
    } else if (!s.itemBird && s.bird2Ready) {
        if (!s.bossMode) {
            s.bird2Ready = false;
            s.birdHit = false;
            s.launchItemBird(2);
        }
    } else if (s.itemBird && s.itemBird->gone) {
        // Flown off uncaught: a type-2 bird's prize is lost and its count starts again.
        s.itemBird->removeFromParent();
        s.itemBird = nullptr;
        s.birdTimer = 0;
        s.bird2Pending = false;
    }
    return remaining;
}

void FrameLoop::moveTicker(double remaining) {
    if (!(remaining > 0 && remaining <= kTickerLead) || !field_.birdTicker) return;
    Battlefield& s = field_;
    if (!s.birdTickerMoving) {
        s.birdTickerMoving = true;
        s.birdTicker->runAction(engine::Sequence::create(
            {engine::MoveBy::create(kTickerSeconds, kTickerTravel), engine::CallFunc::create([&s] {
                 s.birdTicker->setPosition(kTickerHome);
                 s.birdTickerMoving = false;
             })}));
        return;
    }
    if (auto* text = dynamic_cast<engine::ui::Text*>(s.birdTicker)) {
        char line[96];
        std::snprintf(line, sizeof line, "vesprin鸟登场还有%d秒", static_cast<int>(remaining));
        tickerLine_.assign(line);
        text->setString(tickerLine_);
    }
}

void FrameLoop::checkPromoCode() {
    Battlefield& s = field_;
    if (s.promoChecked || s.stageBannerPending) return;
    s.promoChecked = true;
    if (!store().getBool(keys::tokuten_code_flg, false)) return;
    if (!s.tutorialRunning) {
        if (!store().getString(keys::tokuten_code).empty()) s.sendPromoCode();
        return;
    }
    auto info = engine::ui::LayoutNodes::load(kInfoLayout);
    engine::Node* panel = info.require("Panel_bg");
    if (!info.report()) return;
    engine::Node* layer = info.root();
    s.layer().addChild(layer);
    panel->runAction(engine::Sequence::create(
        {engine::DelayTime::create(kInfoWait),
         engine::MoveBy::create(kInfoSlideSeconds, kInfoSlide),
         engine::DelayTime::create(kInfoShowSeconds),
         engine::MoveBy::create(kInfoSlideSeconds, kInfoSlide * -1.0f),
         engine::CallFunc::create([layer] { layer->removeFromParent(); })}));
}
