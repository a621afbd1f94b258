// GameScene: the battlefield layer and the one long-lived scene of the game.
// It builds the field from "GameScene.csb", creates the three fighters and
// the two shadows, registers every custom event listener of the game, and
// runs the frame loop. The menu panels, the boss battle, the conversations,
// the stage clear, the item box and the host's services act on the field
// through the Battlefield it implements; the handlers below keep the names
// the rest of the game knows them by and hand over to the subsystem that
// does the work. Its own helpers (the blows, the taps, the frame loop, what
// a skill does to the fighters, the skill panel) are members, each handed the
// field and the siblings it works with, so none of them needs this header.
// Stage changes, prestige and the ending replace the scene through
// restart_scene.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Events.h"
#include "engine/core/Scene.h"
#include "game/battle/FrameLoop.h"
#include "game/battle/SkillMoves.h"
#include "game/battle/SlashSound.h"
#include "game/battle/StrikeLoop.h"
#include "game/battle/TapInput.h"
#include "game/platform/ADFMovieRewardDelegate.h"
#include "game/skills/SkillPanel.h"
#include "game/ui/Battlefield.h"

class GameScene : public engine::Layer,
                  public Battlefield,
                  public Adfurikun::ADFMovieRewardDelegate {
public:
    static constexpr const char* kSceneName = "GameScene";
    static constexpr const char* kMainLayoutName = "main_layout";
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

    engine::Layer& layer() override { return *this; }
    void flyCreditedHeads(engine::Vec2 from, std::shared_ptr<CreditedHeads> credit) override;

    // Ninja and sohei visible exactly when they are hired.
    void setPlayer() override;
    // Fighter visibility and stats after a level-up (also called at set-up).
    void player_status(engine::EventCustom* event);
    // Tears the scene down and replaces it (ending, eye-catch or a fresh field).
    void restart_scene() override;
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
    void kaiwa(int n) override;
    // Once a second: the skill timers.
    void skil_loop(float dt);
    // The release of the offline chest: its heads fly to the counter.
    void collectOfflineHeads();
    // Sends the stored promo code to the promo server.
    void sendPromoCode() override;
    // Puts an item bird of that type on the field.
    void launchItemBird(int type) override;
    // The item box of a bird of that kind has faded at `from`: its prize is
    // drawn, then handed out or offered for a rewarded video.
    void drawItemPrize(int birdKind, engine::Vec2 from) override;
    // Hands out the drawn prize, once: its value reaches the store in one flush.
    void get_item_func() override;
    // The drawn prize goes unpaid (offer declined, video not watched); a
    // type-2 bird's count starts again.
    void dropItemPrize() override;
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

    // The field's helpers, each handed the field and the siblings it works with.
    SlashSound slashSound{*this};
    StrikeLoop strikes{*this, slashSound};
    TapInput tapInput{*this, strikes, slashSound};
    FrameLoop frameLoop{*this, strikes, slashSound};
    SkillMoves skillMoves{*this, strikes};
    SkillPanel skillButtons{*this, skillMoves};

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
    // A restart during the tutorial that reopens no conversation: the story's
    // step for it.
    void resumeTutorial();
    void listenForBackKey();
    void fitDevice();
};
