// PackPurchases: the road of a paid pack from the buy button to the player.
// The store is asked for a pack; each payment it reports is taken once, by
// its purchase token: a success marks the pack paid (purchase_kubi /
// purchase_cooler) and keeps its token (keys::purchase_tokens) in one flush,
// then the grant puts the heads or elixirs in the store together with the
// cleared mark in one flush (the start-up recovery's grant), so a crash at
// any moment leaves the pack unpaid, paid and still to grant (the recovery
// grants it at the next start), or granted; never twice. Only once the
// grant is on disk is the token acknowledged to the store.
//
// A store delivers a payment again until it is acknowledged, also after a
// restart, when nobody asked for it in this process: a new token is granted
// then, a token already taken only acknowledged again. A success without a
// usable token or for a product the game does not sell is refused, told to
// the player and on stderr, and never acknowledged (the store gives an
// unacknowledged payment back). Every request takes one answer: a failure
// or cancellation nobody waits for is ignored.
//
// The open shop is the service's listener. When it goes, the late listener
// takes its place: a success that comes after the shop was closed, or
// before it was ever opened, is granted at once.
#pragma once

#include <string>

#include "game/platform/PurchaseListener.h"
#include "game/platform/PurchaseRecovery.h"

class PackPurchases {
public:
    static constexpr const char* kHeadsProduct = "kubi";
    static constexpr const char* kElixirsProduct = "cooler";
    static constexpr const char* kNoTokenText =
        "商店的付款结果没有购买凭证，无法发放。未确认的付款将由商店退还。";
    static constexpr const char* kUnknownProductText =
        "商店报告了本游戏不出售的商品，无法发放。未确认的付款将由商店退还。";
    static constexpr float kRefusalSeconds = 8.0f;

    // What became of a success the store reported.
    enum class Success {
        Refused,  // no usable token, or a product the game does not sell: told, nothing granted
        Known,    // its token was taken before: nothing more to grant
        Accepted  // marked paid with its token, for grant() to hand out
    };

    // The pack a product name buys; None for any other name.
    static PaidPack packOf(const std::string& productName);
    static const char* productOf(PaidPack pack);

    // At launch, before the service is initialised: the late listener hears
    // the store from the start, so a payment delivered again is not missed.
    static void install();
    // Makes listener the one that hears the store; stopListening puts the
    // late listener back, if listener is still the one that hears.
    static void listen(PurchaseListener* listener);
    static void stopListening(PurchaseListener* listener);
    static PurchaseListener& lateListener();

    // Asks the store for the pack. Each request awaits its one answer.
    static void request(PaidPack pack);
    static bool isAwaited(PaidPack pack);
    // A success from the store (see Success); it answers an awaited request
    // of its pack whatever becomes of it. A known token is settled at once:
    // what of it is still marked paid is granted, and it is acknowledged.
    static Success acceptPaid(const PurchaseProduct& product);
    // The awaited failure or cancellation of pack. False when nobody awaited it.
    static bool acceptUnpaid(PaidPack pack);
    // Grants a pack marked paid, and shows the heads on the counter. False
    // when it is not marked paid (already granted). Once the pack is granted
    // on disk, the tokens taken for it are acknowledged.
    static bool grant(PaidPack pack);

    // Forgets the awaited answers, the tokens still to acknowledge and the listener (tests).
    static void reset();
};
