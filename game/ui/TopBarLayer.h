// TopBarLayer: the bar along the top of the battlefield and the keeper of
// the player's heads and current stage. It is no node of its own: each game
// scene hands it the "topbar" node of its layout (setInitScene), whose
// Panel_bg holds the counter txt_money, the settings button btn_config and
// the stage picture img_stage.
//
// The head count lives here and reaches the store only through
// saveUserDefault() and storeMoney(). Heads may be credited to the store
// before their flying head reaches the counter (creditInFlight): the stored
// total then changes once, at the credit, and the counter still rises as each
// head lands (landInFlight). Every setMoney bounces the counter and plays the heads
// sound, but a burst of calls before the counter's next refresh sounds once.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Node.h"
#include "engine/ui/LayoutNodes.h"

class TopBarLayer : public engine::Ref {
public:
    static constexpr const char* kHeadsSound = "kubiget.mp3";
    static constexpr const char* kStagePicture = "stagename_%d.png";
    static constexpr int kSettingsTab = 6;
    static constexpr int kFirstStage = 1;
    static constexpr int kLastStage = 9;

    // Created and loaded from the store on first use; lives for the process.
    static TopBarLayer* getInstance();
    // Forgets the instance so the next getInstance starts afresh (tests).
    static void destroyInstance();

    // money and stage from the store, the stage clamped to 1..9.
    bool init();
    // Reads them again and shows them at once (a prestige replaces both).
    void reset();

    // Records in the top-bar node's lookup each node the bar needs that is missing.
    static void requireNodes(engine::ui::LayoutNodes& topBar);
    // Binds the scene's top-bar node and shows the money; setStage comes next.
    // A node that lacks what the bar needs is refused (false, the reason on
    // stderr) and the bar is left unbound: the money still counts, nothing shows.
    bool setInitScene(engine::Node* topBar);
    // Adds delta (negative spends; no check below zero), bounces and sounds the counter.
    void setMoney(double delta);
    double getMoney() const { return money_; }
    // Stores the money and flushes.
    void saveUserDefault();
    // Stores the money and the heads in flight without flushing, for a caller
    // that flushes it with more.
    void storeMoney();
    // What storeMoney writes: the money plus the heads credited in flight.
    double getStoredMoney() const { return money_ + inFlight_; }

    // Heads credited to the store while their head still flies; the caller
    // stores and flushes them with whatever marks them paid. Returns the mark
    // that lands them.
    uint64_t creditInFlight(double heads);
    // Credited heads reach the counter: shown (bounced and sounded as
    // setMoney) when their head arrives, unshown when it was torn down on the
    // way. The stored total does not change. A mark from before the bar last
    // read the store is ignored: that reading already counted the heads.
    static void landInFlight(double heads, uint64_t mark, bool shown);

    // Shows the picture of the current stage.
    void setStage();
    // stage + 1, stored and flushed; no upper bound, no picture change.
    void nextStage();
    int getStage() const { return stage_; }
    void resetStage(int stage);

    // "%sk" of the money in the game's number format.
    std::string moneyText() const;

private:
    static TopBarLayer* m_mySingleton;

    void refreshMoneyText();

    // Counts the readings of the store, so that a credit outlives none.
    static uint64_t readings_;

    double money_ = 0;
    double inFlight_ = 0;
    int stage_ = kFirstStage;
    engine::RefPtr<engine::Node> moneyText_;
    engine::RefPtr<engine::Node> stagePicture_;
    bool soundPending_ = false;
};
