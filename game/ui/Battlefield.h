// Battlefield: the game scene as the subsystems that act on it see it. The
// boss battle, the conversations, the stage clear and the rebirth, the item
// box, the skill panel, the promo redemption, the rewarded video and the
// share all work on the field through this one interface, never through the
// scene's own header: it names the nodes, flags and timers they share by
// name and the few things they may ask of the field. The game scene is its
// only implementation; it lives below every subsystem, so none of them
// reaches up to the battlefield's library to use it.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Layer;
class Node;
class Sprite;
class SpriteBatchNode;
namespace ui {
class Button;
}
}  // namespace engine
class BossTarget;
class CreditedHeads;
class ItemBird;
class Player;

class Battlefield {
public:
    // Where every flying head ends and pays out.
    static constexpr engine::Vec2 kHeadCounter{255, 1090};
    // Tablets show the whole scene shifted right.
    static constexpr float kTabletShift = 106;

    // Drawing orders inside mainLayout (larger is in front).
    enum DrawOrder {
        kOrderBackdrop = 1000,
        kOrderFarScroller = 1001,
        kOrderNearScroller = 1002,
        kOrderEnemyPanel = 10000,
        kOrderBirdTicker = 20000,
        kOrderItemBird = 20001,
        kOrderTopBar = 30000,  // also "btnget", the slashes of fighters and taps, the item box
        kOrderSohei = 30010,
        kOrderShadow1 = 30019,
        kOrderSamurai = 30020,
        kOrderShadow2 = 30029,
        kOrderNinja = 30030,
        kOrderSkillPanel = 35000,
        kOrderEffects = 40000,  // heads, kill slashes, blood, explosion
        kOrderShareButton = 49000,
        kOrderMenuPanel = 50000,
        kOrderNavBar = 60000,
        kOrderTabletSides = 61000,
        kOrderTabletCover = 61001,
    };

    // The scene's layer: what a subsystem runs its actions and timers on and
    // lays its windows over, so that they go when the field goes.
    virtual engine::Layer& layer() = 0;
    // Runs `then` after `seconds`, as an action of the field's layer: it is
    // dropped with the field's other actions when the scene is torn down.
    void afterDelay(float seconds, std::function<void()> then);
    // Opens story conversation n.
    virtual void kaiwa(int n) = 0;
    // Ninja and sohei visible exactly when they are hired.
    virtual void setPlayer() = 0;
    // Tears the scene down and replaces it (ending, eye-catch or a fresh field).
    virtual void restart_scene() = 0;
    // Puts an item bird of that type on the field.
    virtual void launchItemBird(int type) = 0;
    // The item box of a bird of that kind has faded at `from`: its prize is drawn.
    virtual void drawItemPrize(int birdKind, engine::Vec2 from) = 0;
    // Hands out the drawn prize, once.
    virtual void get_item_func() = 0;
    // The drawn prize goes unpaid.
    virtual void dropItemPrize() = 0;
    // Sends the stored promo code to the promo server.
    virtual void sendPromoCode() = 0;
    // A head flying from `from` to the head counter whose heads were already
    // credited to the store; it lands them on the counter on arrival.
    virtual void flyCreditedHeads(engine::Vec2 from, std::shared_ptr<CreditedHeads> credit) = 0;

    // --- shared by name with everything that acts on the field ---
    engine::Node* mainLayout = nullptr;
    engine::Node* enemyPanel = nullptr;
    engine::Sprite* backgroundSprite = nullptr;
    engine::SpriteBatchNode* farScroller = nullptr;
    engine::SpriteBatchNode* nearScroller = nullptr;
    engine::ui::Button* offlineButton = nullptr;
    engine::ui::Button* shareButton = nullptr;
    engine::Node* skillPanel = nullptr;
    engine::Node* birdTicker = nullptr;
    engine::Node* bossStatusLayer = nullptr;
    engine::Node* stageStartLayer = nullptr;
    engine::Node* currentPanel = nullptr;
    Player* samurai = nullptr;
    Player* ninja = nullptr;
    Player* sohei = nullptr;
    Player* shadow1 = nullptr;
    Player* shadow2 = nullptr;
    BossTarget* boss = nullptr;
    ItemBird* itemBird = nullptr;
    engine::Sprite* itemBox = nullptr;
    // The away notice on screen (or already answered and gone).
    engine::RefPtr<engine::Node> awayNotice;
    // The item box's prize as drawn (kind 1 heads, 2 boss ticket, 3 elixir),
    // waiting from the draw until it is handed out or dropped.
    int prizeKind = 0, prizeHeads = 0, prizeBossId = 0;
    bool prizeWaiting = false;
    engine::Vec2 prizeOrigin;
    // The player took the video offer; set until the prize is handed out or lost.
    bool videoPrizePending = false;
    // The accepted video ran to its end.
    bool videoWatched = false;

    bool stageBannerHold = false;
    bool stageBannerPending = false;
    double spawnTimer = 0;
    double spawnInterval = static_cast<double>(0.03f);
    double birdTimer = 0, birdPeriod = 60;
    double bird2Timer = 0, bird2Period = 400;
    bool bird2Ready = false, bird2Pending = false;
    bool birdTickerMoving = false;
    double bossElapsed = 0, bossTickTimer = 0, bossTick = 0, bossTimeLimit = 0;
    double shadowStrikeTimer = 0, shadowStrikeInterval = 0;
    double shadow2StrikeTimer = 0, shadow2StrikeInterval = 0;
    bool birdHit = false;
    bool bossMode = false;
    bool fightersActive = true;
    bool bossFightRunning = false;
    bool tapLocked = false;
    bool tutorialRunning = false;
    bool tapHeadsOn = false, allCriticalOn = false;
    bool boss21TicketHeld = false;
    bool promoChecked = false;
    float adTimer = 0;
    bool adShown = false;

protected:
    Battlefield() = default;
    Battlefield(const Battlefield&) = delete;
    Battlefield& operator=(const Battlefield&) = delete;
    ~Battlefield() = default;
};
