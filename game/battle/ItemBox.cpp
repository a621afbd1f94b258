// The game scene's item bird and item box: a bird put on the field, the
// prize drawn when a caught bird's box has faded, the offer of a rewarded
// video for it, and the hand-out.
//
// A prize is paid into the store in the one flush that hands it out, before
// anything of it flies: the heads as credited heads in flight (the counter
// still rises when the flying head lands), the ticket or the elixir before
// the scroll or the bottle starts its jumps, whose screen then only shows it.
// The box is never saved, so a prize not yet handed out (the box still
// fading, the offer still open, the video still playing) is lost with the
// process, and one that was shown flying is always in the store.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Action.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Random.h"
#include "engine/io/KeyValueStore.h"
#include "engine/render/Sprite.h"
#include "game/battle/Charas.h"
#include "game/battle/GameScene.h"
#include "game/battle/ItemBoxScreens.h"
#include "game/battle/Kubi.h"
#include "game/platform/ADFMovieReward.h"
#include "game/rules/ModelBoss.h"
#include "game/rules/OssanController.h"
#include "game/rules/SavedCounts.h"
#include "game/rules/SavedKeys.h"
#include "game/skills/ItemBird.h"
#include "game/skills/ItemPrize.h"
#include "game/ui/CreditedHeads.h"
#include "game/ui/MsgboxAD.h"
#include "game/ui/TopBarLayer.h"

namespace {

using engine::RefPtr;

constexpr const char* kTicketPicture = "item_makimono01.png";
constexpr const char* kElixirPicture = "skl_cooler.png";
constexpr float kPrizeFrameSeconds = 0.1f;
constexpr engine::Vec2 kPrizeJump{0, -50};
constexpr float kPrizeJumpHeight = 20;
constexpr int kPrizeJumps = 3;
constexpr float kPrizeJumpSeconds = 0.5f;
constexpr float kPrizeRestSeconds = 0.5f;
constexpr float kPrizeFadeSeconds = 0.3f;

constexpr const char* kHeadsOffer = "¥%sk";
constexpr const char* kTicketOffer = "随机BOSS券\n%s";
constexpr const char* kElixirOffer = "灵药 x 1";

engine::KeyValueStore& store() { return engine::KeyValueStore::shared(); }

std::function<uint32_t()>& installedDraws() {
    static std::function<uint32_t()> draws;
    return draws;
}

ItemPrize::Draws itemDraws() {
    if (installedDraws()) return installedDraws();
    return [] { return engine::Random::next(); };
}

std::string filled(const char* pattern, const std::string& value) {
    std::string text = pattern;
    text.replace(text.find("%s"), 2, value);
    return text;
}

void removeItemBox(GameScene& scene) {
    if (!scene.itemBox) return;
    scene.itemBox->removeFromParent();
    scene.itemBox = nullptr;
}

bool videoReady() {
    const std::string& appId = GameScene::getRewardedVideoAppId();
    return !appId.empty() && Adfurikun::ADFMovieReward::isPrepared(appId.c_str());
}

std::string offerText(const GameScene& scene) {
    switch (scene.prizeKind) {
        case ItemPrize::kHeads:
            return filled(kHeadsOffer, OssanController::numformat(scene.prizeHeads, false));
        case ItemPrize::kBossTicket: {
            RefPtr<ModelBoss> boss = OssanController::getInstance()->getBoss(scene.prizeBossId);
            return filled(kTicketOffer, boss ? boss->name : std::string());
        }
        default:
            return kElixirOffer;
    }
}

// False when the offer box could not be built.
bool offerVideo(GameScene& scene) {
    GameScene* field = &scene;
    const size_t before = scene.getChildrenCount();
    MsgboxAD::getInstance()->openYesNoDialog(
        field, offerText(scene), scene.prizeKind,
        [field] {
            field->videoPrizePending = true;
            field->videoWatched = false;
            Adfurikun::ADFMovieReward::play(GameScene::getRewardedVideoAppId().c_str());
            engine::AudioEngine::instance().pauseBackgroundMusic();
        },
        [field] { field->dropItemPrize(); });
    return scene.getChildrenCount() > before;
}

// The scroll or the bottle hops off the box, fades, and then its screen opens.
void flyPrize(GameScene& scene, RefPtr<engine::Sprite> prize, RefPtr<engine::Animate> frames,
              std::function<void()> openScreen) {
    if (!prize) {
        openScreen();
        return;
    }
    prize->setPosition(scene.prizeOrigin);
    if (frames) prize->runAction(engine::RepeatForever::create(frames));
    prize->runAction(engine::Sequence::create(
        {engine::JumpBy::create(kPrizeJumpSeconds, kPrizeJump, kPrizeJumpHeight, kPrizeJumps),
         engine::DelayTime::create(kPrizeRestSeconds), engine::FadeOut::create(kPrizeFadeSeconds),
         engine::DelayTime::create(kPrizeRestSeconds), engine::CallFunc::create(openScreen),
         engine::RemoveSelf::create()}));
    scene.mainLayout->addChild(prize, GameScene::kOrderEffects);
}

void handOutHeads(GameScene& scene) {
    std::shared_ptr<CreditedHeads> credit = CreditedHeads::credit(Kubi::worthOf(scene.prizeHeads));
    TopBarLayer::getInstance()->storeMoney();
    store().flush();
    scene.mainLayout->addChild(Kubi::createCreditedKubi(scene.prizeOrigin, GameScene::kHeadCounter,
                                                        Kubi::kKindA, std::move(credit)),
                               GameScene::kOrderEffects);
}

void handOutTicket(GameScene& scene) {
    const std::string key = KeyPattern::format(keys::boss_ticket, scene.prizeBossId);
    SavedCounts::add(store(), key, 1);
    store().flush();
    // The type-2 bird's ticket is held now: no further type-2 bird until it is spent.
    if (scene.prizeBossId == ItemPrize::kSpecialBoss) {
        scene.bird2Pending = false;
        scene.boss21TicketHeld = true;
    }
    GameScene* field = &scene;
    const int bossId = scene.prizeBossId;
    flyPrize(scene, engine::Sprite::create(kTicketPicture),
             TexturePacker::Charas::createItem_makimonoAnimateAction(kPrizeFrameSeconds, 1),
             [field, bossId] { ItemBoxScreens::showTicket(*field, bossId); });
}

void handOutElixir(GameScene& scene) {
    SavedCounts::add(store(), keys::cooler_num, 1);
    store().flush();
    GameScene* field = &scene;
    flyPrize(scene, engine::Sprite::create(kElixirPicture),
             TexturePacker::Charas::createItem_coolerAnimateAction(kPrizeFrameSeconds, 1),
             [field] { ItemBoxScreens::showElixir(*field); });
}

}  // namespace

