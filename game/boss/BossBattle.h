// BossBattle: the road of a boss battle on the battlefield. "boss_battle"
// sets the battle up and plays the boss's intro, which hands over to the
// conversation before the fight; "boss_start" shows the start banner, builds
// the boss status panel and starts the 60-second clock; "boss_lose" (the
// clock ran out, or the player gave up) shows the defeat screen and clears
// the field; "boss_last" clears the field after a random boss was beaten.
//
// The boss sprite lives in the boss library, which builds on this one, so
// that library installs the maker of the boss here at launch.
#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class BossTarget;
class GameScene;
class ModelBoss;

class BossBattle {
public:
    static constexpr const char* kIntroLayout = "BossEnsyutuLayer.csb";
    static constexpr const char* kIntroName = "boss_ensyutu_layer";
    static constexpr const char* kStatusLayout = "BossStatusLayer.csb";
    static constexpr const char* kStatusName = "boss_status_layer";
    static constexpr const char* kLoseLayout = "BossLoseLayer.csb";
    static constexpr const char* kLoseName = "boss_lose_layer";
    static constexpr const char* kBannerFile = "boss_kaimaku.png";
    static constexpr const char* kBannerName = "boss_kaimaku";
    static constexpr const char* kGiveUpQuestion = "是否脱离BOSS战？";
    static constexpr const char* kScrollSound = "boss_scroll.mp3";
    static constexpr const char* kNameSound = "boss_battle.mp3";
    static constexpr const char* kBannerSound = "boss_scroll_last.mp3";
    static constexpr const char* kLoseSound = "boss_lose.mp3";
    static constexpr int kBossOrder = 30000;
    static constexpr int kStatusOrder = 30000;
    static constexpr int kOverlayOrder = 40000;
    static constexpr float kIntroDelay = 1.0f;
    static constexpr double kTimeLimit = 60.0;
    static constexpr double kTick = 1.0;
    static constexpr int kBattlefieldTab = 3;
    static constexpr int kBeforeFightConversation = 1;

    // Makes the boss of record `id` with `hp` hit points; null when it cannot.
    using BossMaker = std::function<engine::RefPtr<BossTarget>(int id, double hp)>;
    // A null maker uninstalls; without one a battle ends as soon as it is set up.
    static void setBossMaker(BossMaker maker);
    static engine::RefPtr<BossTarget> makeBoss(int id, double hp);

    // The intro over the battlefield; it ends by asking for the conversation
    // before the fight. A damaged layout skips straight to that end.
    static void playIntro(GameScene& scene, engine::RefPtr<ModelBoss> record);
    // What the end of the intro does: the boss shows and the conversation starts.
    static void finishIntro(GameScene& scene);

    // Takes the boss and its status panel off the field (either may be gone).
    static void removeBoss(GameScene& scene);
    static void removeStatusPanel(GameScene& scene);
    // The field back to soldiers and fighters, with the mark flushed.
    static void endBattle(GameScene& scene);

    // Characters (not bytes) of a UTF-8 text.
    static size_t characters(const char* text);
};
