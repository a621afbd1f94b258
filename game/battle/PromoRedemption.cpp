// The game scene's promo-code redemption: the waiting code is posted to the
// promo server, and the server's answer clears it and pays its reward.
#include <string>

#include "engine/io/HttpClient.h"
#include "engine/io/KeyValueStore.h"
#include "game/battle/GameScene.h"
#include "game/battle/PromoRewardPanel.h"
#include "game/platform/PromoReply.h"
#include "game/platform/PromoRequest.h"
#include "game/rules/SavedCounts.h"
#include "game/rules/SavedKeys.h"
#include "game/ui/Msgbox.h"

namespace {

constexpr const char* kEmptyCodeText = "请输入特典码。";
constexpr const char* kBadCodeText = "无法使用这个特典码，请确认后重新输入。";

engine::KeyValueStore& store() { return engine::KeyValueStore::shared(); }

void forgetCode() {
    store().setBool(keys::tokuten_code_flg, false);
    store().setString(keys::tokuten_code, "");
}

// Runs on the main thread with the server's answer to `sentCode`.
void receive(const std::string& sentCode, const engine::HttpResponse& response) {
    // A failed transfer or a refused code leaves the code waiting for the next check.
    if (!response.succeeded) return;
    const PromoReply reply = PromoReply::read(response.body);
    if (!reply.takesCode()) return;

    // A code typed while this one was on its way waits for its own answer.
    if (store().getString(keys::tokuten_code) == sentCode) forgetCode();
    if (reply.outcome == PromoReply::Outcome::BossTickets)
        SavedCounts::add(store(), KeyPattern::format(keys::boss_ticket, reply.bossId), reply.count);
    else if (reply.outcome == PromoReply::Outcome::Elixirs)
        SavedCounts::add(store(), keys::cooler_num, reply.count);
    // The code leaves the store with its reward: a crash can neither lose the
    // reward nor send the code again for a second one.
    store().flush();

    if (!reply.grants()) return;
    // The scene that sent the code may have been replaced meanwhile.
    if (GameScene* scene = GameScene::running()) PromoRewardPanel::show(*scene, reply);
}

}  // namespace

void GameScene::tokuten_get(engine::EventCustom*) { promoChecked = false; }

void GameScene::sendPromoCode() {
    const std::string code = store().getString(keys::tokuten_code);
    const PromoRequest::Problem problem = PromoRequest::check(code);
    if (problem != PromoRequest::Problem::None) {
        // No server could take it: it is dropped, and the player told, once.
        forgetCode();
        store().flush();
        Msgbox::getInstance()->openOKDialog(
            this, problem == PromoRequest::Problem::Empty ? kEmptyCodeText : kBadCodeText, [] {});
        return;
    }
    engine::HttpClient::instance().send(
        PromoRequest::make(code),
        [code](const engine::HttpResponse& response) { receive(code, response); });
}
