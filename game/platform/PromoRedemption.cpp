#include "game/platform/PromoRedemption.h"

#include <string>
#include <utility>

#include "engine/core/Scene.h"
#include "engine/io/HttpClient.h"
#include "engine/io/KeyValueStore.h"
#include "game/platform/InstallId.h"
#include "game/platform/PromoReply.h"
#include "game/platform/PromoRequest.h"
#include "game/platform/PromoRewardPanel.h"
#include "game/rules/SavedCounts.h"
#include "game/rules/SavedKeys.h"
#include "game/ui/Battlefield.h"
#include "game/ui/Msgbox.h"

namespace PromoRedemption {

namespace {

constexpr const char* kEmptyCodeText = "请输入特典码。";
constexpr const char* kBadCodeText = "无法使用这个特典码，请确认后重新输入。";

engine::KeyValueStore& store() { return engine::KeyValueStore::shared(); }

void forgetCode() {
    store().setBool(keys::tokuten_code_flg, false);
    store().setString(keys::tokuten_code, "");
}

// Codes pass PromoRequest::check, so none holds the line break between them.
bool answeredBefore(const std::string& code) {
    std::string used(1, '\n');
    used.append(store().getString(keys::tokuten_used_codes)).append(1, '\n');
    std::string line(1, '\n');
    line.append(code).append(1, '\n');
    return used.find(line) != std::string::npos;
}

void rememberAnswered(const std::string& code) {
    const std::string used = store().getString(keys::tokuten_used_codes);
    store().setString(keys::tokuten_used_codes, used.empty() ? code : used + "\n" + code);
}

void addReward(const PromoReply& reply) {
    if (reply.outcome == PromoReply::Outcome::BossTickets)
        SavedCounts::add(store(), KeyPattern::format(keys::boss_ticket, reply.bossId), reply.count);
    else if (reply.outcome == PromoReply::Outcome::Elixirs)
        SavedCounts::add(store(), keys::cooler_num, reply.count);
}

// Runs on the main thread with the server's answer to `sentCode`.
void receive(const std::string& sentCode, const engine::HttpResponse& response,
             const RunningField& running) {
    // A failed transfer or a refused code leaves the code waiting for the next check.
    if (!response.succeeded) return;
    const PromoReply reply = PromoReply::read(response.body);
    if (!reply.takesCode()) return;

    // A code typed while this one was on its way waits for its own answer.
    if (store().getString(keys::tokuten_code) == sentCode) forgetCode();
    // The second answer to a code sent twice before the first came back pays nothing.
    const bool paidBefore = answeredBefore(sentCode);
    if (!paidBefore) {
        rememberAnswered(sentCode);
        addReward(reply);
    }
    // The code leaves the store with its reward: a crash before this flush
    // sends it again and the server answers this install's repeat the same;
    // after it, the code is known as answered and never sent again.
    store().flush();

    if (paidBefore || !reply.grants()) return;
    // The scene that sent the code may have been replaced meanwhile.
    if (Battlefield* field = running()) PromoRewardPanel::show(*field, reply);
}

}  // namespace

void codeArrived(Battlefield& field) { field.promoChecked = false; }

void send(Battlefield& field, RunningField running) {
    const std::string code = store().getString(keys::tokuten_code);
    const PromoRequest::Problem problem = PromoRequest::check(code);
    if (problem != PromoRequest::Problem::None) {
        // No server could take it: it is dropped, and the player told, once.
        forgetCode();
        store().flush();
        Msgbox::getInstance()->openOKDialog(
            &field.layer(), problem == PromoRequest::Problem::Empty ? kEmptyCodeText : kBadCodeText,
            [] {});
        return;
    }
    // The server would pay this install's repeat: it is the answer "used", in which
    // the code stays stored as a refused one does.
    if (answeredBefore(code)) return;
    engine::HttpClient::instance().send(
        PromoRequest::make(code, InstallId::get(store())),
        [code, running = std::move(running)](const engine::HttpResponse& response) {
            receive(code, response, running);
        });
}

}  // namespace PromoRedemption
