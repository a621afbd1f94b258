// PackPurchases: the road of a paid pack from the buy button to the player.
// The store is asked for a pack; its one answer is taken once: a success
// marks the pack paid (purchase_kubi / purchase_cooler) and flushes at once,
// then the grant puts the heads or elixirs in the store together with the
// cleared mark in one flush (the start-up recovery's grant), so a crash at
// any moment leaves the pack unpaid, paid and still to grant (the recovery
// grants it at the next start), or granted; never twice. Every request
// takes one answer: an answer nobody waits for (a repeated one, or one for a
// pack never asked for in this process) is ignored.
//
// The open shop is the service's listener. When it goes, the late listener
// takes its place: a success that comes after the shop was closed is
// granted at once.
#pragma once

#include <string>

#include "game/battle/PurchaseRecovery.h"
#include "game/platform/PurchaseListener.h"

class PackPurchases {
public:
    static constexpr const char* kHeadsProduct = "kubi";
    static constexpr const char* kElixirsProduct = "cooler";

    // The pack a product name buys; None for any other name.
    static PaidPack packOf(const std::string& productName);
    static const char* productOf(PaidPack pack);

    // Makes listener the one that hears the store; stopListening puts the
    // late listener back, if listener is still the one that hears.
    static void listen(PurchaseListener* listener);
    static void stopListening(PurchaseListener* listener);
    static PurchaseListener& lateListener();

    // Asks the store for the pack. Each request awaits its one answer.
    static void request(PaidPack pack);
    static bool isAwaited(PaidPack pack);
    // The awaited success of pack: marked paid and flushed. False for an
    // answer nobody awaited.
    static bool acceptPaid(PaidPack pack);
    // The awaited failure or cancellation of pack. False when nobody awaited it.
    static bool acceptUnpaid(PaidPack pack);
    // Grants a pack marked paid, and shows the heads on the counter. False
    // when it is not marked paid (already granted).
    static bool grant(PaidPack pack);

    // Forgets the awaited answers and the listener (tests).
    static void reset();
};