void GameScene::setItemDraws(std::function<uint32_t()> draws) {
    installedDraws() = std::move(draws);
}

void GameScene::launchItemBird(int type) {
    RefPtr<ItemBird> bird = ItemBird::createItemBird(type);
    if (!bird) {
        // Tried again when the timer next runs out; a type-2 bird's count starts again.
        if (type == ItemBird::kSpecial) bird2Pending = false;
        return;
    }
    itemBird = bird.get();
    mainLayout->addChild(std::move(bird), kOrderItemBird);
}

void GameScene::drawItemPrize(int birdKind, engine::Vec2 from) {
    OssanController* rules = OssanController::getInstance();
    ItemPrize::Situation situation;
    situation.birdKind = birdKind;
    situation.stage = TopBarLayer::getInstance()->getStage();
    situation.prestiges = store().getInt(keys::tensei_kaisuu, 0);
    situation.dropBonus = rules->getBonus({ItemPrize::kDropBonusArtifact});
    situation.weights = ItemPrize::weightsAt(*rules, situation.stage);
    const ItemPrize prize = ItemPrize::draw(situation, itemDraws());

    prizeKind = prize.kind;
    prizeHeads = prize.heads;
    prizeBossId = prize.bossId;
    prizeOrigin = from;
    prizeWaiting = true;
    if (prize.offered && videoReady() && offerVideo(*this)) return;
    get_item_func();
}

void GameScene::get_item_func() {
    if (!prizeWaiting) return;
    prizeWaiting = false;
    switch (prizeKind) {
        case ItemPrize::kHeads:
            handOutHeads(*this);
            break;
        case ItemPrize::kBossTicket:
            handOutTicket(*this);
            break;
        case ItemPrize::kElixir:
            handOutElixir(*this);
            break;
        default:
            break;
    }
    removeItemBox(*this);
}

void GameScene::dropItemPrize() {
    prizeWaiting = false;
    // Only the type-2 bird gives boss 21's ticket; an ordinary prize lost
    // meanwhile leaves a type-2 bird that is due or flying as it is.
    if (prizeBossId == ItemPrize::kSpecialBoss) bird2Pending = false;
    removeItemBox(*this);
}

// The offered prize after its video.
void GameScene::trigger_item_func(engine::EventCustom*) { get_item_func(); }
