// ShopScene: the shop, the panel behind tab 2. It sells a boss ticket for
// the current stage's boss for heads, and two packs for real money through
// the purchase service: ten million heads and five elixirs. A speech bubble
// above the list shows the shop keeper's tips, one at a time. During the
// tutorial the panel plays the shop keeper's conversation and points the
// spotlight at the ticket's buy button, then at the battlefield tab.
//
// A ticket and the heads it cost leave in one flush. A paid pack goes the
// way of PackPurchases: marked paid with its purchase token at the store's
// answer, granted a second later (the heads or elixirs and the cleared mark
// in one flush), then acknowledged to the store. While it
// exists the panel is the service's listener; a pack paid and not yet
// granted when the panel goes is granted as it goes.
//
// The tab change creates the panel (createScene) and removes it again. It is a
// ListPanel: the rows are built on its first frame and the panel slides up
// from the bottom; the frames after it run the tips.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/menus/PackPurchases.h"
#include "game/platform/PurchaseListener.h"
#include "game/ui/ListPanel.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

class ShopScene : public ListPanel, public PurchaseListener {
public:
    static constexpr const char* kLayout = "ShopScene.csb";
    static constexpr const char* kRowLayout = "StatusSubItemLayer.csb";
    static constexpr const char* kTips = "shop_tipskaiwa.json";
    // Timer key of the job that settles the store's answers.
    static constexpr const char* kResultTimer = "onSuccess";
    static constexpr int kMaxTips = 100;
    static constexpr int kRows = 3;
    static constexpr int kTicketRow = 0;
    static constexpr int kHeadsRow = 1;
    static constexpr int kElixirsRow = 2;
    static constexpr float kResultDelay = 1.0f;
    static constexpr float kFirstTipDelay = 2.0f;
    static constexpr float kTipSeconds = 6.0f;
    static constexpr float kBubbleFadeSeconds = 0.5f;

    static engine::RefPtr<ShopScene> createScene() { return create(); }
    static engine::RefPtr<ShopScene> create();
    ShopScene();
    ~ShopScene() override;

    // Loads the layout off the bottom of the screen, the tips, and starts listening.
    bool init() override;
    // First frame: the rows and the entrance; later frames: the tip bubble.
    void update(float dt) override;
    // Hands the store back to the late listener and grants what is paid.
    void onExit() override;

    // The store's answers; each is settled by the job a second later.
    void onSuccess(const PurchaseProduct& product);
    void onFailure(const PurchaseProduct& product, const std::string& message);
    void onCanceled(const PurchaseProduct& product);
    void onPurchaseSucceeded(const PurchaseProduct& product) override { onSuccess(product); }
    void onPurchaseFailed(const PurchaseProduct& product, const std::string& message) override {
        onFailure(product, message);
    }
    void onPurchaseCancelled(const PurchaseProduct& product) override { onCanceled(product); }

    engine::Node* getBubble() const { return bubble_; }
    engine::ui::Text* getTipText() const { return tipText_; }
    // Row r's buy button, null before the first frame.
    engine::ui::Button* getBuyButton(int row) const { return buyButtons_[row]; }
    const std::vector<std::string>& getTips() const { return tips_; }
    bool isEntered() const { return isListBuilt(); }
    bool isSpotlightShown() const { return spotlightShown_; }

private:
    struct Answer {
        bool paid;
        PaidPack pack;
    };

    void requireMainNodes(engine::ui::LayoutNodes& main) override;
    void requireRowNodes(engine::ui::LayoutNodes& row) override;
    void fillList() override;
    void onListUp() override { runTutorialStep(); }
    void loadTips();
    void addRow(int row, const std::string& name, const std::string& profile, const char* icon,
                const std::string& price);
    void runTutorialStep();
    void pointAtTicket();
    void runBubble(float dt);

    void onBuy(engine::ui::Button* button);
    void buyTicket(engine::ui::Button* button);
    void sellTicket(engine::ui::Button* button, int bossId, double price);
    void buyPack(PaidPack pack);
    void answerLater(bool paid, PaidPack pack);
    void settleAnswers();
    void enableUnawaitedRows();

    engine::Node* bubble_ = nullptr;
    engine::ui::Text* tipText_ = nullptr;
    std::array<engine::ui::Button*, kRows> buyButtons_{};
    std::vector<std::string> tips_;
    int tipCount_ = 0;
    bool spotlightShown_ = false;
    bool tutorial_ = false;
    float bubbleTimer_ = 0;
    float bubblePeriod_ = kFirstTipDelay;
    std::vector<Answer> answers_;
};
