// GameScene: the battlefield layer and the one long-lived scene of the game.
// It builds the field from "GameScene.csb", creates the three fighters and
// the two shadows, registers every custom event listener of the game, and
// runs the frame loop. Menu panels, boss battles, skills, the item bird,
// conversations and the stage banner all act on this layer and on its
// fields, which is why they are public and keep the names the rest of the
// game knows them by. Stage changes, prestige and the ending replace the
// scene through restart_scene.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Events.h"
#include "engine/core/Scene.h"
#include "game/battle/FrameLoop.h"
#include "game/battle/SkillPanel.h"
#include "game/battle/SlashSound.h"
#include "game/battle/StrikeLoop.h"
#include "game/battle/TapInput.h"
#include "game/platform/ADFMovieRewardDelegate.h"

namespace engine {
class Sprite;
class SpriteBatchNode;
namespace ui {
class Button;
}
}  // namespace engine
class BossTarget;
class ItemBird;
class Player;

class GameScene : public engine::Layer, public Adfurikun::ADFMovieRewardDelegate {
public:
    static constexpr const char* kSceneName = "GameScene";
    static constexpr const char* kMainLayoutName = "main_layout";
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

    // A scene named "GameScene" holding one GameScene layer of the same name.
    static engine::RefPtr<engine::Scene> createScene();
    static engine::RefPtr<GameScene> create();
    // The game scene layer of the running scene, or null while another scene runs.
    static GameScene* running();

    // Builds the field in its nineteen steps; false when the base layer fails or
    // a layout the field needs is damaged (the reason is on stderr).
    bool init() override;
    // The frame loop.
    void update(float dt) override;

    // Ninja and sohei visible exactly when they are hired.
    void setPlayer();
    // Fighter visibility and stats after a level-up (also called at set-up).
    void player_status(engine::EventCustom* event);
    // Tears the scene down and replaces it (ending, eye-catch or a fresh field).
    void restart_scene();
    ~GameScene() override;

    // The rewarded-video kit's notices for the scene's advertising identifier.
    // "Prepared" needs nothing; the others pause the field and grant a prize
    // with the rewarded videos.
    void prepareSuccess(const char* appId) override;
    void startPlaying(const char* appId, const char* adNetworkName) override;
    void finishedPlaying(const char* appId) override;
    void failedPlaying(const char* appId) override;
    void adClose(const char* appId) override;

    // Handlers of the custom events that later parts of the game fill in.
    void tab_change(engine::EventCustom* event);
    void restore(engine::EventCustom* event);
    void boss_battle(engine::EventCustom* event);
    void boss_kaiwa(engine::EventCustom* event);
    void boss_start(engine::EventCustom* event);
    void boss_win(engine::EventCustom* event);
    void boss_lose(engine::EventCustom* event);
    void next_stage(engine::EventCustom* event);
    void boss_last(engine::EventCustom* event);
    void skil_panel_open(engine::EventCustom* event);
    void prestage(engine::EventCustom* event);
    void trigger_item_func(engine::EventCustom* event);
    void tokuten_get(engine::EventCustom* event);
    void proc_share(engine::EventCustom* event);
    // Opens story conversation n.
    void kaiwa(int n);
    // Once a second: the skill timers.
    void skil_loop(float dt);
    // The release of the offline chest: its heads fly to the counter.
    void collectOfflineHeads();
    // Sends the stored promo code to the promo server.
    void sendPromoCode();
    // Puts an item bird of that type on the field.
    void launchItemBird(int type);
    // The item box of a bird of that kind has faded at `from`: its prize is
    // drawn, then handed out or offered for a rewarded video.
    void drawItemPrize(int birdKind, engine::Vec2 from);
    // Hands out the drawn prize, once: its value reaches the store in one flush.
    void get_item_func();
    // The drawn prize goes unpaid (offer declined, video not watched); a
    // type-2 bird's count starts again.
    void dropItemPrize();
    // Where the item box's random numbers come from; null: the engine's random seam.
    static void setItemDraws(std::function<uint32_t()> draws);

    // The advertising identifier the scene listens to the rewarded-video kit
    // under (a deployment value the application hands over at launch); empty:
    // the scene does not listen.
    static void setRewardedVideoAppId(std::string appId);
    static const std::string& getRewardedVideoAppId();

    // Called with the layer and the event name before each custom event's
    // handler runs (diagnostics and tests); null: nothing is called.
    using EventObserver = std::function<void(GameScene&, std::string_view)>;
    static void setEventObserver(EventObserver observer);
    // The names of the custom events the scene listens to, in table order.
    static const char* const* eventNames(size_t& count);

    // --- the battlefield, shared by name with everything that acts on it ---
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

    SlashSound slashSound{*this};
    StrikeLoop strikes{*this};
    TapInput tapInput{*this};
    FrameLoop frameLoop{*this};
    SkillPanel skillButtons{*this};

private:
    // The nodes of "GameScene.csb" that set-up works on, found once.
    struct FieldNodes;

    bool loadField(FieldNodes& found);
    void bindBars(const FieldNodes& found);
    void bindButtons(const FieldNodes& found);
    void buildBackdrop(int stage);
    void createFighters();
    void listenForTouches();
    void listenForEvents();
    bool prepareStageBanner();
    void startTutorial();
    // A restart during the tutorial that reopens no conversation: the step a
    // return to the battlefield would take, or else the last spotlight again.
    void resumeTutorial();
    // The story conversations a return to the battlefield starts; false when none is due.
    bool startDueConversations();
    // Ends the tutorial when its last conversation has been read; false when not.
    bool endTutorialIfRead();
    void listenForBackKey();
    void fitDevice();
};
