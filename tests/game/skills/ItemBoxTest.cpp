// The item bird and its box through the real game scene: the type-2 bird's
// 400-second cycle, a boss battle that sends a bird away, a bird tapped twice,
// every prize in the store in the flush that hands it out (checked on disk and
// after a restart), and the rewarded-video offer with its answers.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "game/battle/Kubi.h"
#include "game/rules/OssanController.h"
#include "game/rules/SavedCounts.h"
#include "game/skills/ItemPrize.h"
#include "tests/game/skills/ItemBoxFixture.h"

namespace kk::testing {
namespace {

int childrenShowing(engine::Node* parent, const char* file) {
    engine::Texture2D* picture = engine::TextureCache::getInstance()->addImage(file);
    int count = 0;
    for (const auto& child : parent->getChildren())
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child.get()))
            count += sprite->getTexture() == picture;
    return count;
}

int flyingHeads(engine::Node* parent) {
    int count = 0;
    for (const auto& child : parent->getChildren()) count += dynamic_cast<Kubi*>(child.get()) != 0;
    return count;
}

TEST_F(ItemBoxTest, TheTypeTwoBirdComesEveryFourHundredSecondsUntilItsTicketIsHeld) {
    prepareField(1);
    start();
    GameScene* s = scene();
    s->birdTimer = -1e6;  // no ordinary bird in the way of the count

    harness_->stepSeconds(399.5);
    EXPECT_EQ(s->itemBird, nullptr);
    EXPECT_FALSE(s->bird2Pending);
    harness_->stepSeconds(0.6);
    ASSERT_NE(s->itemBird, nullptr);
    EXPECT_EQ(s->itemBird->kind, ItemBird::kSpecial);
    EXPECT_TRUE(s->bird2Pending);
    EXPECT_FALSE(s->bird2Ready);

    // It escapes: its prize is lost and the count starts again.
    for (int frame = 0; frame < 60 * 30 && s->itemBird; ++frame) harness_->stepFrames(1);
    EXPECT_EQ(s->itemBird, nullptr);
    EXPECT_FALSE(s->bird2Pending);
    EXPECT_EQ(s->birdTimer, 0);
    harness_->stepSeconds(5);
    EXPECT_NEAR(s->bird2Timer, 5, 0.1);

    // The next one is caught: boss 21's ticket, handed out at once at stage 1.
    s->bird2Timer = s->bird2Period - 0.1;
    harness_->stepSeconds(0.2);
    ASSERT_NE(s->itemBird, nullptr);
    harness_->stepSeconds(2.5);
    ASSERT_TRUE(catchBird());
    openBox();
    EXPECT_EQ(diskTickets(21), 1);
    EXPECT_TRUE(s->boss21TicketHeld);
    EXPECT_FALSE(s->bird2Pending);
    harness_->stepSeconds(kPrizeFlightSeconds);
    ASSERT_NE(rewardScreen(), nullptr);
    EXPECT_EQ(textOf(rewardDialog(), "txt_name"), "幻之金翅鸟");
    tap(rewardScreen()->getPanel()->getChildByName("btn_next"));
    EXPECT_EQ(diskTickets(21), 1) << "the screen only shows the ticket";

    // While it is held no type-2 bird is counted; its battle lets the count run again.
    harness_->stepSeconds(30);
    EXPECT_EQ(s->bird2Timer, 0);
    store().setInt(keys::boss_id, 21);
    store().flush();
    dispatch(events::boss_battle);
    EXPECT_FALSE(s->boss21TicketHeld);
}

TEST_F(ItemBoxTest, ABossBattleSendsAnEnteringBirdAwayAndNoneComesDuringIt) {
    prepareBattle(1);
    start();
    GameScene* s = scene();
    s->birdTimer = s->birdPeriod - 0.05;
    harness_->stepSeconds(0.6);
    ASSERT_NE(s->itemBird, nullptr);
    const float enteringY = s->itemBird->getPositionY();
    ASSERT_GT(enteringY, 900 + 60) << "still on its way in";

    beginBattle();
    harness_->stepFrames(2);
    EXPECT_GT(s->itemBird->getPositionY(), enteringY) << "it turned back up";
    EXPECT_FALSE(s->itemBird->flying);
    harness_->stepSeconds(2.1);
    EXPECT_EQ(s->itemBird, nullptr) << "gone and taken off the field";

    const double timer = s->birdTimer;
    harness_->stepSeconds(65);
    EXPECT_TRUE(s->bossMode);
    EXPECT_EQ(s->itemBird, nullptr);
    EXPECT_EQ(s->birdTimer, timer);
}

