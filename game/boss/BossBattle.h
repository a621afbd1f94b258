// BossBattle: the road of a boss battle on the battlefield. "boss_battle"
// sets the battle up and plays the boss's intro, which hands over to the
// conversation before the fight; "boss_start" shows the start banner, builds
// the boss status panel and starts the 60-second clock; "boss_lose" (the
// clock ran out, or the player gave up) shows the defeat screen and clears
// the field; "boss_last" clears the field after a random boss was beaten;
// "boss_win" shows the reward (BossRewards). The conversations between them
// are the story's ("boss_kaiwa").
//
// install() hands the battlefield these handlers at launch. The boss it
// fights is a Boss unless a test puts a maker of its own in its place.
#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class Battlefield;
class BossTarget;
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

    // Hands the battlefield the handlers of "boss_battle", "boss_start",
    // "boss_lose", "boss_last" and "boss_win", with the Boss maker and the
    // reward screen the game plays with.
    static void install();

    // Makes the boss of record `id` with `hp` hit points; null when it cannot.
    using BossMaker = std::function<engine::RefPtr<BossTarget>(int id, double hp)>;
    // A Boss until another maker is set; a null maker uninstalls, and without
    // one a battle ends as soon as it is set up.
    static void setBossMaker(BossMaker maker);
    static engine::RefPtr<BossTarget> makeBoss(int id, double hp);

    // "boss_battle": the battle set up and, a second later, the intro.
    static void begin(Battlefield& field);
    // "boss_start": the banner, then the status panel and the clock.
    static void start(Battlefield& field);
    // "boss_lose": the defeat screen, then the field back to soldiers.
    static void lose(Battlefield& field);
    // "boss_last": the field back to soldiers after a random boss was beaten.
    static void last(Battlefield& field);

    // The intro over the battlefield; it ends by asking for the conversation
    // before the fight. A damaged layout skips straight to that end.
    static void playIntro(Battlefield& field, engine::RefPtr<ModelBoss> record);
    // What the end of the intro does: the boss shows and the conversation starts.
    static void finishIntro(Battlefield& field);

    // Takes the boss's status panel off the field (it may be gone).
    static void removeStatusPanel(Battlefield& field);
    // The field back to soldiers and fighters, with the mark flushed.
    static void endBattle(Battlefield& field);

    // Characters (not bytes) of a UTF-8 text.
    static size_t characters(const char* text);
};
