// The item bird and its item box on the battlefield: a bird put on the
// field, the prize drawn when a caught bird's box has faded, the offer of a
// rewarded video for it, and the hand-out.
//
// A prize is paid into the store in the one flush that hands it out, before
// anything of it flies: the heads as credited heads in flight (the counter
// still rises when the flying head lands), the ticket or the elixir before
// the scroll or the bottle starts its jumps, whose screen then only shows it.
// The box is never saved, so a prize not yet handed out (the box still
// fading, the offer still open, the video still playing) is lost with the
// process, and one that was shown flying is always in the store.
#include "game/skills/ItemBox.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Animation.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/io/KeyValueStore.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "game/platform/RewardedVideo.h"
#include "game/rules/Formulas.h"
#include "game/rules/ModelBoss.h"
#include "game/rules/OssanController.h"
#include "game/rules/SavedCounts.h"
#include "game/rules/SavedKeys.h"
#include "game/skills/ItemBird.h"
#include "game/skills/ItemBoxScreens.h"
#include "game/skills/ItemPrize.h"
#include "game/ui/Battlefield.h"
#include "game/ui/CreditedHeads.h"
#include "game/ui/MsgboxAD.h"
#include "game/ui/TopBarLayer.h"

namespace ItemBox {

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

void removeItemBox(Battlefield& scene) {
    if (!scene.itemBox) return;
    scene.itemBox->removeFromParent();
    scene.itemBox = nullptr;
}

std::string offerText(const Battlefield& scene) {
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
bool offerVideo(Battlefield& scene) {
    engine::Layer& layer = scene.layer();
    const size_t before = layer.getChildrenCount();
    MsgboxAD::getInstance()->openYesNoDialog(
        &layer, offerText(scene), scene.prizeKind, [&scene] { RewardedVideo::play(scene); },
        [&scene] { scene.dropItemPrize(); });
    return layer.getChildrenCount() > before;
}

// The prize's frames of the sprite sheet, each shown once.
RefPtr<engine::Animate> framesOf(std::initializer_list<const char*> names) {
    std::vector<RefPtr<engine::Ref>> frames;
    for (const char* name : names)
        if (engine::SpriteFrame* frame =
                engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name))
            frames.emplace_back(frame);
    return engine::Animate::create(
        engine::Animation::create(std::move(frames), kPrizeFrameSeconds));
}

// The scroll or the bottle hops off the box, fades, and then its screen opens.
void flyPrize(Battlefield& scene, RefPtr<engine::Sprite> prize, RefPtr<engine::Animate> frames,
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
    scene.mainLayout->addChild(prize, Battlefield::kOrderEffects);
}

void handOutHeads(Battlefield& scene) {
    const double worth = OssanController::getInstance()->headWorth(scene.prizeHeads);
    std::shared_ptr<CreditedHeads> credit = CreditedHeads::credit(Formulas::truncate(worth));
    TopBarLayer::getInstance()->storeMoney();
    store().flush();
    scene.flyCreditedHeads(scene.prizeOrigin, std::move(credit));
}

void handOutTicket(Battlefield& scene) {
    const std::string key = KeyPattern::format(keys::boss_ticket, scene.prizeBossId);
    SavedCounts::add(store(), key, 1);
    store().flush();
    // The type-2 bird's ticket is held now: no further type-2 bird until it is spent.
    if (scene.prizeBossId == ItemPrize::kSpecialBoss) {
        scene.bird2Pending = false;
        scene.boss21TicketHeld = true;
    }
    const int bossId = scene.prizeBossId;
    flyPrize(scene, engine::Sprite::create(kTicketPicture),
             framesOf({"item_makimono01.png", "item_makimono02.png"}),
             [&scene, bossId] { ItemBoxScreens::showTicket(scene, bossId); });
}

void handOutElixir(Battlefield& scene) {
    SavedCounts::add(store(), keys::cooler_num, 1);
    store().flush();
    flyPrize(scene, engine::Sprite::create(kElixirPicture),
             framesOf({"item_cooler01.png", "item_cooler02.png"}),
             [&scene] { ItemBoxScreens::showElixir(scene); });
}

}  // namespace

void setDraws(std::function<uint32_t()> draws) { installedDraws() = std::move(draws); }

void launchBird(Battlefield& scene, int type) {
    RefPtr<ItemBird> bird = ItemBird::createItemBird(type);
    if (!bird) {
        // Tried again when the timer next runs out; a type-2 bird's count starts again.
        if (type == ItemBird::kSpecial) scene.bird2Pending = false;
        return;
    }
    scene.itemBird = bird.get();
    scene.mainLayout->addChild(std::move(bird), Battlefield::kOrderItemBird);
}

void drawPrize(Battlefield& scene, int birdKind, engine::Vec2 from) {
    OssanController* rules = OssanController::getInstance();
    ItemPrize::Situation situation;
    situation.birdKind = birdKind;
    situation.stage = TopBarLayer::getInstance()->getStage();
    situation.prestiges = store().getInt(keys::tensei_kaisuu, 0);
    situation.dropBonus = rules->getBonus({ItemPrize::kDropBonusArtifact});
    situation.weights = ItemPrize::weightsAt(*rules, situation.stage);
    const ItemPrize prize = ItemPrize::draw(situation, itemDraws());

    scene.prizeKind = prize.kind;
    scene.prizeHeads = prize.heads;
    scene.prizeBossId = prize.bossId;
    scene.prizeOrigin = from;
    scene.prizeWaiting = true;
    if (prize.offered && RewardedVideo::ready() && offerVideo(scene)) return;
    scene.get_item_func();
}

void handOut(Battlefield& scene) {
    if (!scene.prizeWaiting) return;
    scene.prizeWaiting = false;
    switch (scene.prizeKind) {
        case ItemPrize::kHeads:
            handOutHeads(scene);
            break;
        case ItemPrize::kBossTicket:
            handOutTicket(scene);
            break;
        case ItemPrize::kElixir:
            handOutElixir(scene);
            break;
        default:
            break;
    }
    removeItemBox(scene);
}

void drop(Battlefield& scene) {
    scene.prizeWaiting = false;
    // Only the type-2 bird gives boss 21's ticket; an ordinary prize lost
    // meanwhile leaves a type-2 bird that is due or flying as it is.
    if (scene.prizeBossId == ItemPrize::kSpecialBoss) scene.bird2Pending = false;
    removeItemBox(scene);
}

}  // namespace ItemBox