TEST_F(ItemBoxTest, ABirdTappedTwiceGivesOneBoxAndOnePrize) {
    prepareField(1);
    start();
    script({150, 50});  // heads
    ASSERT_NE(birdOnTheField(), nullptr);
    const engine::Vec2 at = onScreen(scene()->itemBird);
    ASSERT_TRUE(catchBird());
    harness_->stepFrames(1);
    harness_->tap(at, 1);
    EXPECT_EQ(childrenShowing(scene()->mainLayout, "itembox.png"), 1);
    EXPECT_EQ(std::count(played.begin(), played.end(), "itembird.mp3"), 1);

    openBox();
    EXPECT_EQ(flyingHeads(scene()->mainLayout), 1);
    EXPECT_EQ(childrenShowing(scene()->mainLayout, "itembox.png"), 0) << "the box went with it";
    EXPECT_DOUBLE_EQ(onDisk().getDouble(keys::money), 1000 + 500);
    harness_->stepSeconds(2);
    EXPECT_DOUBLE_EQ(TopBarLayer::getInstance()->getMoney(), 1500);
    EXPECT_EQ(scene()->itemBird, nullptr);
}

TEST_F(ItemBoxTest, EachPrizeIsInTheStoreAsSoonAsItIsHandedOut) {
    struct Case {
        const char* what;
        std::deque<uint32_t> draws;
        double heads;  // added
        int ticketBoss;
        int elixirs;
    };
    // Stage 2 shares 0..99 between bosses 9 (0..49) and 10 (50..99).
    const Case cases[] = {
        {"heads", {150, 50}, 3500, 0, 0},
        {"a ticket for boss 10", {70}, 0, 10, 0},
        {"an elixir", {120, 5}, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prepareField(2);
        for (int id = 9; id <= 10; ++id) setInt(keys::boss_ticket, id, 0);
        store().setInt(keys::cooler_num, 0);
        store().flush();
        start();
        script(c.draws);
        ASSERT_NE(birdOnTheField(), nullptr);
        ASSERT_TRUE(catchBird());
        harness_->stepSeconds(1.0);
        EXPECT_EQ(onDisk().getDouble(keys::money), 1000) << "nothing before the box opens";

        openBox();
        // A crash now: the disk already holds the prize, and only once.
        EXPECT_DOUBLE_EQ(onDisk().getDouble(keys::money), 1000 + c.heads);
        if (c.ticketBoss) EXPECT_EQ(diskTickets(c.ticketBoss), 1);
        EXPECT_EQ(diskInt(keys::cooler_num), c.elixirs);
        EXPECT_DOUBLE_EQ(TopBarLayer::getInstance()->getMoney(), 1000) << "the head still flies";

        // Played out: the counter rises, the screens show and add nothing.
        harness_->stepSeconds(kPrizeFlightSeconds + 0.1);
        EXPECT_DOUBLE_EQ(TopBarLayer::getInstance()->getMoney(), 1000 + c.heads);
        EXPECT_EQ(rewardScreen() != nullptr, c.heads == 0);
        TopBarLayer::getInstance()->saveUserDefault();
        restartProcess();
        EXPECT_DOUBLE_EQ(store().getDouble(keys::money), 1000 + c.heads);
        if (c.ticketBoss) EXPECT_EQ(store().getInt(KeyPattern::format(keys::boss_ticket, 10)), 1);
        EXPECT_EQ(store().getInt(keys::cooler_num), c.elixirs);
        GameScene::setItemDraws(nullptr);
    }
}

// A count near the top of 32 bits (a long game, or an edited save) must not
// wrap round to a negative number, which a paid pack would store again at
// every start.
TEST_F(ItemBoxTest, CountsAtTheTopOfTheirRangeStayThere) {
    struct Case {
        const char* what;
        std::string key;
        int32_t held;
        std::deque<uint32_t> draws;  // a bird's box, or none
        bool elixirPackPaid;
    };
    const Case cases[] = {
        {"the box's ticket", KeyPattern::format(keys::boss_ticket, 10), SavedCounts::kMax, {70},
         false},
        {"the box's elixir", keys::cooler_num, SavedCounts::kMax, {120, 5}, false},
        {"the elixir pack", keys::cooler_num, SavedCounts::kMax - 5 + 1, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restartProcess();
        prepareField(2);
        store().setInt(c.key, c.held);
        store().setBool(keys::purchase_cooler, c.elixirPackPaid);
        store().flush();
        start();
        if (!c.draws.empty()) {
            script(c.draws);
            ASSERT_NE(birdOnTheField(), nullptr);
            ASSERT_TRUE(catchBird());
            openBox();
            GameScene::setItemDraws(nullptr);
        }
        harness_->stepSeconds(5.2);  // a paid pack is granted 5 s after the start
        EXPECT_EQ(onDisk().getInt(c.key), SavedCounts::kMax);
        EXPECT_FALSE(onDisk().getBool(keys::purchase_cooler, true));
    }
}

// The reward screen's looks for the box's ticket and elixir, shown once the
// prize has flown in; its button closes it and ends no battle.
TEST_F(ItemBoxTest, TheTicketAndElixirPrizeScreens) {
    struct Case {
        const char* what;
        std::deque<uint32_t> draws;
        const char* title;
        const char* name;  // null: the ticket's boss's name
        const char* picture;
    };
    // Stage 2 shares 0..99 between bosses 9 (0..49) and 10 (50..99).
    const Case cases[] = {
        {"a ticket for boss 10", {70}, "得到了BOSS券。", nullptr, "item_bossticket.png"},
        {"an elixir", {120, 5}, "得到了１个灵药。", "能够立刻回复技能！", "item_coolericon.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restartProcess();
        prepareField(2);
        start();
        script(c.draws);
        ASSERT_NE(birdOnTheField(), nullptr);
        ASSERT_TRUE(catchBird());
        openBox();
        harness_->stepSeconds(kPrizeFlightSeconds + 0.1);
        BossWinLayer* screen = rewardScreen();
        ASSERT_NE(screen, nullptr);
        EXPECT_FALSE(screen->getPanel()->getChildByName("light")->isVisible());
        EXPECT_FALSE(screen->getPanel()->getChildByName("syori")->isVisible());
        EXPECT_EQ(textOf(rewardDialog(), "txt_title"), c.title);
        EXPECT_EQ(textOf(rewardDialog(), "txt_name"),
                  c.name ? c.name : OssanController::getInstance()->getBoss(10)->name);
        EXPECT_TRUE(shows(rewardDialog()->getChildByName("item"), c.picture));
        recordEvents();
        tap(screen->getPanel()->getChildByName("btn_next"));
        harness_->stepSeconds(0.5);
        EXPECT_EQ(rewardScreen(), nullptr);
        EXPECT_TRUE(seen.empty()) << "a prize is no battle to end";
        GameScene::setEventObserver(nullptr);
        GameScene::setItemDraws(nullptr);
    }
}

TEST_F(ItemBoxTest, AProcessEndingWhileTheHeadFliesKeepsItsHeads) {
    prepareField(2);
    start();
    script({150, 50});
    ASSERT_NE(birdOnTheField(), nullptr);
    ASSERT_TRUE(catchBird());
    openBox();
    ASSERT_EQ(flyingHeads(scene()->mainLayout), 1);
    restartProcess();  // no save, no landing
    start();
    EXPECT_DOUBLE_EQ(TopBarLayer::getInstance()->getMoney(), 1000 + 3500);
}

TEST_F(ItemBoxTest, AfterAPrestigeAnOrdinaryPrizeIsOfferedAboveSixty) {
    struct Case {
        uint32_t g;
        bool offered;
    };
    for (const Case& c : {Case{61, true}, Case{60, false}}) {
        SCOPED_TRACE(c.g);
        prepareField(5, 1);
        store().setInt(keys::cooler_num, 0);
        store().flush();
        withVideo();
        start();
        script({120, 5, c.g});  // an elixir
        ASSERT_NE(birdOnTheField(), nullptr);
        ASSERT_TRUE(catchBird());
        openBox();
        harness_->stepSeconds(0.4);
        ASSERT_EQ(offer() != nullptr, c.offered);
        EXPECT_EQ(diskInt(keys::cooler_num), c.offered ? 0 : 1);
        if (c.offered) {
            EXPECT_EQ(textOf(offer(), "msg"), "灵药 x 1");
            EXPECT_TRUE(shows(offer()->getChildByName("sp_item"), "item_coolericon.png"));
        }
        restartProcess();
        GameScene::setItemDraws(nullptr);
        DesktopServices::install();
    }
}

TEST_F(ItemBoxTest, YesPlaysTheVideoAndItsCloseGrantsThePrizeOnce) {
    prepareField(5, 1);
    store().setInt(keys::cooler_num, 0);
    store().flush();
    withVideo();
    start();
    script({120, 5, 100});
    ASSERT_NE(birdOnTheField(), nullptr);
    ASSERT_TRUE(catchBird());
    openBox();
    ASSERT_NE(offer(), nullptr);
    answer(scene(), "btn_yes");
    EXPECT_TRUE(scene()->videoPrizePending);
    ASSERT_NE(videoOverlay(), nullptr);

    auto* director = engine::Director::getInstance();
    runHost(0.5);
    EXPECT_FALSE(director->isAnimating()) << "the field stands still while the video plays";
    EXPECT_TRUE(director->isPaused());
    runHost(kVideoSeconds);
    EXPECT_TRUE(director->isAnimating());
    EXPECT_FALSE(director->isPaused());
    EXPECT_EQ(videoOverlay(), nullptr);
    EXPECT_EQ(diskInt(keys::cooler_num), 0) << "a second after the window closes";

    runHost(1.05);
    EXPECT_EQ(diskInt(keys::cooler_num), 1);
    EXPECT_FALSE(scene()->videoPrizePending);
    harness_->stepSeconds(kPrizeFlightSeconds);
    EXPECT_NE(rewardScreen(), nullptr);

    Adfurikun::ADFMovieReward::notifyAdClose(kAppId);
    runHost(1.5);
    EXPECT_EQ(diskInt(keys::cooler_num), 1) << "a second close grants nothing";
}

TEST_F(ItemBoxTest, AVideoClosedBeforeItsEndGrantsNothing) {
    prepareField(6);
    withVideo();
    start();
    scene()->bird2Pending = true;  // as the type-2 timer leaves it
    script({10});
    ASSERT_NE(birdOnTheField(ItemBird::kSpecial), nullptr);
    ASSERT_TRUE(catchBird());
    openBox();
    ASSERT_NE(offer(), nullptr);
    answer(scene(), "btn_yes");
    runHost(0.5);
    ASSERT_NE(videoOverlay(), nullptr);
    tap(videoOverlay()->getChildByName(DesktopMovieRewardKit::kCloseName));
    runHost(1.5);

    EXPECT_TRUE(engine::Director::getInstance()->isAnimating());
    EXPECT_FALSE(scene()->videoPrizePending);
    EXPECT_EQ(diskTickets(21), 0);
    EXPECT_FALSE(scene()->bird2Pending) << "the type-2 count runs again";
    EXPECT_FALSE(scene()->boss21TicketHeld);
    harness_->stepSeconds(kPrizeFlightSeconds);
    EXPECT_EQ(rewardScreen(), nullptr);
}

TEST_F(ItemBoxTest, NoDropsATypeTwoPrizeAndItsCountStartsAgain) {
    prepareField(6);
    withVideo();
    start();
    GameScene* s = scene();
    s->birdTimer = -1e6;
    s->bird2Timer = s->bird2Period - 0.05;
    harness_->stepSeconds(0.2);
    ASSERT_NE(s->itemBird, nullptr);
    ASSERT_TRUE(s->bird2Pending);
    script({200, 80});  // heads by the draw, boss 21's ticket by the bird
    harness_->stepSeconds(2.5);
    ASSERT_TRUE(catchBird());
    openBox();
    ASSERT_NE(offer(), nullptr);
    EXPECT_EQ(textOf(offer(), "msg"), "随机BOSS券\n幻之金翅鸟");

    answer(scene(), "btn_no");
    EXPECT_EQ(offer(), nullptr);
    EXPECT_FALSE(s->bird2Pending);
    EXPECT_EQ(videoOverlay(), nullptr);
    harness_->stepSeconds(3);
    EXPECT_EQ(diskTickets(21), 0);
    EXPECT_GT(s->bird2Timer, 1);
    EXPECT_EQ(childrenShowing(s->mainLayout, "itembox.png"), 0);
}

TEST_F(ItemBoxTest, AHeadsOfferShowsItsAmountAndWithoutAVideoComesAtOnce) {
    struct Case {
        const char* what;
        bool video;
    };
    for (const Case& c : {Case{"a video ready", true}, Case{"no video", false}}) {
        SCOPED_TRACE(c.what);
        prepareField(5, 1);
        if (c.video) withVideo();
        start();
        script({200, 50, 90});  // heads, offered
        ASSERT_NE(birdOnTheField(), nullptr);
        ASSERT_TRUE(catchBird());
        openBox();
        const double paid = ItemPrize::headsAt(5);
        if (c.video) {
            ASSERT_NE(offer(), nullptr);
            EXPECT_EQ(textOf(offer(), "msg_kin"),
                      "¥" + OssanController::numformat(paid, false) + "k");
            EXPECT_DOUBLE_EQ(onDisk().getDouble(keys::money), 1000);
        } else {
            EXPECT_EQ(offer(), nullptr);
            EXPECT_DOUBLE_EQ(onDisk().getDouble(keys::money), 1000 + paid);
        }
        restartProcess();
        GameScene::setItemDraws(nullptr);
        DesktopServices::install();
        GameScene::setRewardedVideoAppId("");
    }
}

}  // namespace
}  // namespace kk::testing
