// BotPlayer: the reference player of the balance model, playing the real
// game through its own input. It plays the tutorial as the story asks, then
// plays 10 minutes in every hour at 5 taps a second and is away for the rest
// (the app in the background, the clock jumping), collects the offline chest
// on return, buys what adds most 60-second boss damage per head on the status
// screen, buys the stage boss's ticket in the shop and fights it from the boss
// list once the model says it falls, fires its skills and spends its elixirs
// in boss battles, catches item birds and prestiges as the model does.
//
// It decides from the screen and from read-only look-ups (the saved game,
// the rules' tables, the model's damage figure); everything it changes, it
// changes by tapping.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/desktop/GameSession.h"
#include "tools/balance/ReferencePlayer.h"
#include "tools/bot/BotScreen.h"

namespace kk::bot {

struct BotSettings {
    double hours = 8.0;  // of the game's clock, away time included
    double tapsPerSecond = 5.0;
    int64_t playSeconds = 600;
    int64_t awaySeconds = 3000;
    // Prestige at the first chance once this stage is reached (0: never).
    int prestigeAtStage = 5;
    // Stop once the run after the prestige has reached this stage.
    int secondRunGoal = 5;
    // Say each stage, battle, purchase and absence on stderr as it happens.
    bool trace = false;
};

struct BotStage {
    int stage = 0;
    int64_t seconds = 0;  // since the start of its run
    int levels[3] = {0, 0, 0};
    double bossHp = 0;
};

struct BotResult {
    std::vector<BotStage> firstRun;
    std::vector<BotStage> secondRun;
    int battlesWon = 0;
    int battlesLost = 0;
    int birdsCaught = 0;
    int elixirsUsed = 0;
    int purchases = 0;
    double prestigeBonus = 0;
    int64_t prestigeSecond = -1;
    int prestigeStage = 0;
    int64_t tutorialSeconds = -1;
    int64_t seconds = 0;  // of the game's clock, played and away
    int64_t frames = 0;
    // Heads, tickets or elixirs seen below zero, and where.
    std::vector<std::string> negatives;
    // Why the bot stopped before its time, if it did.
    std::string stuck;
};

class BotPlayer {
public:
    // model: the reference player whose choices the bot follows; its own
    // run is untouched (the bot hands it the game's state to judge).
    BotPlayer(desktop::GameSession& session, ReferencePlayer& model, BotSettings settings);

    void play();
    const BotResult& result() const { return result_; }

private:
    enum class Move { Acted, Nothing };

    int64_t now() const { return session_.clockNow(); }
    int stage() const;
    double heads() const;
    bool tutorialOver() const;
    bool done() const;

    // One second of play: the dialogs and the story first, then the birds,
    // the chest, a boss battle, or the choices of the field.
    void playOneSecond();
    Move answerScreens();
    Move catchBird();
    Move fightBoss();
    Move decide();
    void tapField(int taps);
    void leaveForAWhile();
    void watch();

    bool openTab(int tab);
    void backToField();
    bool buyUpgrades();
    bool buyTicketAndFight();
    bool prestige();
    bool skillsReady() const;
    void fireSkills();
    void noteNegatives();
    void say(const std::string& what) const;

    desktop::GameSession& session_;
    ReferencePlayer& model_;
    BotSettings settings_;
    BotScreen screen_;
    BotResult result_;
    int64_t start_ = 0;
    int64_t runStart_ = 0;
    int64_t sessionEnd_ = 0;
    int lastStage_ = 1;
    bool prestiged_ = false;
    bool inBattle_ = false;
    bool battleWon_ = false;
    bool elixirThisBattle_ = false;
    int64_t lastFieldAt_ = 0;
};

}  // namespace kk::bot
